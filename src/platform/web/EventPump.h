// What the rest of the web backend asks of its event pump.
#pragma once

namespace standin {
namespace web {

// A frame has been drawn: the browser has its turn until it shows the frame, and the loop owes
// it no other turn before the queue next runs empty.
void frameSwapped();

}  // namespace web
}  // namespace standin
