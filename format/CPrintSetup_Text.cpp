// Text output of the format: runs of paragraph text drawn with the layout's own widths,
// on a device or into the text page of print to file.
#include "format/CPrintSetup.h"

#include "common/DrawHelpers.h"
#include "platform/base/CharClass.h"
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <new>

namespace {

// Codes that stand inside the text itself. The six style codes fill 1 to 6 without a gap, which
// the range test in IsCode relies on.
enum : char {
    CODE_UNDERLINE_ON = 1,
    CODE_BOLD_ON = 2,
    CODE_ITALIC_ON = 3,
    CODE_UNDERLINE_OFF = 4,
    CODE_BOLD_OFF = 5,
    CODE_ITALIC_OFF = 6,
    CODE_LINE_BREAK = 30,
};

constexpr int kStyleBits = TF_BOLD | TF_UNDERLINE | TF_ITALIC;
constexpr int kLongestRun = 1020;

bool IsCode(char ch) { return (ch >= CODE_UNDERLINE_ON && ch <= CODE_ITALIC_OFF) || ch == CODE_LINE_BREAK; }

void ApplyCode(char ch, int& attributes)
{
    switch (ch) {
    case CODE_UNDERLINE_ON: attributes |= TF_UNDERLINE; break;
    case CODE_BOLD_ON: attributes |= TF_BOLD; break;
    case CODE_ITALIC_ON: attributes |= TF_ITALIC; break;
    case CODE_UNDERLINE_OFF: attributes &= ~TF_UNDERLINE; break;
    case CODE_BOLD_OFF: attributes &= ~TF_BOLD; break;
    case CODE_ITALIC_OFF: attributes &= ~TF_ITALIC; break;
    default: break;
    }
}

} // namespace

// Splits the range at codes and brackets, draws each piece with DrawPlainRun and moves x on by its
// width; the answer is the x after the last piece. A style still on at the end stays in attributes
// for the caller's next run. In dialogue "ab(c)d" is drawn as "ab", "(c)" and "d", the middle one
// in the FMT_PAREN slot.
int CPrintSetup::DrawFormattedRun(CDC* dc, int x, int y, const CString& text, int start, int end, int slot,
                                  int& attributes)
{
    end = std::min(end, text.GetLength());
    const bool dialogue = slot == FMT_DIALOGUE;
    int current = slot;
    int i = std::max(start, 0);
    while (i < end) {
        const char ch = text[i];
        if (IsCode(ch)) {
            ApplyCode(ch, attributes);
            i++;
            continue;
        }
        // A run of printable characters; in dialogue "(" opens and ")" closes a part
        // drawn as a parenthetical.
        if (dialogue && ch == '(' && current == FMT_DIALOGUE)
            current = FMT_PAREN;
        int runEnd = i;
        // The first character always joins the run: it is no code, and a "(" has already switched
        // current to FMT_PAREN. So runEnd passes i, the outer loop moves on, and text[runEnd - 1]
        // below exists.
        while (runEnd < end && !IsCode(text[runEnd]) && runEnd - i < kLongestRun) {
            const char c = text[runEnd];
            if (dialogue && current == FMT_DIALOGUE && c == '(')
                break;
            runEnd++;
            if (dialogue && current == FMT_PAREN && c == ')')
                break;
        }
        x += DrawPlainRun(dc, x, y, text.GetString() + i, runEnd - i, current, attributes);
        if (dialogue && current == FMT_PAREN && text[runEnd - 1] == ')')
            current = FMT_DIALOGUE;
        i = runEnd;
    }
    return x;
}

int CPrintSetup::DrawPlainRun(CDC* dc, int x, int y, const char* chars, int count, int slot, int attributes)
{
    if (count <= 0)
        return 0;
    const PARA_FORMAT& format = m_types[slot];
    // The slot's own styles are added to those set in the text, so an "off" code can't remove a
    // style the slot sets.
    const int codes = (format.flags & kStyleBits) | (attributes & kStyleBits);
    const int* widths = GetWidthTable(codes);
    char shown[kLongestRun];
    int dx[kLongestRun];
    int width = 0;
    // The arrays above hold kLongestRun entries; DrawFormattedRun already cuts its runs to that
    // length.
    count = std::min(count, kLongestRun);
    for (int i = 0; i < count; i++) {
        shown[i] = (format.flags & TF_CAPS) ? CharToUpper(chars[i]) : chars[i];
        // The width is that of the capital actually shown. BYTE keeps characters above 127 from
        // giving a negative index where char is signed.
        dx[i] = widths[BYTE(shown[i])];
        width += dx[i];
    }

    if (!dc) {
        WriteTextPage(x, y, shown, count, codes);
        return width;
    }
    // Underline is a line of its own where the device draws lines, so that it spans the
    // explicit advances exactly.
    const bool lineUnderline = (codes & TF_UNDERLINE) && m_canDrawLines;
    // The underline bit is taken out when a line is drawn below, or the text would be underlined
    // twice.
    m_font.SelectStyle(dc, lineUnderline ? codes & ~TF_UNDERLINE : codes, 0);
    if (dc->GetDeviceCaps(BITSPIXEL) * dc->GetDeviceCaps(PLANES) == 1)
        dc->SetTextColor(RGB(0, 0, 0));
    dc->ExtTextOut(x, y, 0, nullptr, shown, UINT(count), dx);
    if (lineUnderline) {
        CPen pen(PS_SOLID, m_underlinePen, dc->GetTextColor());
        CPen* old = dc->SelectObject(&pen);
        const CPoint at = dc->GetCurrentPosition();
        // Through the shared helper, which a PDF device context answers with its own line.
        DcDrawLine(dc, x, y + m_underlineOffset, x + width, y + m_underlineOffset);
        dc->MoveTo(at);
        // The old pen must be selected again before pen is destroyed at the end of this block.
        dc->SelectObject(old);
    }
    return width;
}

