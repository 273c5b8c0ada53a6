// Golden text files: a test's result as readable lines, compared with a file in
// tests/data, so that a failure shows what changed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Compares the lines with the golden file tests/data/<name>, whose lines starting with
// "#" say how to read it and are not compared. A difference fails the test with the
// first differing lines, expected and actual, each with note (its index) when given.
// With TAVI_UPDATE_GOLDENS=1 in the environment the file is written instead: the header
// lines (each given a "# "), then the lines; review the difference before committing it.
void ExpectMatchesGolden(const std::string& name, const std::vector<std::string>& header,
                         const std::vector<std::string>& lines,
                         const std::function<std::string(size_t)>& note = {});

// A text with its codes and the bytes above 126 as \xNN, for failure messages.
std::string Printable(const std::string& text);

} // namespace testsupport
