/*
 * Stores, measures, draws and exports the text and borders of one report table cell. Text is cut
 * to a fixed length both when stored and when fetched from the source element. Measuring fetches
 * the text itself, while drawing and export take it from the caller, who may pass a changed copy.
 * Export picks the first kind that fits: blank, number, date, then label.
 */
#include "reports/CTableCell.h"


#include "common/CAppSettings.h"
#include "common/DrawHelpers.h"
#include "content/CElement.h"
#include "platform/base/Time.h"
#include "platform/gdi/CDC.h"
#include "writers/CBiff5Writer.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char kEllipsis = char(0x85);
constexpr UINT kDrawBits = DT_EXPANDTABS | 0x0800; // tabs expanded, no prefix character

} // namespace

CString CutCellText(const CString& text)
{
    if (text.GetLength() <= CTableCell::MaxTextLength)
        return text;
    // The ellipsis takes the last place: 1025 characters become 1023 plus one, exactly 1024, so
    // cutting a cut text again changes nothing.
    return text.Left(CTableCell::MaxTextLength - 1) + CString(kEllipsis);
}

void CTableCell::SetText(const CString& text, bool scanMacros)
{
    m_text = CutCellText(text);
    // The search runs on the cut text, so a "$$" beyond the cut does not count. The other branch
    // clears the mark a former text may have left.
    if (scanMacros && m_text.Find("$$") >= 0)
        m_flags |= CF_MACROS;
    else
        m_flags &= BYTE(~CF_MACROS);
}

CString CTableCell::GetText() const
{
    if (!m_text.IsEmpty())
        return m_text;
    if (m_source && m_sourceField >= 0)
        return CutCellText(m_source->GetName(m_sourceField));
    return CString();
}

void CTableCell::DrawBorders(CDC* dc, const CRect& rect, int verticalWidth, int horizontalWidth) const
{
    // Each pen below is local to its block, so the former pen goes back before the block ends; a
    // deleted pen must not stay selected.
    CPen* old = dc->GetCurrentPen();
    if (horizontalWidth > 0 && (m_borders & (CB_TOP | CB_BOTTOM))) {
        CPen pen(PS_SOLID, horizontalWidth, m_lineColor);
        dc->SelectObject(&pen);
        if (m_borders & CB_TOP)
            DcDrawLine(dc, rect.left, rect.top, rect.right, rect.top);
        if (m_borders & CB_BOTTOM)
            DcDrawLine(dc, rect.left, rect.bottom, rect.right, rect.bottom);
        if (old)
            dc->SelectObject(old);
    }
    if (verticalWidth > 0 && (m_borders & (CB_LEFT | CB_RIGHT))) {
        CPen pen(PS_SOLID, verticalWidth, m_lineColor);
        dc->SelectObject(&pen);
        if (m_borders & CB_LEFT)
            DcDrawLine(dc, rect.left, rect.top, rect.left, rect.bottom);
        if (m_borders & CB_RIGHT)
            DcDrawLine(dc, rect.right, rect.top, rect.right, rect.bottom);
        if (old)
            dc->SelectObject(old);
    }
    if (m_flags & CF_CROSSED) {
        // Widths 1 and 2 give diagonals 3 wide. With both widths 0 they still show, since GDI
        // draws a pen of width 0 one pixel wide.
        CPen pen(PS_SOLID, verticalWidth + horizontalWidth, m_textColor);
        dc->SelectObject(&pen);
        DcDrawLine(dc, rect.left, rect.top, rect.right, rect.bottom);
        DcDrawLine(dc, rect.left, rect.bottom, rect.right, rect.top);
        if (old)
            dc->SelectObject(old);
    }
}

int CTableCell::MeasureHeight(CDC* dc, const CRect& rect, int hInset, int vInset) const
{
    CString text = GetText();
    if (text.IsEmpty())
        text = "XXX";
    int height;
    if (m_flags & CF_VERTICAL) {
        // GDI measures text as if it ran horizontally, so the length of the run, cx, is the height
        // a vertical text needs.
        height = dc->GetTextExtent(text).cx;
    } else if (m_format & DT_SINGLELINE) {
        TEXTMETRIC tm;
        height = dc->GetTextMetrics(&tm) ? tm.tmHeight : 0;
    } else {
        CRect r = rect;
        // Wrapped text must be measured in the inset width that DrawText leaves it, or the line
        // count could differ.
        r.DeflateRect(hInset, vInset);
        height = DrawTextAligned(dc, text, text.GetLength(), r, UINT(m_format) | kDrawBits | DT_CALCRECT);
    }
    return height + 2 * vInset;
}

