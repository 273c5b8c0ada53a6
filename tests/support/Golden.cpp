/*
 * Compares a test's result lines with a stored text file and reports the differences in one
 * failure. ExpectMatchesGolden takes one of two paths, chosen by the environment: it writes the
 * file and stops, or reads the file and walks both lists side by side. Position alone pairs the
 * lines, so one inserted line makes the lines after it differ too, unless neighbours are equal.
 */
#include "tests/support/Golden.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace {

constexpr int kShownDifferences = 5;

std::vector<std::string> ReadGolden(const std::string& path, bool& found)
{
    std::ifstream in(path);
    // Taken before the loop, because reading to the end of the file leaves the stream in a failed
    // state.
    found = bool(in);
    std::vector<std::string> lines;
    // Empty lines are kept and count in the numbering. A result line must not start with "#", as
    // it would be dropped here.
    for (std::string line; std::getline(in, line);)
        if (line.empty() || line[0] != '#')
            lines.push_back(line);
    return lines;
}

void WriteGolden(const std::string& path, const std::vector<std::string>& header, const std::vector<std::string>& lines)
{
    std::ofstream out(path, std::ios::trunc);
    for (const std::string& h : header)
        out << "# " << h << '\n';
    for (const std::string& line : lines)
        out << line << '\n';
    // Makes the updating run fail, so that a run with the variable left set cannot pass without
    // comparing anything.
    ADD_FAILURE() << "wrote " << path << " (TAVI_UPDATE_GOLDENS is set): review the difference";
}

} // namespace

void ExpectMatchesGolden(const std::string& name, const std::vector<std::string>& header,
                         const std::vector<std::string>& lines, const std::function<std::string(size_t)>& note)
{
    const std::string path = testenv::DataPath(name);
    const char* update = std::getenv("TAVI_UPDATE_GOLDENS");
    if (update && std::string(update) == "1") {
        WriteGolden(path, header, lines);
        return;
    }
    bool found = false;
    const std::vector<std::string> expected = ReadGolden(path, found);
    // Returns from this function only; the calling test goes on.
    ASSERT_TRUE(found) << "no golden file " << path << " (TAVI_UPDATE_GOLDENS=1 writes it)";

    std::ostringstream report;
    int shown = 0, differing = 0;
    const size_t count = std::max(expected.size(), lines.size());
    for (size_t i = 0; i < count; i++) {
        const std::string* want = i < expected.size() ? &expected[i] : nullptr;
        const std::string* got = i < lines.size() ? &lines[i] : nullptr;
        if (want && got && *want == *got)
            continue;
        differing++;
        // Past the limit a difference is still counted in differing but no longer printed.
        if (shown++ >= kShownDifferences)
            continue;
        report << "line " << i + 1 << " of the results";
        if (note)
            report << " (" << note(i) << ")";
        report << "\n  expected: " << (want ? *want : "<none>") << "\n  actual:   " << (got ? *got : "<none>") << "\n";
    }
    if (differing)
        ADD_FAILURE() << name << ": " << differing << " of " << count << " lines differ\n" << report.str();
}

std::string Printable(const std::string& text)
{
    std::string out;
    // Unsigned, so that a byte such as 0xE9 prints as \xE9 and is not sign-extended; a tab becomes
    // \x09.
    for (unsigned char c : text) {
        if (c >= 32 && c < 127) {
            out += char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

} // namespace testsupport
