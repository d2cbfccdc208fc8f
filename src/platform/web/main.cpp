// The module's entry point: the page starts it once the data has arrived.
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
