// Files the tests write, in a temporary folder of the test process's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes `bytes` to a new file in this process's own temporary folder and returns its path.
std::string writeTempFile(const std::string& name, const std::vector<uint8_t>& bytes);
// This process's own temporary folder (made on first use, removed when the process ends).
std::string tempFolder();
