// Reading an imported script into line records, and cleaning them: page furniture, scene
// numbers, revision marks, double spacing and the paragraph starts the layout shows.
#include "reports/import/ScriptImporter.h"

#include "common/TextHelpers.h"
#include "platform/base/CharClass.h"
#include "platform/base/Encoding.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// An HTML entity longer than this is no entity: the "&" is text.
constexpr int MaxEntityLength = 10;
// A tag longer than this is cut; the rest of it is still skipped up to its ">".
constexpr int MaxTagLength = 256;
// An RTF control word longer than this is cut; its rest is skipped.
constexpr int MaxControlWordLength = 32;

// The code page's no-break space (160) is not blank here, so a line holding just that character
// counts as text.
bool IsBlankChar(char ch) { return ch == ' ' || ch == '\t'; }
bool IsUpper(char ch) { return IsCharClass(ch, CC_UPPER); }
bool IsLower(char ch) { return IsCharClass(ch, CC_LOWER); }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The length is explicit so that TrimTrailing can judge just the part of a line before its
// parenthesis. Digits and punctuation move neither count.
void CountCase(const char* text, int length, int& upper, int& lower)
{
    upper = lower = 0;
    for (int i = 0; i < length; i++) {
        upper += IsUpper(text[i]);
        lower += IsLower(text[i]);
    }
}

// Empty text is blank too, as the loop then finds nothing against it.
bool IsBlankText(const CString& text)
{
    for (int i = 0; i < text.GetLength(); i++)
        if (!IsBlankChar(text[i]))
            return false;
    return true;
}

int CountLetters(const CString& text)
{
    int letters = 0;
    for (int i = 0; i < text.GetLength(); i++)
        letters += IsLetterChar(text[i]);
    return letters;
}

// "12A" passes (2 * 2 >= 3) and "1st" does not (1 * 2 < 3). A length of 0 would pass, so callers
// make sure that the word has characters.
bool IsAtLeastHalfDigits(const char* word, int length)
{
    int digits = 0;
    for (int i = 0; i < length; i++)
        digits += IsDigit(word[i]);
    return digits * 2 >= length;
}

// Decodes UTF-16 with a byte-order mark, or UTF-8 (with a byte-order mark, or valid and
// holding at least one sequence of several bytes) into code page 1252; other input is
// taken as code page 1252 as it stands. Characters the code page lacks become "?" and
// are counted.
std::vector<BYTE> DecodeInput(const BYTE* data, size_t size, int& unmapped)
{
    std::vector<BYTE> out;
    auto put = [&](char32_t cp) {
        const int mapped = CodePointToCp1252(cp);
        if (mapped < 0) {
            out.push_back('?');
            unmapped++;
        } else {
            out.push_back(BYTE(mapped));
        }
    };
    if (size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF))) {
        const bool little = data[0] == 0xFF;
        out.reserve(size / 2);
        // The loop starts behind the mark and wants a whole unit, so an odd byte at the end of the
        // data is dropped.
        for (size_t i = 2; i + 1 < size; i += 2) {
            char32_t unit = little ? char32_t(data[i] | (data[i + 1] << 8)) : char32_t((data[i] << 8) | data[i + 1]);
            // A high surrogate is joined with the low one after it, so that the pair counts as one
            // character: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and one "?"
            // rather than two. An unpaired surrogate goes to put by itself.
            if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < size) {
                const char32_t low = little ? char32_t(data[i + 2] | (data[i + 3] << 8))
                                            : char32_t((data[i + 2] << 8) | data[i + 3]);
                if (low >= 0xDC00 && low < 0xE000) {
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    i += 2;
                }
            }
            put(unit);
        }
        return out;
    }
    size_t start = 0;
    bool utf8 = false;
    if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
        start = 3;
        utf8 = true;
    } else {
        bool multi = false;
        bool valid = true;
        // The lead byte gives the length of each sequence, and a continuation byte in its place
        // gives 0. The check against size comes first, so the loop over k stays inside the data.
        // C0 and C1 could begin just overlong forms and are refused. In code page 1252 text an E9
        // before a space claims three bytes, finds no continuation byte and ends the UTF-8 guess.
        for (size_t i = 0; i < size && valid;) {
            const BYTE b = data[i];
            size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
            if (len == 0 || i + len > size || (len == 2 && b < 0xC2)) {
                valid = false;
                break;
            }
            for (size_t k = 1; k < len; k++)
                if ((data[i + k] & 0xC0) != 0x80)
                    valid = false;
            multi |= len > 1;
            i += len;
        }
        // Pure ASCII reads the same in both encodings, so without a longer sequence the bytes are
        // passed on untouched.
        utf8 = valid && multi;
    }
    if (!utf8)
        return std::vector<BYTE>(data, data + size);
    const CString text = Utf8ToCp1252(
        std::string_view(reinterpret_cast<const char*>(data) + start, size - start), '?', &unmapped);
    out.assign(text.Str().begin(), text.Str().end());
    return out;
}

} // namespace

