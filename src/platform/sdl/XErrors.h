// Xlib's protocol errors, turned from the end of the process into failed calls.
#pragma once

namespace standin {

// Call before SDL opens an X display. Xlib's own handler ends the process on any protocol
// error, and SDL lets some through: a server that refuses a GL context (an indirect one, or
// none at all) would end the program before it could say why.
void survivingXErrors();

}  // namespace standin
