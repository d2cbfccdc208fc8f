// Where the program finds its data/ folder when it is not started from the folder that holds
// it: from a file manager, a desktop launcher or a terminal elsewhere.
#pragma once

#include <string>

class DataFolder {
public:
    // The folder to work in so that "data/..." names the program's data: the current folder if
    // it holds data/, else the program's own folder, else the installed share/vesko beside its
    // bin/, else share/games/vesko beside its games/ (Debian's package). Empty when none of them holds data/; the program then runs where it was started and
    // says which pictures it cannot find, as it always has.
    static std::string locate(const std::string& currentFolder, const std::string& programFile);

    // Moves the process into the folder `locate` finds for it. False if none was found or the
    // move failed; the current folder is then unchanged.
    static bool enter();

    // The program's own executable file, or empty when the system does not say.
    static std::string programFile();
};
