// The tests' bitmap files: built by the tools' own writer, under the name the tests have
// always used, and written into a temporary folder of their own.
#pragma once

#include "common/BmpWriter.h"

#include <string>
#include <vector>

using BmpBytes = BmpWriter;

// Writes `bytes` to a new file in this process's own temporary folder and returns its path.
std::string writeTempFile(const std::string& name, const std::vector<uint8_t>& bytes);
// This process's own temporary folder (made on first use, removed when the process ends).
std::string tempFolder();
