// The floor: frames that only clear and present, in the program's own window and GL context
// (made by Application::createWindow through the same platform layer as the show).
#pragma once

#include <string>
#include <vector>

// Milliseconds between finished frames, `frames` of them, in wall-clock, in CPU time of the
// whole process and of the main thread; empty (and `error`) on failure. `stack` says which GL, depth buffer and swap
// interval the window got.
std::vector<double> measureFloor(int frames, bool finish, std::vector<double>& cpu, std::vector<double>& mainCpu,
                                 std::string& stack, std::string& error);
