/*
 * Turns licence RTF into runs of plain or bold text, and such runs back into RTF. CReader goes
 * through the input once: Read handles braces and literal characters, ControlWord handles what
 * follows a backslash, and both send their characters through Put, which drops or stores them.
 * Formatting lives on a stack with one entry per open group, so a closing brace restores what held
 * before. RtfOfRuns writes only constructs that the reader understands or skips.
 */
#include "common/RtfText.h"

#include "platform/base/Encoding.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// The base entry counts too, so 63 groups can be open at once; the brace that would open the 64th
// ends the reading and the runs so far are answered.
enum { MAX_DEPTH = 64 };

struct GROUP_STATE {
    bool bold = false;
    bool skip = false;
    int unicodeSkip = 1; // characters that stand for a \u character
};

bool IsSkippedDestination(const std::string& word)
{
    static const char* const skipped[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer",
                                          "generator", "listtable", "listoverridetable", "rsidtbl", "xmlnstbl"};
    for (const char* s : skipped)
        if (word == s)
            return true;
    return false;
}

class CReader {
public:
    explicit CReader(const std::string& rtf) : m_in(rtf) {}

    std::vector<LICENSE_RUN> Read()
    {
        // A base entry below the document's own group keeps State() valid for text outside braces.
        m_stack.push_back(GROUP_STATE{});
        while (m_pos < m_in.size()) {
            const char c = m_in[m_pos++];
            if (c == '{') {
                if (m_stack.size() >= MAX_DEPTH)
                    break;
                m_stack.push_back(m_stack.back());
                m_groupStart = true;
                continue;
            }
            // Size 2 is the base entry plus the outermost group; a stray closing brace at size 1
            // ends the reading as well.
            if (c == '}') {
                // The document's own group closed: what follows is not RTF.
                if (m_stack.size() <= 2)
                    break;
                m_stack.pop_back();
                m_groupStart = false;
                continue;
            }
            if (c == '\\') {
                if (!ControlWord())
                    break;
                continue;
            }
            m_groupStart = false;
            // Raw line breaks only wrap the RTF source; visible ones come from \par, \line or a
            // backslash before the break.
            if (c == '\r' || c == '\n')
                continue;
            Put(c);
        }
        return m_runs;
    }

private:
    GROUP_STATE& State() { return m_stack.back(); }

    void Put(char c)
    {
        if (State().skip)
            return;
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        // A run is opened only when a character arrives whose weight differs from the last run's,
        // so "\b\b0" leaves no empty run and neighbours of equal weight merge.
        if (m_runs.empty() || m_runs.back().bold != State().bold)
            m_runs.push_back(LICENSE_RUN{std::string(), State().bold});
        m_runs.back().text += c;
    }

