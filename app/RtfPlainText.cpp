/*
 * Reads the RTF once from left to right and collects the plain characters. A stack with one flag
 * per open group tells whether text at the current depth is dropped; braces push and pop it, and
 * some control words set its top. Control words are consumed in skipped groups too, so the
 * position in the input stays in step with the braces.
 */
#include "app/RtfPlainText.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Counts the entry for the text outside all groups as well, so 63 nested groups are read and the
// 64th is skipped.
constexpr int MaxDepth = 64;

bool IsSkippedDestination(const std::string& word)
{
    static const char* const skipped[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer",
                                          "listtable", "listoverridetable", "generator"};
    for (const char* name : skipped)
        if (word == name)
            return true;
    return false;
}

// Gives -1 for anything but a hex digit. The cast matters because tolower is undefined for
// negative char values.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

} // namespace

CString RtfPlainText(const CString& rtf)
{
    const char* s = rtf.GetString();
    const int n = rtf.GetLength();
    std::string out;
    // Per open group: whether its text is left out.
    std::vector<bool> skip{false};
    bool groupStart = false;
    int i = 0;
    while (i < n) {
        const char c = s[i];
        if (c == '{') {
            // A child inherits its parent's flag, so a table's inner groups stay hidden. The entry
            // is pushed even past the limit, otherwise the closing braces would pop the wrong
            // groups.
            skip.push_back(skip.back() || int(skip.size()) >= MaxDepth);
            groupStart = true;
            i++;
            continue;
        }
        if (c == '}') {
            // The bottom entry is never popped, so skip.back() stays valid when the input has
            // surplus closing braces.
            if (skip.size() > 1)
                skip.pop_back();
            groupStart = false;
            i++;
            continue;
        }
        // Raw line breaks are only layout of the RTF source. groupStart is left alone, so a break
        // between the brace and its destination word does no harm.
        if (c == '\r' || c == '\n') {
            i++;
            continue;
        }
        const bool first = groupStart;
        groupStart = false;
        if (c != '\\') {
            if (!skip.back())
                out += c;
            i++;
            continue;
        }
        // A control symbol or word.
        i++;
        if (i >= n)
            break;
        const char next = s[i];
        if (next == '\'') {
            // Both digits are checked against the end of the input. For \'e9 the result is 14 * 16
            // + 9 = 233; with a bad digit only the quote is passed over.
            const int hi = i + 1 < n ? HexValue(s[i + 1]) : -1, lo = i + 2 < n ? HexValue(s[i + 2]) : -1;
            if (hi >= 0 && lo >= 0) {
                if (!skip.back())
                    out += char(hi * 16 + lo);
                i += 3;
            } else
                i++;
            continue;
        }
        if (next == '*') {
            // "{\*\dest ...}": a destination a plain reader may ignore.
            if (first)
                skip.back() = true;
            i++;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(next))) {
            if (!skip.back() && (next == '\\' || next == '{' || next == '}'))
                out += next;
            else if (!skip.back() && next == '~')
                out += '\xA0';
            i++;
            continue;
        }
        std::string word;
        while (i < n && std::isalpha(static_cast<unsigned char>(s[i])) && word.size() < 32)
            word += s[i++];
        std::string number;
        if (i < n && (s[i] == '-' || std::isdigit(static_cast<unsigned char>(s[i]))))
            while (i < n && (s[i] == '-' || std::isdigit(static_cast<unsigned char>(s[i]))) && number.size() < 10)
                number += s[i++];
        // One blank ends a control word and belongs to it; a second blank is text.
        if (i < n && s[i] == ' ')
            i++;
        if (first && IsSkippedDestination(word))
            skip.back() = true;
        if (skip.back())
            continue;
        if (word == "par" || word == "line")
            out += '\n';
        else if (word == "tab")
            out += '\t';
        else if (word == "u" && !number.empty()) {
            const long code = std::strtol(number.c_str(), nullptr, 10);
            out += code > 0 && code < 256 ? char(code) : '?';
            // The fallback character that follows \uN.
            if (i < n && s[i] != '\\' && s[i] != '{' && s[i] != '}')
                i++;
        }
    }
    if (!out.empty() && out.back() != '\n')
        out += '\n';
    return CString(out.c_str(), int(out.size()));
}