// ---- the list

void ScriptImporter::Append(IMPORT_LINE* line) { InsertBefore(line, &m_tail); }

// Takes ownership of the line: it is either linked in or merged into the blank record before it
// and deleted. A null result means that the caller's pointer is dead. The test is for empty text,
// so a line of mere blanks must be emptied before it comes here.
IMPORT_LINE* ScriptImporter::AppendRead(IMPORT_LINE* line)
{
    IMPORT_LINE* last = m_tail.previous;
    // Blank lines only count and mark where paragraphs start (the least indent among them
    // counts too), which one record of the run tells as well as each line would.
    if (line->text.IsEmpty() && IsReal(last) && last->text.IsEmpty()) {
        last->blankCount++;
        last->indent = std::min(last->indent, line->indent);
        last->startsParagraph |= line->startsParagraph;
        delete line;
        return nullptr;
    }
    Append(line);
    return line;
}

// The list has a sentinel at each end, so neither end needs a null check. The line takes over
// before->previous first, since the last assignment overwrites it.
void ScriptImporter::InsertBefore(IMPORT_LINE* line, IMPORT_LINE* before)
{
    line->previous = before->previous;
    line->next = before;
    before->previous->next = line;
    before->previous = line;
}

// Deletes the line and returns the one after it, so a loop can remove while it walks. After the
// last line that is the tail sentinel, which holds no script line; the sentinels themselves must
// not be passed.
IMPORT_LINE* ScriptImporter::Remove(IMPORT_LINE* line)
{
    IMPORT_LINE* next = line->next;
    line->previous->next = next;
    next->previous = line->previous;
    delete line;
    return next;
}

// Counts records, not lines of the file: a run of blank lines merged by AppendRead counts once.
int ScriptImporter::GetLineCount() const
{
    int n = 0;
    for (const IMPORT_LINE* l = m_head.next; l != &m_tail; l = l->next)
        n++;
    return n;
}

// ---- characters

int ScriptImporter::ReadChar()
{
    // Data bytes come back as 0 to 255, so -1 cannot be mistaken for one of them.
    if (AtEnd())
        return -1;
    const BYTE ch = m_data[m_pos++];
    if (ch == '\r' || ch == '\n') {
        // CR LF and LF CR are one break; two equal line-end bytes are two.
        if (!AtEnd() && (m_data[m_pos] == '\r' || m_data[m_pos] == '\n') && m_data[m_pos] != ch)
            m_pos++;
        return '\n';
    }
    // Braces become parentheses here, so the later parenthesis flags treat both alike. ReadHtmlTag
    // and ReadHtmlEntity take the bytes directly and bypass this.
    if (m_format != FormatRtf) {
        if (ch == '{')
            return '(';
        if (ch == '}')
            return ')';
    }
    return ch;
}

// The caller sets leading to true at the start of a line and passes the same variable for each
// character. The first character other than a space clears it, and just such characters count in
// m_characters.
void ScriptImporter::PutChar(IMPORT_LINE& line, int ch, bool& leading)
{
    if (ch == '\t') {
        // Before any text a tab fills up to the next multiple of five columns: from 3 to 5, from 5
        // to 10. TrimLeading later turns these spaces into indent. Within text the layout no
        // longer matters and a tab is one space.
        if (leading) {
            do
                line.text += ' ';
            while (line.text.GetLength() % 5 != 0);
        } else {
            line.text += ' ';
        }
        return;
    }
    if (ch < 32)
        return;
    char mapped = '?';
    // Codes from 256 up come from HTML numeric references that found no place in the code page;
    // they are counted for the message after the import.
    if (ch < 256) {
        mapped = char(ch);
        NormalizeQuoteChar(mapped);
    } else {
        m_unmapped++;
    }
    if (mapped != ' ') {
        leading = false;
        m_characters++;
    }
    line.text += mapped;
}

// A character given by its code (RTF hexadecimal, HTML numeric references): codes below
// 32 become "?" rather than being dropped.
static int CodeToChar(int code) { return code < 32 ? '?' : code; }

// ---- the readers

bool ScriptImporter::ReadTextLine(IMPORT_LINE& line)
{
    bool leading = true;
    for (;;) {
        const int ch = ReadChar();
        // At the end of the data the line may still hold text, namely a last line without a line
        // end. The caller must therefore store the line before it acts on the false.
        if (ch < 0)
            return false;
        if (ch == '\n')
            return true;
        PutChar(line, ch, leading);
    }
}

