// vesko-data check [DIR]: reads every file the show needs from DIR (default: data) with
// the show's own loader and decoder, one line per file; exits 1 if anything is wrong.
// Run it after putting your own pictures or music in place.
#include "datacheck/DataCheck.h"
#include "platform/hooks.h"

#include <SDL.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || std::string(argv[1]) != "check") {
        std::fprintf(stderr,
                     "usage: vesko-data check [DIR]\n"
                     "Checks the show's pictures and music in DIR (default: data).\n");
        return 2;
    }
    std::string dir = argc == 3 ? argv[2] : "data";
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    std::vector<FileReport> reports = checkDataFolder(dir);
    int wrong = 0;
    for (const FileReport& report : reports) {
        std::printf("%s\n", formatReport(report).c_str());
        wrong += report.ok() ? 0 : 1;
    }
    if (wrong == 0) {
        std::printf("all %zu files OK\n", reports.size());
    } else {
        std::printf("%d of %zu files need attention\n", wrong, reports.size());
    }
    hooks::reset();
    SDL_Quit();
    return wrong == 0 ? 0 : 1;
}