void CPrintSetup::DrawAligned(CDC* dc, int x, int y, const CString& text, int style, int alignment)
{
    PARA_FORMAT& action = m_types[FMT_ACTION];
    const int flags = action.flags;
    // With the slot's own flags at 0, style alone decides the look and no capitals are forced. The
    // flags are put back after drawing.
    action.flags = 0;
    const int width = MeasureRun(text, 0, style);
    // For 2, x is the right edge; for 3, the middle. With a width of 200, x = 1000 becomes 800 or
    // 900. Right-aligned text too long for its place starts at m_offsetX.
    if (alignment == 2)
        x = std::max(x - width, m_offsetX);
    else if (alignment == 3)
        x -= width / 2;
    int attributes = style & kStyleBits;
    DrawFormattedRun(dc, x, y, text, 0, text.GetLength(), FMT_ACTION, attributes);
    action.flags = flags;
}

bool CPrintSetup::AllocateTextPage(int rows)
{
    FreeTextPage();
    if (rows <= 0)
        return false;
    try {
        m_textPage.resize(size_t(rows));
    } catch (const std::bad_alloc&) {
        m_textPage.clear();
        return false;
    }
    // New rows hold zero bytes, so they are filled with blanks, whose widths WriteTextPage adds up
    // to find a column.
    ClearTextPage();
    return true;
}

void CPrintSetup::ClearTextPage()
{
    for (auto& row : m_textPage)
        row.fill(' ');
}

void CPrintSetup::FreeTextPage()
{
    m_textPage.clear();
    m_textPage.shrink_to_fit();
}

CString CPrintSetup::GetTextPageRow(int row) const
{
    if (row < 0 || row >= GetTextPageRows())
        return CString();
    return CString(m_textPage[size_t(row)].data(), TextPageColumns);
}

void CPrintSetup::WriteTextPage(int x, int y, const char* chars, int count, int codes)
{
    if (m_textPage.empty())
        return;
    const int lineHeight = std::max(m_lineHeight, 1);
    // y falls going down the page: with m_fileTopRow 0 and a line height of 240, y = -480 gives
    // row 2. Positions above or below the page land in its first or last row.
    const int row = std::clamp((m_fileTopRow - y) / lineHeight, 0, GetTextPageRows() - 1);
    std::array<char, TextPageColumns>& r = m_textPage[size_t(row)];

    // The column is where the widths of what the row already holds reach x.
    const int target = x - m_textStart;
    const int* plain = GetWidthTable(0);
    const int* bold = GetWidthTable(TF_BOLD);
    const int* widths = plain;
    int column = 0;
    // Codes take a column but no width. If all widths are 10 and the row holds three codes, "AB",
    // three codes and blanks, a target of 50 is reached after A, B and three blanks, at column 11.
    for (int sum = 0; column < TextPageColumns && sum < target; column++) {
        const char c = r[size_t(column)];
        if (c == CODE_BOLD_ON)
            widths = bold;
        else if (c == CODE_BOLD_OFF)
            widths = plain;
        else if (!IsCode(c))
            sum += widths[BYTE(c)];
    }

    // Codes are inserted (the rest of the row moves right, its end falls off);
    // characters overwrite. Nothing is written past the last column.
    auto insert = [&](char code) {
        if (column >= TextPageColumns)
            return;
        std::move_backward(r.begin() + column, r.end() - 1, r.end());
        r[size_t(column++)] = code;
    };
    // All three styles are stated before the text and switched off after it, so what stands
    // further right does not take on this piece's styles.
    insert((codes & TF_BOLD) ? CODE_BOLD_ON : CODE_BOLD_OFF);
    insert((codes & TF_UNDERLINE) ? CODE_UNDERLINE_ON : CODE_UNDERLINE_OFF);
    insert((codes & TF_ITALIC) ? CODE_ITALIC_ON : CODE_ITALIC_OFF);
    for (int i = 0; i < count && column < TextPageColumns; i++)
        r[size_t(column++)] = chars[i];
    insert(CODE_BOLD_OFF);
    insert(CODE_UNDERLINE_OFF);
    insert(CODE_ITALIC_OFF);
}