// Draws the text passed in: neither m_text nor CF_MACROS is looked at, so macros must be
// substituted before the call.
void CTableCell::DrawText(CDC* dc, const CRect& rect, const CString& source, int hInset, int vInset,
                          COLORREF textColor) const
{
    if (source.IsEmpty())
        return;
    const COLORREF oldColor = dc->SetTextColor(textColor);
    CFont* oldFont = nullptr;
    CFont styled;
    if (m_flags & (CF_BOLD | CF_ITALIC | CF_UNDERLINE)) {
        // Starting from the selected font keeps its escapement, which the vertical branch reads
        // back below. Bold is only added, but italic and underline are set both ways, so a bold
        // cell loses the selected font's italic.
        LOGFONT lf = dc->GetCurrentLogFont();
        if (m_flags & CF_BOLD)
            lf.lfWeight = FW_BOLD;
        lf.lfItalic = (m_flags & CF_ITALIC) ? 1 : 0;
        lf.lfUnderline = (m_flags & CF_UNDERLINE) ? 1 : 0;
        lf.lfCharSet = DEFAULT_CHARSET;
        if (styled.CreateFontIndirect(lf))
            oldFont = dc->SelectObject(&styled);
    }

    if (m_flags & CF_VERTICAL) {
        // Leading blanks move the text inward along its line instead of being drawn.
        int blanks = 0;
        while (blanks < source.GetLength() && source[blanks] == ' ')
            ++blanks;
        const CString text = source.Mid(blanks);
        CRect r = rect;
        r.DeflateRect(hInset, vInset);
        // Escapement counts tenths of a degree, so 900 is text running upward; any other value is
        // placed as running downward.
        const bool up = dc->GetCurrentLogFont().lfEscapement == 900;
        const CSize extent = dc->GetTextExtent(text);
        const int indent = blanks * dc->GetTextExtent(" ", 1).cx;
        const int middle = (r.top + r.bottom) / 2;
        int y;
        // y is where the run starts. With middle 100 and a run of 40, upward text starts at 120
        // and ends at 80, downward text the reverse. Only the last case, neither centred nor
        // right-aligned, uses the indent.
        if (m_format & DT_CENTER)
            y = up ? middle + extent.cx / 2 : middle - extent.cx / 2;
        else if (m_format & DT_RIGHT)
            y = up ? r.top + extent.cx : r.bottom - extent.cx;
        else
            y = up ? r.bottom - indent : r.top + indent;
        // The side the glyphs stand on (their bottom) faces right when the text runs up.
        int x;
        if (m_format & DT_VCENTER)
            x = (r.left + r.right) / 2 + (up ? extent.cy / 2 : -extent.cy / 2);
        else
            x = up ? r.right : r.left;
        const UINT oldAlign = dc->SetTextAlign(TA_LEFT | TA_BOTTOM);
        int widths[256] = {};
        GetCharWidthsChecked(dc, widths, 0, 255);
        std::vector<int> dx(static_cast<size_t>(text.GetLength()));
        // The BYTE cast keeps the index within 0 to 255: as a signed char, the ellipsis 0x85 would
        // be -123.
        for (int i = 0; i < text.GetLength(); ++i)
            dx[size_t(i)] = widths[BYTE(text[i])];
        dc->ExtTextOut(x, y, 0, nullptr, text, dx.data());
        dc->SetTextAlign(oldAlign);
    } else {
        CRect r = rect;
        const UINT format = UINT(m_format);
        // Wrapped text needs room on both sides. Other text is only pushed away from the edge it
        // is aligned to, so centred text is not shifted.
        if (format & DT_WORDBREAK) {
            r.DeflateRect(hInset, vInset);
        } else {
            if (format & DT_RIGHT)
                r.right -= hInset;
            else if (!(format & DT_CENTER))
                r.left += hInset;
            if (format & DT_BOTTOM)
                r.bottom -= vInset;
            else if (!(format & DT_VCENTER))
                r.top += vInset;
        }
        const char symbol = g_Settings.CrncySymb;
        // With "$" as the symbol, "$125.00" is split: "$" goes to the left edge, "125.00" to the
        // right. source[0] exists because empty text has already returned.
        if ((format & DT_RIGHT) && symbol && symbol != ' ' && source[0] == symbol) {
            CRect left = r;
            left.left = rect.left + hInset;
            DrawTextAligned(dc, &symbol, 1, left, (format & ~UINT(DT_RIGHT | DT_CENTER)) | kDrawBits);
            CRect rest = r;
            rest.right -= hInset;
            const CString amount = source.Mid(1);
            DrawTextAligned(dc, amount, amount.GetLength(), rest, format | kDrawBits);
        } else {
            DrawTextAligned(dc, source, source.GetLength(), r, format | kDrawBits);
        }
    }

    if (oldFont)
        dc->SelectObject(oldFont);
    dc->SetTextColor(oldColor);
}

