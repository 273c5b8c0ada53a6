// Starting other programs without a shell: the arguments go to the program as they are.
#pragma once

#include <string>
#include <vector>

// Runs a program found on PATH, its output discarded, and waits; its exit status, or -1
// when it could not be started or did not exit normally.
int RunTool(const std::vector<std::string>& argv);
// Starts a program by its full path in the given working folder and does not wait.
bool StartProgram(const std::string& path, const std::string& folder);
