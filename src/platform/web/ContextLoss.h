// A WebGL context the browser takes away (a phone switching to another app, a graphics reset)
// and gives back comes back empty: the fixedgl layer's objects, the program's textures and all
// GL state are gone. The page cancels the loss so that it can come back (page.js); the backend
// notices the return at the loop's next turn, and has everything made again there.
#pragma once

namespace standin {
namespace web {

// Set by the entry point: makes again, in the current context, what the program keeps in it.
void setContextRestoredHandler(void (*handler)());

// True once for each time the program's current context has come back; the fixedgl layer has
// forgotten its objects by then.
bool takeRestoredContext();

}  // namespace web
}  // namespace standin