// ---- export

namespace {

// A date in month/day/year form at the start of a text (the form "%x" writes), with a
// year of two digits read in 1930-2029 and a missing year the current one; invalid
// when the text is no such date.
COleDateTime ParseSheetDate(const CString& text, int length)
{
    // -1 marks a missing part, so a typed year of 0 stays distinct and becomes 2000.
    int parts[3] = {-1, -1, -1};
    int count = 0;
    for (int i = 0; i < length && count < 3; ++count) {
        if (!std::isdigit(BYTE(text[i])))
            break;
        int value = 0;
        for (; i < length && std::isdigit(BYTE(text[i])) && value < 10000; ++i)
            value = value * 10 + (text[i] - '0');
        parts[count] = value;
        if (i < length && text[i] == '/')
            ++i;
    }
    COleDateTime date;
    date.SetStatus(COleDateTime::invalid);
    if (count < 2)
        return date;
    int year = parts[2] < 0 ? COleDateTime::GetCurrentTime().GetYear() : parts[2];
    if (year < 100)
        year += year < 30 ? 2000 : 1900;
    // The parts are month, day, year: "12/31/99" gives 1999, 12, 31, while "25/12/99" has no valid
    // month and leaves the date invalid.
    date.SetDate(year, parts[0], parts[1]);
    return date;
}

} // namespace

void CTableCell::WriteToSpreadsheet(CBiff5Writer& writer, const CString& text, int sheetColumn) const
{
    BIFF5_CELL_FORMAT format;
    format.font = WORD(std::clamp(m_font, 0, 3));
    format.horizontal = (m_format & DT_CENTER) ? 2 : (m_format & DT_RIGHT) ? 3 : 1;
    format.vertical = (m_format & DT_BOTTOM) ? 2 : (m_format & DT_VCENTER) ? 1 : 0;
    format.format = 49; // text
    if (text.IsEmpty()) {
        writer.WriteLabel(sheetColumn, nullptr, &format);
        return;
    }
    const int length = text.GetLength();
    int dots = 0, slashes = 0;
    bool digitsOnly = true;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        dots += c == '.';
        slashes += c == '/';
        // A sign or a comma rules out the number case, so "-5" and "1,250" end up as labels.
        digitsOnly = digitsOnly && (std::isdigit(BYTE(c)) || c == '.');
    }
    if (digitsOnly && dots <= 1 && slashes == 0) {
        if (dots == 1) {
            format.format = 2;
            writer.WriteNumber(sheetColumn, std::atof(text), &format);
        } else {
            format.format = 1;
            writer.WriteInteger(sheetColumn, std::atoll(text), &format);
        }
        return;
    }
    // A leading run of digits, "." and "/" (up to a second "." or a fourth "/") with one
    // to three "/" may be a date.
    int scan = 0, scanDots = 0, scanSlashes = 0;
    for (; scan < length; ++scan) {
        const char c = text[scan];
        if (!(std::isdigit(BYTE(c)) || c == '.' || c == '/'))
            break;
        if (c == '.' && ++scanDots > 1)
            break;
        if (c == '/' && ++scanSlashes > 3)
            break;
    }
    // A fourth "/" is counted before the loop breaks, so "1/2/3/4/5" has 4 here and stays a label.
    if (scanSlashes >= 1 && scanSlashes <= 3) {
        const COleDateTime date = ParseSheetDate(text, scan);
        if (date.GetStatus() == COleDateTime::valid) {
            format.format = 14;
            writer.WriteNumberFrom(sheetColumn, &date.m_dt, &format);
            return;
        }
    }
    format.wrap = (m_format & DT_WORDBREAK) ? 1 : 0;
    writer.WriteLabel(sheetColumn, text, &format);
}