// Called with m_pos just behind the backslash. The first character of the result tells its kind: a
// backslash for an escaped character, an apostrophe for a hexadecimal code, otherwise a lower-case
// control word. Empty means that a blank, a line end or the end of the data followed at once.
CString ScriptImporter::ReadRtfControlWord()
{
    CString word;
    if (AtEnd())
        return word;
    // An escaped backslash or brace is the character itself.
    const char first = char(m_data[m_pos]);
    if (first == '\\' || first == '{' || first == '}') {
        m_pos++;
        word += '\\';
        word += first;
        return word;
    }
    if (first == '\'') {
        m_pos++;
        word += '\'';
        for (int i = 0; i < 2 && !AtEnd(); i++)
            word += char(m_data[m_pos++]);
        return word;
    }
    while (!AtEnd()) {
        const char ch = char(m_data[m_pos]);
        // The blank that ends a control word belongs to it and is swallowed. Line ends, braces and
        // backslashes are left for ReadRtfLine, which needs the braces to keep m_rtfDepth right.
        if (ch == ' ') {
            m_pos++;
            break;
        }
        if (ch == '\r' || ch == '\n' || ch == '{' || ch == '}' || ch == '\\')
            break;
        m_pos++;
        if (word.GetLength() < MaxControlWordLength)
            word += CharToLower(ch);
    }
    return word;
}

namespace {

// The number after a two-letter control word ("li720", "ri-360"): the minus sign is
// dropped; -1 when the rest is not a number.
int IndentOf(const CString& word)
{
    int i = 2;
    if (word[i] == '-')
        i++;
    if (i >= word.GetLength())
        return -1;
    int value = 0;
    for (; i < word.GetLength(); i++) {
        // This also turns away longer words that merely begin like an indent, such as "line", so
        // they leave the indents alone.
        if (!IsDigit(word[i]))
            return -1;
        // The cap keeps the next value * 10 within an int however many digits follow.
        value = std::min(value * 10 + (word[i] - '0'), 1 << 24);
    }
    return value;
}

int HexValue(char ch)
{
    if (IsDigit(ch))
        return ch - '0';
    ch = CharToLower(ch);
    return ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
}

// Groups whose text is never script text: the tables, the document information and
// every destination marked with "\*".
bool IsSkippedDestination(const CString& word)
{
    // Whole words are compared, so each variant of a header or footer needs its own entry. The "*"
    // arrives as a word of its own because the backslash behind it ends the word.
    static const char* const names[] = {
        "*", "fonttbl", "colortbl", "stylesheet", "info", "pict", "listtable", "listoverridetable", "revtbl",
        "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",
        "fldinst", "object", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
        "footerf", "footnote", "filetbl", "operator", "author", "title", "subject", "keywords", "comment",
        "doccomm", "company", "userprops", "nonshppict", "shpinst", "bkmkstart", "bkmkend", "xe", "tc"};
    for (const char* name : names)
        if (word == name)
            return true;
    return false;
}

} // namespace

// One call reads one paragraph, up to "\par" or the end of the data. Group depth, skip depth and
// indents are members because groups and paragraph settings can span several calls.
bool ScriptImporter::ReadRtfLine(IMPORT_LINE& line)
{
    bool leading = true;
    bool more = true;
    // A group that opened right before the next control word may be a destination.
    bool groupJustOpened = false;
    for (;;) {
        if (AtEnd()) {
            more = false;
            break;
        }
        const char ch = char(m_data[m_pos++]);
        // Line ends in the RTF source are no breaks in the text; "\par" makes those.
        if (ch == '\r' || ch == '\n')
            continue;
        if (ch == '{') {
            m_rtfDepth++;
            groupJustOpened = true;
            line.startsParagraph = 1;
            continue;
        }
        if (ch == '}') {
            if (m_rtfDepth > 0)
                m_rtfDepth--;
            // Skipping ends when the group that began it closes. With a skipped group at depth 2,
            // an inner group goes to 3 and back to 2 and changes nothing; the brace that brings
            // the depth to 1 clears the skip.
            if (m_rtfSkipDepth > m_rtfDepth)
                m_rtfSkipDepth = 0;
            groupJustOpened = false;
            line.startsParagraph = 1;
            continue;
        }
        const bool skipping = m_rtfSkipDepth != 0;
        // Text counts at depths 1 and 2, the document's own group and the groups directly in it.
        // Deeper groups give no text even when they are not skipped.
        const bool taken = !skipping && m_rtfDepth >= 1 && m_rtfDepth <= 2;
        if (ch != '\\') {
            groupJustOpened = false;
            if (taken)
                PutChar(line, BYTE(ch), leading);
            continue;
        }
        // The word is read even while skipping: an escaped brace in a skipped group would
        // otherwise be taken for a real one and upset m_rtfDepth.
        const CString word = ReadRtfControlWord();
        const bool opened = groupJustOpened;
        groupJustOpened = false;
        if (word.IsEmpty())
            continue;
        // A destination inside a group already skipped must not set m_rtfSkipDepth again, or
        // skipping would end with the inner group instead of the outer one.
        if (opened && !skipping && IsSkippedDestination(word)) {
            m_rtfSkipDepth = m_rtfDepth;
            continue;
        }
        if (skipping)
            continue;
        if (word[0] == '\\') {
            if (taken)
                PutChar(line, BYTE(word[1]), leading);
        } else if (word[0] == '\'') {
            const int high = HexValue(word[1]), low = HexValue(word[2]);
            if (high >= 0 && low >= 0 && taken)
                PutChar(line, CodeToChar(high * 16 + low), leading);
        } else if (word == "par") {
            // Tested before the check on taken, so a paragraph end in a deeper group still ends
            // the line.
            break;
        } else if (!taken) {
            continue;
        } else if (word == "~" || word == "emspace" || word == "enspace") {
            PutChar(line, ' ', leading);
        } else if (word == "_" || word == "emdash" || word == "endash") {
            PutChar(line, '-', leading);
        } else if (word == "tab") {
            PutChar(line, '\t', leading);
        } else if (word == "lquote" || word == "rquote") {
            PutChar(line, '\'', leading);
        } else if (word == "ldblquote" || word == "rdblquote") {
            PutChar(line, '"', leading);
        } else if (word == "pard") {
            m_rtfLeftIndent = m_rtfRightIndent = 0;
        } else if (word.GetLength() >= 3 && (word.Left(2) == "li" || word.Left(2) == "ri")) {
            // A result of -1 leaves the indent as it was.
            const int twips = IndentOf(word);
            if (twips >= 0)
                (word[0] == 'l' ? m_rtfLeftIndent : m_rtfRightIndent) = twips;
        }
    }
    // A twip is 1/1440 inch, so 144 of them make one column at ten to the inch: "li720" gives 5.
    // The indent in force at the paragraph's end is the one that counts.
    line.indent += m_rtfLeftIndent / 144;
    return more;
}

