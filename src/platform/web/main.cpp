// The web backend of the stand-in (standin/Native.h lists what it supplies), for a web page:
// a canvas for each window, WebGL 2 through fixedgl/, dialogs, Web Audio. What it supports:
//
//   window position   no: the page places the canvas
//   display modes     every mode where the page may fill the screen (the canvas is scaled),
//                     none where it may not
//   minimise          a page cannot minimise its browser: ShowWindow(SW_MINIMIZE) does
//                     nothing; a page nobody can see is a minimised window, seen again restored
//   Alt, repeat keys  no: the page takes only Escape and F1, without Alt, and no repeats
//   message boxes     a dialog on the page (page.js)
//   signals           none: closing the page ends the program with it
//   sound             Web Audio (WebAudio.cpp), once a click or a key has let the page play;
//                     silent where the browser refuses it
//
// This file is the module's entry point: the page starts it once the data has arrived.
#include "ContextLoss.h"
#include "Page.h"
#include "app/Application.h"
#include "show/ShowFacts.h"
#include "platform/hooks.h"
#include "platform/win32.h"

#include <emscripten.h>

#include <string>

extern "C" {

// The files the page fetches into data/ before it starts the program, one a line.
EMSCRIPTEN_KEEPALIVE const char* vesko_data_files() {
    static std::string list;
    list.clear();
    for (const std::string& name : show::pictureFiles()) {
        list += name + "\n";
    }
    list += std::string(show::kSoundtrackFile) + "\n";
    return list.c_str();
}
}

int main() {
    // A context given back empty gets what F1's new window gets: the GL state and every picture.
    standin::web::setContextRestoredHandler([] { theApplication->initGl(); });
    char commandLine[] = "";
    int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOW);
    hooks::reset();
    vesko_page_ended(exitCode);
    return exitCode;
}
