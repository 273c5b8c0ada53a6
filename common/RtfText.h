// The licence as a reader sees it, in the installer and the about box: the licence file
// is RTF, shown as its plain text with the bold runs kept. Only what a licence uses is
// read: groups, \par and \line, \tab, \b and \b0,
// \plain, \'hh bytes and \uN characters (as code page 1252, else '?'); the font and colour
// tables, the style sheet, the document information and every \* destination are skipped.
#pragma once

#include <string>
#include <vector>

struct LICENSE_RUN {
    std::string text; // code page 1252, lines ended by '\n'
    bool bold = false;
};

// Reads RTF; damaged input (unbalanced braces, a truncated escape) gives what was read
// up to the damage. Nesting is bounded, so hostile input cannot exhaust the stack.
std::vector<LICENSE_RUN> LicenseRuns(const std::string& rtf);
// The runs' text joined.
std::string LicenseText(const std::vector<LICENSE_RUN>& runs);

// The runs as RTF (code page 1252, one font): what LicenseRuns reads back as the same runs.
std::string RtfOfRuns(const std::vector<LICENSE_RUN>& runs, const char* face = "Arial", int points = 10);