// Called behind the "<"; returns the tag in capitals without its brackets. Line ends become
// blanks, so a name is still found when its attributes stand on the next line. A tag without ">"
// runs to the end of the data.
CString ScriptImporter::ReadHtmlTag()
{
    CString tag;
    while (!AtEnd()) {
        const char ch = char(m_data[m_pos++]);
        if (ch == '>')
            break;
        if (tag.GetLength() < MaxTagLength)
            tag += ch == '\r' || ch == '\n' ? ' ' : CharToUpper(ch);
    }
    return tag;
}

// Returns the lower-case name between "&" and ";". When the name is given up, m_pos is back just
// behind the "&", which the caller uses to recognise that case.
CString ScriptImporter::ReadHtmlEntity()
{
    // Read up to ";" within the bound; a blank, a line end, markup or the bound first
    // make the "&" a plain character, and everything after it is read again as text.
    const size_t start = m_pos;
    CString name;
    while (!AtEnd()) {
        const char ch = char(m_data[m_pos]);
        if (ch == ';') {
            m_pos++;
            return name.MakeLower();
        }
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '<' || ch == '&' ||
            name.GetLength() >= MaxEntityLength)
            break;
        name += ch;
        m_pos++;
    }
    m_pos = start;
    return CString();
}

bool ScriptImporter::ReadHtmlLine(IMPORT_LINE& line)
{
    bool leading = true;
    // ReadAllLines looks at this before the next line is read: a line after a block tag starts a
    // paragraph, while one after a mere line end in the source does not for that reason.
    m_endedAtTag = false;
    for (;;) {
        const int ch = ReadChar();
        if (ch < 0)
            return false;
        if (ch == '\n')
            return true;
        if (ch == '<') {
            CString tag = ReadHtmlTag();
            const bool closing = tag.GetLength() > 0 && tag[0] == '/';
            // Without its slash a closing tag has the same name as its opening tag, so one set of
            // comparisons serves both.
            if (closing)
                tag.Delete(0);
            // The name ends at the first blank or slash, so "BR/" and "P ALIGN=CENTER" give "BR"
            // and "P".
            const int space = tag.FindOneOf(" \t/");
            const CString name = space >= 0 ? tag.Left(space) : tag;
            if (name == "HEAD" || name == "TITLE" || name == "SCRIPT" || name == "STYLE") {
                // The page's title and code are not part of the script.
                m_htmlHidden = closing ? std::max(0, m_htmlHidden - 1) : std::min(m_htmlHidden + 1, 64);
            }
            // These two are flags, not counters: one closing tag ends the state however many
            // opening tags came before it.
            if (name == "BLOCKQUOTE" || name == "CENTER") {
                (name == "CENTER" ? m_inCenter : m_inBlockquote) = !closing;
            } else if (name == "DIR") {
                m_htmlDepth = closing ? std::max(0, m_htmlDepth - 1) : m_htmlDepth + 1;
            } else if (!(name == "P" || name.Left(4) == "FONT" || name.Left(1) == "H" || name == "LI" ||
                         name == "DIV" || name == "BR")) {
                // Other tags, such as B or I, do not break the line. The test on the first letter
                // "H" lets through headings, and also HR, HTML and HEAD.
                continue;
            }
            m_endedAtTag = true;
            return true;
        }
        // Checked after line ends and tags, so hidden parts still yield lines, but empty ones, and
        // their closing tags are still seen.
        if (m_htmlHidden > 0)
            continue;
        if (ch == '&') {
            const CString entity = ReadHtmlEntity();
            int code = ' ';
            // An empty name has two causes. After a name that was given up, m_pos stands behind
            // the "&", which is then text. After "&;" it stands behind the ";", and the result is
            // a blank, as it is for names not listed here.
            if (entity.IsEmpty() && char(m_data[m_pos - 1]) == '&' && (AtEnd() || m_data[m_pos] != ';'))
                code = '&';
            else if (entity == "nbsp")
                code = ' ';
            else if (entity == "lt")
                code = '<';
            else if (entity == "gt")
                code = '>';
            else if (entity == "amp")
                code = '&';
            else if (entity == "quot")
                code = '"';
            else if (entity == "reg")
                code = 174;
            else if (entity == "copy")
                code = 169;
            else if (entity.GetLength() > 1 && entity[0] == '#') {
                // The cap is one above the last Unicode code point, so a long number stays in
                // range and remains a character that does not exist. Hexadecimal references
                // ("#x2019") fail the digit test and become a blank. The decimal 8217, a right
                // single quote, is 146 in code page 1252.
                int value = 0;
                bool digits = true;
                for (int i = 1; i < entity.GetLength(); i++) {
                    digits &= IsDigit(entity[i]);
                    value = std::min(value * 10 + (entity[i] - '0'), 0x110000);
                }
                // A reference names a Unicode character: the code page's own where it
                // has one (the typographic quotes and dashes among them), else "?".
                if (!digits)
                    code = ' ';
                else if (value < 256)
                    code = CodeToChar(value);
                else if (const int mapped = CodePointToCp1252(char32_t(value)); mapped >= 0)
                    code = mapped;
                else
                    code = value;
            }
            PutChar(line, code, leading);
            continue;
        }
        PutChar(line, ch, leading);
    }
}

