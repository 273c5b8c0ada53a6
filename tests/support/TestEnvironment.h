// Every test process runs with HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR
// pointed at a fresh temporary folder, so no test sees or changes the user's own files.
#pragma once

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

} // namespace testenv
