// Scene and sequence cards: a grid of cards per page, each with the heading's name, its
// steps and its notes.
#include "reports/CReport.h"

#include "common/CAppSettings.h"
#include "content/CMappedElement.h"
#include "document/CTaviDoc.h"
#include "platform/gdi/CDC.h"
#include "story/CStep.h"
#include "story/CThread.h"

#include <algorithm>

namespace {

// Lays cards out as tables, one table per page, where each card takes four columns and a fixed
// number of rows. BuildCards works out that grid, collects the outline nodes of the wanted type
// and writes each card's title. It passes the rows left under the title to AddCardContents, which
// adds steps first and then notes, and returns true when something did not fit.
constexpr char kBullet = char(0x95);
const char* const kCardOverflow = "One or more cards overflowed.  Try using a smaller font, or excluding steps.";

double CardMargin()
{
    const double m = g_Settings.CardMrg;
    return m >= 0.1 && m <= 0.5 ? m : 0.125;
}

} // namespace

void CReport::BuildCards(CDC* dc, int columns, int rows, int detailType)
{
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    const int cardWidth = m_pageWidth / columns;
    const int cardHeight = m_pageHeight / rows;
    int margin = int(dc->GetDeviceCaps(LOGPIXELSY) * CardMargin());
    int line = std::max(1, m_xHeight[0] + m_xHeight[0] / 3);
    // A card too small for its margins and one line still gets that line for its title,
    // and the build says that cards overflowed: the margins give way first, then the
    // line itself, so that the line count is never 0 or negative and the cards stay on
    // their page.
    const int room = (cardHeight - 2 * margin) / line;
    const int lines = std::max(1, room);
    if (room < 1) {
        // For a card 50 high with margins of 20 and a line of 20, room is 10 / 20 = 0: the line
        // stays 20 and the margin shrinks to (50 - 20) / 2 = 15.
        m_cardOverflow = true;
        line = std::clamp(cardHeight, 1, line);
        margin = std::max(0, (cardHeight - line) / 2);
    }

    std::vector<const ELEMENT_NODE*> details;
    CElementList& outline = m_doc->GetScriptOrderList();
    for (const ELEMENT_NODE* n = outline.GetNextNode(); n; n = outline.GetNextNode(n))
        if (n->element->GetType() == detailType)
            details.push_back(n);
    const int perPage = columns * rows;
    // Rounds up, so 13 cards at 6 per page make 18 / 6 = 3 pages. With no cards there is still one
    // page.
    const int pages = std::max(1, (int(details.size()) + perPage - 1) / perPage);
    CreateTables(pages, dc);

    const int cardRows = lines + 2;
    const int textWidth = cardWidth - 2 * (X(1) + margin);
    const int lastHeight = std::max(0, cardHeight - margin - lines * line);
    for (int p = 0; p < pages; ++p) {
        CTable& table = GetTable(p);
        table.AllocateCells(rows * cardRows, 4 * columns);
        table.SetAllFormat(32784);
        table.SetPageBreak(nullptr);
        table.SetNumberedTitle(p + 1, pages);
        for (int c = 0; c < columns; ++c) {
            table.SetColumnWidth(4 * c, margin);
            table.SetColumnWidth(4 * c + 1, X(2));
            table.SetColumnWidth(4 * c + 2, textWidth);
            table.SetColumnWidth(4 * c + 3, margin);
        }
        for (int r = 0; r < rows; ++r) {
            const int top = r * cardRows;
            table.SetRowHeight(top, margin);
            for (int i = 1; i <= lines; ++i)
                table.SetRowHeight(top + i, line);
            table.SetRowHeight(top + cardRows - 1, lastHeight);
            for (int c = 0; c < 4 * columns; ++c) {
                table.AddCellBorders(top, c, CB_TOP);
                table.AddCellBorders(top + cardRows - 1, c, CB_BOTTOM);
            }
            for (int i = 0; i < cardRows; ++i)
                for (int c = 0; c < columns; ++c) {
                    table.AddCellBorders(top + i, 4 * c, CB_LEFT);
                    table.AddCellBorders(top + i, 4 * c + 3, CB_RIGHT);
                }
        }
        for (int slot = 0; slot < perPage; ++slot) {
            const size_t index = size_t(p * perPage + slot);
            if (index >= details.size())
                break;
            const ELEMENT_NODE* node = details[index];
            const int top = (slot / columns) * cardRows;
            const int column = 4 * (slot % columns) + 2;
            CString title = node->element->GetName();
            if (g_Settings.CardPgNums && !m_doc->IsTrackingMode() && node->element->HasFlag(ELF_MAPPED))
                title += " (Pg " +
                         m_doc->GetPrint().GetPageNumberText(static_cast<CMappedElement*>(node->element)->GetParagraph(), 0) +
                         ")";
            table.SetCellText(top + 1, column, title, false);
            table.SetCellFlags(top + 1, column, CF_BOLD);
            const int measured = table.MeasureCell(dc, top + 1, column);
            // Rounded up to whole lines and limited to 3; a card with more than one line keeps at
            // least one of them free below the title. A title measured at 45 with a line of 20
            // takes 64 / 20 = 3 rows.
            const int titleLines = std::clamp((measured + line - 1) / line, 1, std::clamp(lines - 1, 1, 3));
            if (titleLines > 1)
                table.MergeCells(top + 1, column, titleLines, 1);
            // Rows below the title, counting the bottom row: 24 rows less the margin row and 2
            // title rows leave 21. A bottom row lower than one line cannot hold text, so it is
            // taken off again.
            int left = cardRows - titleLines - 1;
            if (lastHeight < line)
                --left;
            if (AddCardContents(dc, table, top + 1 + titleLines, column - 1, left, node))
                m_cardOverflow = true;
        }
        if (!g_Settings.CardDiv)
            table.SetAllBorders(0);
    }
    if (m_cardOverflow)
        m_notice = kCardOverflow;
}

