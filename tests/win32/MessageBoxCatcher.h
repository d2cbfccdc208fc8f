// Answers the program's message boxes during a batch run and keeps their texts, so that
// a failure is printed instead of waiting for someone to press OK.
#pragma once

#include <string>
#include <vector>

// Starts catching; every box shown afterwards is answered with its first button and its
// text appended to `texts`.
void catchMessageBoxes(std::vector<std::string>& texts);