void ScriptImporter::ReadAllLines(const BYTE* data, size_t size, Format format)
{
    // The character readers work through m_data, which points into this local buffer; it must live
    // until the last line has been read.
    const std::vector<BYTE> decoded = DecodeInput(data, size, m_unmapped);
    m_data = decoded.data();
    m_size = decoded.size();
    m_pos = 0;
    m_format = format;
    if (m_progress) {
        // Progress runs in units of 128 bytes, here and in SetPos below, and the cap keeps large
        // sizes within an int.
        m_progress->SetRange(int(std::min<size_t>(m_size / 128, 1 << 30)));
        m_progress->SetText("Reading file...");
    }
    bool first = true;
    for (;;) {
        // An HTML line takes its indent from the tags that earlier lines ended at, before its own
        // text is read. Two open DIR levels inside a BLOCKQUOTE give 2 * 5 + 5 = 15 columns;
        // CENTER adds 70.
        auto* line = new IMPORT_LINE;
        if (format == FormatHtml)
            line->indent = m_htmlDepth * 5 + (m_inCenter ? 70 : 0) + (m_inBlockquote ? 5 : 0);
        line->startsParagraph = first || (format == FormatHtml && m_endedAtTag);
        first = false;
        bool more = false;
        if (format == FormatRtf)
            more = ReadRtfLine(*line);
        else if (format == FormatHtml)
            more = ReadHtmlLine(*line);
        else
            more = ReadTextLine(*line);
        m_lines++;
        // Lines of mere blanks are emptied first, because AppendRead merges by empty text.
        if (IsBlankText(line->text)) {
            m_blankLines++;
            line->text.Empty();
        }
        // MarkCapitals looks at the previous line, so the line must be linked first. A merged line
        // no longer exists and is passed over.
        if (IMPORT_LINE* appended = AppendRead(line))
            MarkCapitals(*appended);
        if (format == FormatRtf) {
            // An RTF line is a whole paragraph. The empty record gives it the blank line that
            // plain text shows between paragraphs, so the spacing steps can treat both alike.
            AppendRead(new IMPORT_LINE);
            m_blankLines++;
        }
        if (m_progress)
            m_progress->SetPos(int(std::min<size_t>(m_pos / 128, 1 << 30)));
        // Tested after the line is stored, so that text at the very end of the file is kept.
        if (!more)
            break;
    }
    // The decoded buffer goes away on return, so no pointer to it may stay behind.
    m_data = nullptr;
    m_size = m_pos = 0;
}

// ---- cleaning