// Here at is the next free row and end the first row past the card's share. The bullet or colour
// box goes in column, the step's text in the column after it. With no rows given, any step or note
// due on the card counts as overflow.
bool CReport::AddCardContents(CDC* dc, CTable& table, int firstRow, int column, int rows, const ELEMENT_NODE* detail)
{
    bool overflow = false;
    int at = firstRow;
    const int end = firstRow + std::max(rows, 0);
    const int line = table.GetRowHeight(std::min(firstRow, table.GetRows() - 1));
    // GetDeviceCaps returns -1 for NUMCOLORS on devices with more than 8 bits per pixel. As a UINT
    // that is a very large number, so such devices pass the test.
    const bool boxes = g_Settings.CardColors && UINT(dc->GetDeviceCaps(NUMCOLORS)) >= 32;
    if (g_Settings.CardSteps) {
        const int level = detail->element->GetLevel();
        CElementList& outline = m_doc->GetScriptOrderList();
        for (const ELEMENT_NODE* n = outline.GetNextNode(detail); n; n = outline.GetNextNode(n)) {
            const BYTE type = n->element->GetType();
            // Only a heading of the same or a higher level ends the card. Lower headings are
            // passed over, and the steps under them are still listed.
            if (type >= ET_SCENE_DETAIL && type <= ET_ACT_DETAIL && n->element->GetLevel() >= level)
                break;
            if (type != ET_STEP)
                continue;
            if (at >= end) {
                overflow = true;
                break;
            }
            auto* step = static_cast<CStep*>(n->element);
            if (boxes) {
                table.SetCellBorders(at, column, CB_ALL);
                table.SetCellFormat(at, column, 37);
                if (step->GetThread())
                    table.SetCellSource(at, column, step->GetThread(), -1);
            } else {
                table.SetCellText(at, column, CString(kBullet));
                table.SetCellFormat(at, column, 38);
            }
            table.SetCellText(at, column + 1, step->GetName(), false);
            const int measured = table.MeasureCell(dc, at, column + 1);
            const int lines = std::clamp((measured + line - 1) / std::max(1, line), 1, std::min(3, end - at));
            if (lines > 1)
                table.MergeCells(at, column + 1, lines, 1);
            if (at + lines >= table.GetRows())
                table.AddCellBorders(at, column + 1, CB_BOTTOM);
            at += lines;
        }
    }
    if (g_Settings.CardNotes) {
        const CString notes = detail->element->GetName(1);
        if (!notes.IsEmpty()) {
            if (at >= end)
                return true;
            table.MergeCells(at, column, end - at, 2);
            table.SetCellText(at, column, notes, false);
            table.SetCellFlags(at, column, CF_ITALIC);
            CRect block = table.GetCellRect(at, column);
            const int needed = table.MeasureCell(dc, at, column);
            // Up to half a line of excess is accepted: with a line of 20 and a block 100 high,
            // notes needing 110 pass and notes needing 111 count as overflow.
            if (block.Height() < needed - line / 2)
                overflow = true;
        }
    }
    return overflow;
}
