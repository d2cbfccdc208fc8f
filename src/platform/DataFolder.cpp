/*
 * Finds a working folder that holds a data/ subfolder and moves the process into it. locate tries
 * the current folder, then the executable's folder, then two share folders beside that folder's
 * parent, and returns the first that holds data/. enter feeds locate the current folder and
 * programFile's answer, then changes directory. programFile takes the executable's path from the
 * Windows module name or the /proc/self/exe link.
 */
#include "platform/DataFolder.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

bool holdsData(const fs::path& folder) {
    std::error_code error;
    // An empty candidate, as when programFile is unknown, is refused rather than tested as a
    // relative data/; the error_code form makes a failed check count as false instead of throwing.
    return !folder.empty() && fs::is_directory(folder / "data", error);
}

}  // namespace

std::string DataFolder::locate(const std::string& currentFolder, const std::string& programFile) {
    fs::path programFolder = fs::path(programFile).parent_path();
    const fs::path candidates[] = {
        fs::path(currentFolder),
        programFolder,
        // An installed copy: <prefix>/bin/vesko with its data in <prefix>/share/vesko/data.
        programFolder.empty() ? fs::path() : programFolder.parent_path() / "share" / "vesko",
        // Debian's place for a game: /usr/games/vesko with /usr/share/games/vesko/data.
        programFolder.empty() ? fs::path() : programFolder.parent_path() / "share" / "games" / "vesko",
    };
    for (const fs::path& candidate : candidates) {
        if (holdsData(candidate)) {
            return candidate.string();
        }
    }
    return {};
}

bool DataFolder::enter() {
    std::error_code error;
    fs::path current = fs::current_path(error);
    if (error) {
        return false;
    }
    std::string folder = locate(current.string(), programFile());
    if (folder.empty()) {
        return false;
    }
    fs::current_path(folder, error);
    return !error;
}

std::string DataFolder::programFile() {
#ifdef _WIN32
    char path[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means the name was cut short, so it is treated as unknown.
    return length == 0 || length >= MAX_PATH ? std::string() : std::string(path, length);
#else
    std::error_code error;
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
#endif
}
