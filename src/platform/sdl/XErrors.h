// Xlib's errors: protocol errors turned from the end of the process into failed calls, and a
// display that goes away reported in one line.
#pragma once

namespace standin {

// Call before SDL opens an X display. Xlib's own handler ends the process on any protocol
// error, and SDL lets some through: a server that refuses a GL context (an indirect one, or
// none at all) would end the program before it could say why.
//
// A lost connection (the X server ended, a remote display dropped) ends the process at once
// with exit code 1 and one line on standard error. Xlib's own handler calls exit(), whose
// handlers would release windows through the dead connection and can wait on it forever.
void survivingXErrors();

// Ends the process as above if SDL's display connection has gone away; otherwise nothing.
void checkDisplay();

}  // namespace standin