void ScriptImporter::MarkCapitals(IMPORT_LINE& line)
{
    if (IsBlankText(line.text)) {
        line.text.Empty();
        return;
    }
    int upper = 0, lower = 0;
    CountCase(line.text, line.text.GetLength(), upper, lower);
    // A few small letters do not spoil a capitals line: 13 capitals and 1 small letter pass, as 10
    // < 13. "Joe" does not (20 >= 1, and no more than 6 capitals), and neither does a line without
    // letters (0 >= 0).
    if (!(lower * 10 >= upper && (lower >= 3 || upper <= 6)))
        line.flags |= IL_CAPITALS;
    // Just the first line of a run of capitals starts a paragraph, so a heading over two lines
    // stays together.
    if (line.IsCapitals() && !(IsReal(line.previous) && line.previous->IsCapitals()))
        line.startsParagraph = 1;
}

// The blanks removed are added to the indent, so the text keeps its column and the method can run
// again after StripSceneNumbers. The flag is also cleared, since that step may have changed how
// the line begins.
void ScriptImporter::TrimLeading()
{
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l)) {
        int n = 0;
        while (n < l->text.GetLength() && IsBlankChar(l->text[n]))
            n++;
        if (n > 0) {
            l->text.Delete(0, n);
            l->indent += n;
        }
        if (l->text.GetLength() > 0 && l->text[0] == '(')
            l->flags |= IL_OPENS_PAREN;
        else
            l->flags &= BYTE(~IL_OPENS_PAREN);
    }
}

void ScriptImporter::TrimTrailing()
{
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l)) {
        int n = l->text.GetLength();
        while (n > 0 && IsBlankChar(l->text[n - 1]))
            n--;
        const int removed = l->text.GetLength() - n;
        if (removed > 0) {
            l->text = l->text.Left(n);
            l->trailingBlanks += removed;
        }
        if (n > 0 && l->text[n - 1] == ')')
            l->flags |= IL_CLOSES_PAREN;
        else
            l->flags &= BYTE(~IL_CLOSES_PAREN);
        // A name with an extension ("JOE (V.O.)") is a capitals line by its name.
        const int paren = l->text.Find('(', 3);
        // "JOE (whispering)" has 10 small letters and 3 capitals and fails as a whole, but "JOE "
        // alone has 3 and 0 and passes. The flag is just added here: a line already in capitals
        // stays so.
        if (!l->IsCapitals() && paren > 3) {
            int upper = 0, lower = 0;
            CountCase(l->text, paren, upper, lower);
            if (lower * 10 < upper || (lower < 3 && upper > 10))
                l->flags |= IL_CAPITALS;
        }
    }
}

namespace {

// The length of the scene number the text begins with, or 0.
int LeadingNumberLength(const CString& text)
{
    // A scene number begins with a digit, or with a capital and a digit as in "A12".
    const int n = text.GetLength();
    if (n < 1 || !(IsDigit(text[0]) || (n > 1 && IsDigit(text[1]) && IsCharClass(text[0], CC_UPPER))))
        return 0;
    int end = 0;
    while (end < n && text[end] != ' ') {
        if (text[end] == '%' || end >= 8)
            return 0;
        end++;
    }
    // At least 8 characters, the blank included, must follow. "12 INT. HOUSE" leaves 11 and gives
    // 2; "12 MEN" leaves 4 and gives 0, so short text that begins with a number is kept.
    return n - end >= 8 ? end : 0;
}

// The start of the scene number the text ends with, or -1.
int TrailingNumberStart(const CString& text)
{
    int last = text.GetLength() - 1;
    while (last >= 0 && text[last] == ' ')
        last--;
    if (last < 0)
        return -1;
    // The word is read from right to left. "12A" gives 2 digits, 1 letter and 1 change of kind and
    // is accepted; "1995" has 4 digits and is refused, so a year at the end of a line stays.
    int digits = 0, letters = 0, changes = 0, chars = 0;
    int prevKind = 0; // 1 letter, 2 digit
    int i = last;
    for (; i >= 0; i--) {
        const char ch = text[i];
        int kind = IsDigit(ch) ? 2 : IsLetterChar(ch) ? 1 : 0;
        if (kind == 0) {
            // A "-" or "/" counts only between a letter and a digit.
            if ((ch == '-' || ch == '/') && i > 0 && i < last && prevKind != 0) {
                const char before = text[i - 1];
                const int beforeKind = IsDigit(before) ? 2 : IsLetterChar(before) ? 1 : 0;
                if (beforeKind != 0 && beforeKind != prevKind) {
                    chars++;
                    continue;
                }
            }
            break;
        }
        if (prevKind != 0 && kind != prevKind)
            changes++;
        prevKind = kind;
        (kind == 2 ? digits : letters)++;
        chars++;
    }
    if (digits == 0 || digits > 3 || letters > 2 || chars > 4 || changes > 2)
        return -1;
    // The word must follow a blank that is not the first character.
    if (i <= 0 || text[i] != ' ')
        return -1;
    return i + 1;
}

} // namespace