    // After the backslash; FALSE when the input ends inside the escape.
    bool ControlWord()
    {
        if (m_pos >= m_in.size())
            return false;
        // Taken before the flag is cleared: a destination word or \* counts only directly after
        // the opening brace.
        const bool first = m_groupStart;
        m_groupStart = false;
        const char c = m_in[m_pos];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            if (c == '\'') {
                // Both digits must be present or the reading ends here. Two characters that are
                // not hex digits are consumed without output; \'e9 gives 14 * 16 + 9 = 233.
                if (m_pos + 2 > m_in.size())
                    return false;
                const int hi = HexDigit(m_in[m_pos]), lo = HexDigit(m_in[m_pos + 1]);
                m_pos += 2;
                if (hi >= 0 && lo >= 0)
                    Put(char(hi * 16 + lo));
            } else if (c == '*') {
                if (first)
                    State().skip = true;
            } else if (c == '~') {
                Put('\xA0');
            } else if (c == '\\' || c == '{' || c == '}') {
                Put(c);
            } else if (c == '\n' || c == '\r') {
                Put('\n');
            }
            return true;
        }
        std::string word;
        while (m_pos < m_in.size() && std::isalpha(static_cast<unsigned char>(m_in[m_pos])) && word.size() < 32)
            word += m_in[m_pos++];
        bool hasValue = false;
        long value = 0;
        const size_t digits = m_pos;
        if (m_pos < m_in.size() && (m_in[m_pos] == '-' || std::isdigit(static_cast<unsigned char>(m_in[m_pos])))) {
            const bool negative = m_in[m_pos] == '-';
            if (negative)
                ++m_pos;
            // At most ten characters, a minus sign included, are taken, which bounds the value.
            while (m_pos < m_in.size() && std::isdigit(static_cast<unsigned char>(m_in[m_pos])) && m_pos - digits < 10)
                value = value * 10 + (m_in[m_pos++] - '0');
            value = negative ? -value : value;
            hasValue = true;
        }
        // One blank after a control word is its delimiter and not text; a second blank is text.
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;
        if (first && IsSkippedDestination(word)) {
            State().skip = true;
        } else if (word == "par" || word == "line") {
            Put('\n');
        } else if (word == "tab") {
            Put('\t');
        } else if (word == "b") {
            // \b and \b1 switch bold on, \b0 switches it off.
            State().bold = !hasValue || value != 0;
        } else if (word == "plain") {
            State().bold = false;
        } else if (word == "uc" && hasValue) {
            // Clamped to 0..8, so a damaged count cannot swallow a long stretch of text.
            State().unicodeSkip = value < 0 ? 0 : int(value > 8 ? 8 : value);
        } else if (word == "u" && hasValue) {
            const char32_t cp = char32_t(value < 0 ? value + 65536 : value);
            const int ch = CodePointToCp1252(cp);
            Put(ch < 0 ? '?' : char(ch));
            m_pendingSkip = State().unicodeSkip;
        } else if (word == "emdash") {
            Put('\x97');
        } else if (word == "endash") {
            Put('\x96');
        } else if (word == "bullet") {
            Put('\x95');
        } else if (word == "lquote" || word == "rquote") {
            Put(word == "lquote" ? '\x91' : '\x92');
        } else if (word == "ldblquote" || word == "rdblquote") {
            Put(word == "ldblquote" ? '\x93' : '\x94');
        }
        return true;
    }

    // Only a reference: the string must outlive the reader.
    const std::string& m_in;
    size_t m_pos = 0;
    std::vector<GROUP_STATE> m_stack;
    std::vector<LICENSE_RUN> m_runs;
    bool m_groupStart = false;
    int m_pendingSkip = 0;
};

} // namespace

std::vector<LICENSE_RUN> LicenseRuns(const std::string& rtf) { return CReader(rtf).Read(); }

std::string LicenseText(const std::vector<LICENSE_RUN>& runs)
{
    std::string text;
    for (const LICENSE_RUN& r : runs)
        text += r.text;
    return text;
}

std::string RtfOfRuns(const std::vector<LICENSE_RUN>& runs, const char* face, int points)
{
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss ";
    out += face;
    // RTF gives font sizes in half points, so 10 becomes \fs20. The blank ends the control word
    // and is not read back as text.
    out += ";}}\\f0\\fs" + std::to_string(points * 2) + " ";
    for (const LICENSE_RUN& run : runs) {
        // A bold run gets its own group, so its closing brace ends the bold without a \b0.
        if (run.bold)
            out += "{\\b ";
        for (const char c : run.text) {
            const unsigned char u = static_cast<unsigned char>(c);
            if (c == '\n') {
                // The line break keeps a following letter or digit from joining the control word,
                // and the reader ignores it.
                out += "\\par\n";
            } else if (c == '\t') {
                out += "\\tab ";
            } else if (c == '\\' || c == '{' || c == '}') {
                out += '\\';
                out += c;
            } else if (u >= 0x80 || u < 0x20) {
                // Control characters and bytes from 0x80 go out as two hex digits (0xE9 as \'e9),
                // which keeps the RTF plain ASCII.
                static const char hex[] = "0123456789abcdef";
                out += "\\'";
                out += hex[u >> 4];
                out += hex[u & 15];
            } else {
                out += c;
            }
        }
        if (run.bold)
            out += "}";
    }
    out += "}";
    return out;
}
