#pragma once
#include <string>
#include <vector>

// Runs a program with an argument vector (never a shell) and waits for it. Its output goes to
// `output` (stdout and stderr together) so a tool can quote it in its own error message.
// Returns the exit status, or -1 when the program could not be started.
int RunProgram(const std::vector<std::string>& argv, std::string* output = nullptr);