// Returns how many numbers were found; a line numbered at both ends counts twice. Numbers are
// overwritten with blanks rather than cut out, so the text keeps its column. Trailing asterisks
// are blanked even when strip is false.
int ScriptImporter::StripSceneNumbers(bool strip)
{
    int found = 0;
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l)) {
        const IMPORT_LINE* prev = l->previous;
        // Numbers are sought where a heading can stand: at a known paragraph start, or below a
        // blank or indented line. Other lines are left alone, as a number there is likely to be
        // running text.
        if (!(l->startsParagraph || (IsReal(prev) && (prev->indent > 0 || prev->text.IsEmpty()))))
            continue;
        CString& text = l->text;
        // Revision asterisks at the end, with blanks between them, become blanks.
        for (int i = text.GetLength() - 1; i >= 0 && (text[i] == '*' || text[i] == ' '); i--)
            text.SetAt(i, ' ');
        if (const int length = LeadingNumberLength(text)) {
            found++;
            if (strip)
                for (int i = 0; i < length; i++)
                    text.SetAt(i, ' ');
        }
        const int start = TrailingNumberStart(text);
        if (start >= 0) {
            found++;
            if (strip)
                for (int i = start; i < text.GetLength(); i++)
                    text.SetAt(i, ' ');
        }
    }
    return found;
}

// The test sees each record before it is removed, blank ones included, so a test that should spare
// blank lines must say so itself.
void ScriptImporter::RemoveLinesWhere(const std::function<bool(const IMPORT_LINE&)>& unwanted)
{
    for (IMPORT_LINE* l = m_head.next; l != &m_tail;)
        l = unwanted(*l) ? Remove(l) : l->next;
}

// The limit on letters spares real sentences: "(CONTINUED)" has 9 letters and goes, while a line
// with 20 or more stays.
void ScriptImporter::DropContinuedLines()
{
    RemoveLinesWhere([](const IMPORT_LINE& l) {
        return (l.text.Find("CONTINUED") >= 0 || l.text.Find("OMITTED") >= 0) && CountLetters(l.text) < 20;
    });
}

namespace {

// A line of page numbers: no "!", "$", "%" or "?", every word at least half digits (or a
// single character), and a last word with a digit that is itself at least half digits or
// follows a blank.
bool IsPageNumberLine(const CString& text)
{
    // "12." and "A 12" are page numbers. "- 12 -" is not, because its last word has no digit;
    // DropRevisionLines removes it for having no letters. Empty text ends with no last word and is
    // refused, so blank lines survive.
    if (text.FindOneOf("!$%?") >= 0)
        return false;
    const char* lastWord = nullptr;
    int lastLength = 0;
    for (int i = 0; i < text.GetLength();) {
        if (text[i] == ' ') {
            i++;
            continue;
        }
        int end = i;
        while (end < text.GetLength() && text[end] != ' ')
            end++;
        const int length = end - i;
        if (length > 1 && !IsAtLeastHalfDigits(text.GetString() + i, length))
            return false;
        lastWord = text.GetString() + i;
        lastLength = length;
        i = end;
    }
    bool digit = false;
    for (int i = 0; i < lastLength; i++)
        digit |= IsDigit(lastWord[i]);
    return digit && (text.Find(' ') >= 0 || IsAtLeastHalfDigits(lastWord, lastLength));
}

} // namespace

void ScriptImporter::DropPageNumberLines()
{
    RemoveLinesWhere([](const IMPORT_LINE& l) { return IsPageNumberLine(l.text); });
}

void ScriptImporter::DropRevisionLines()
{
    RemoveLinesWhere([](const IMPORT_LINE& l) {
        const CString& text = l.text;
        int slashes = 0;
        for (int i = 0; i < text.GetLength(); i++)
            slashes += text[i] == '/';
        // Empty lines are spared because the spacing steps still need them. A line without letters
        // such as "---" goes, while "?" stays, as it may be dialogue.
        return (!text.IsEmpty() && CountLetters(text) == 0 && text.FindOneOf("!%?") < 0) ||
               (slashes == 2 && text.Left(7) == "REVISED") || text.CompareNoCase("THRU") == 0;
    });
}

void ScriptImporter::CollapseBlanks()
{
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l)) {
        // Characters move down within the same string; out cannot overtake i. Runs of up to three
        // blanks stay as they are, longer ones become three.
        std::string& s = l->text.Str();
        size_t out = 0;
        int run = 0;
        for (size_t i = 0; i < s.size(); i++) {
            run = s[i] == ' ' ? run + 1 : 0;
            if (run <= 3)
                s[out++] = s[i];
        }
        s.resize(out);
    }
}

void ScriptImporter::CountSpacing()
{
    m_textLines = 0;
    m_blankRuns = 0;
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l)) {
        // Long lines count as several, at 60 characters each: 130 characters give 130 / 60 + 1 =
        // 3. A run of blanks counts once, and just when text follows it.
        if (!l->text.IsEmpty())
            m_textLines += l->text.GetLength() / 60 + 1;
        else if (IsReal(l->next) && !l->next->text.IsEmpty())
            m_blankRuns++;
    }
}

