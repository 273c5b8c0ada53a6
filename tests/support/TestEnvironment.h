// The world every test starts from. HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and
// XDG_RUNTIME_DIR point at a fresh temporary folder for each test, so no test sees the
// user's own files or another test's; the process-wide state of the program (message box
// handler, clock, settings, rings, hooks, ...) is put back to its start before each test
// by the resets registered here, and the checks registered here fail a test that leaves
// an object behind (a current document, an application object).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testenv {

// The temporary root of this test process (created before the first test).
const std::string& Root();
// Points HOME and the XDG folders at a new, empty folder under the root and answers it.
std::string FreshHome();
// Reads a whole file; empty when missing.
std::vector<unsigned char> ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes);
// A path under tests/data.
std::string DataPath(const std::string& name);

// Registers a reset that runs before every test (in the order registered).
void AddWorldReset(std::function<void()> reset);
// Registers a check that runs after every test; a non-empty answer fails the test with it.
void AddWorldCheck(std::function<std::string()> check);
// Runs the resets now (the harness does so before each test).
void ResetWorld();
// Installs the listener that runs the resets and checks around every test (TestMain).
void InstallWorldListener();

} // namespace testenv