bool ScriptImporter::RemoveDoubleSpacing()
{
    // 100 text lines with 90 blank runs give 1.1, double spacing; with 40 runs they give 2.5, and
    // the blanks separate paragraphs and must stay. The test for 0 also guards the division.
    if (m_blankRuns == 0 || double(m_textLines) / m_blankRuns > 1.7)
        return false;
    bool removed = false;
    for (IMPORT_LINE* l = FirstLine(); l;) {
        // Dropping a page number can leave two blank records side by side. Removing the second
        // then does not end the run, so m_blankRuns falls only when text stands directly before
        // the last blank.
        if (l->text.IsEmpty() && IsReal(l->next) && !l->next->text.IsEmpty()) {
            // The last blank line of the run goes.
            if (l->blankCount == 1 && IsReal(l->previous) && !l->previous->text.IsEmpty())
                m_blankRuns--;
            m_blankLines--;
            removed = true;
            if (l->blankCount > 1) {
                l->blankCount--;
                l = NextLine(l);
            } else {
                // The next line was checked to be real, so Remove does not return the tail
                // sentinel here and the loop can go on with its result.
                l = Remove(l);
            }
        } else {
            l = NextLine(l);
        }
    }
    return removed;
}

// Moves what the blank lines tell onto the lines after them, then deletes them. It must come after
// the spacing steps, which need the blank records, and before the steps that compare neighbouring
// lines of text.
void ScriptImporter::MarkBlankLineStarts()
{
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l)) {
        if (l->text.IsEmpty() && IsReal(l->next)) {
            l->next->startsParagraph = 1;
            if (!l->next->text.IsEmpty())
                m_paragraphStarts++;
        }
    }
    RemoveEmptyLines();
}

void ScriptImporter::RemoveEmptyLines()
{
    RemoveLinesWhere([](const IMPORT_LINE& l) { return l.text.IsEmpty(); });
}

void ScriptImporter::NormalizeIndents()
{
    // With an empty list the second loop has nothing to shift, so INT_MAX is not used as an
    // indent.
    int least = INT_MAX;
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l))
        least = std::min(least, l->indent);
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l))
        l->indent -= least;
}

void ScriptImporter::MarkParagraphStarts()
{
    const int knownStarts = m_paragraphStarts;
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l))
        if (IsReal(l->previous) && std::abs(l->indent - l->previous->indent) > 2)
            l->startsParagraph = 1;
    // When blank lines already gave a start for every 1.7 text lines or fewer, they are trusted
    // and the guesses below are left out: 100 lines with 80 starts stop here, with 40 they go on.
    if (knownStarts != 0 && double(m_textLines) / knownStarts <= 1.7)
        return;
    for (IMPORT_LINE* l = FirstLine(); l; l = NextLine(l)) {
        const IMPORT_LINE* prev = IsReal(l->previous) ? l->previous : nullptr;
        IMPORT_LINE* next = NextLine(l);
        // A line more than 12 characters shorter than a neighbour probably ended its paragraph:
        // with lengths 58, 20 and 55 the third line becomes a start.
        const int length = l->text.GetLength();
        if (next && ((prev && prev->text.GetLength() > length + 12) || next->text.GetLength() > length + 12))
            next->startsParagraph = 1;
        // A capitals line standing alone between other lines, without a sentence mark, is taken
        // for a heading or a name.
        if (l->IsCapitals() && l->text.FindOneOf(".!?") < 0 && !(prev && prev->IsCapitals()) &&
            !(next && next->IsCapitals()))
            l->startsParagraph = 1;
    }
}

// The order matters: each step relies on the form the earlier ones left. Trimming comes first
// because the number, page and capitals tests look at the first and last characters of the text.
void ScriptImporter::CleanLines()
{
    TrimLeading();
    TrimTrailing();
    // The first call just counts. Ten numbers or fewer may be chance and stay in the text; more
    // show that the script numbers its scenes.
    if (StripSceneNumbers(false) > 10)
        StripSceneNumbers(true);
    // Blanked numbers and asterisks have left new blanks at the ends, so both trims run again to
    // move them into the indent and trailing counts and to renew the parenthesis flags.
    TrimLeading();
    TrimTrailing();
    DropContinuedLines();
    DropPageNumberLines();
    DropRevisionLines();
    CollapseBlanks();
    // Counted after the unwanted lines are gone, so that they do not distort the ratio of text to
    // blank runs.
    CountSpacing();
    // Each pass takes one blank line from each run before text, so wider spacing needs several.
    // With two blanks between all lines, two passes clear them and the third finds no runs and
    // stops.
    for (int i = 0; i < 5 && RemoveDoubleSpacing(); i++) {
    }
    MarkBlankLineStarts();
    NormalizeIndents();
    MarkParagraphStarts();
}
