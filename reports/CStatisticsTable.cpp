/*
 * Gathers the figures behind two statistics dialogs and puts them in order. CharacterStatistics
 * and SetStatistics go through the document's resource list, walk the paragraphs once for each
 * matching resource and return a table with its rows in list order. Each row carries display texts
 * and numeric keys under the same column index, so Sort can compare exact values while the texts
 * stay rounded.
 */
#include "reports/CStatisticsTable.h"

#include "content/CParagraph.h"
#include "content/ElementAttributes.h"
#include "document/CTaviDoc.h"
#include "platform/base/MulDiv.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"

#include <algorithm>
#include <cstring>

void CStatisticsTable::Sort(int column)
{
    m_sortColumn = column;
    std::stable_sort(rows.begin(), rows.end(), [column](const ROW& a, const ROW& b) {
        if (column == 0)
            return a.number < b.number;
        if (column >= 2) {
            const long long ka = a.keys[column], kb = b.keys[column];
            if (ka != kb) {
                // The keys differ, so at most one of them is NoFigure; a goes first exactly when b
                // is the one without a figure.
                if (ka == NoFigure || kb == NoFigure)
                    return kb == NoFigure;
                return ka > kb;
            }
        }
        return std::strcmp(a.name.GetString(), b.name.GetString()) < 0;
    });
}

namespace {

CString Ratio(int a, int b) { return b ? CString::Formatted("%.1f", double(a) / b) : CString("-"); }
// Scaled by 10000 so that ratios which read alike still sort apart: 10 / 3 and 33 / 10 both show
// "3.3", but their keys are 33333 and 33000.
long long RatioKey(int a, int b) { return b ? MulDiv(10000, a, b) : static_cast<long long>(CStatisticsTable::NoFigure); }

} // namespace

CStatisticsTable CharacterStatistics(CTaviDoc& doc)
{
    CStatisticsTable table;
    table.columns = {{"#", 1, true},     {"Name", 5, false},      {"Words", 2, true}, {"Scenes", 2, true},
                     {"Lines", 2, true}, {"Words/Scn", 3, true}, {"Words/Line", 3, true}};
    int number = 0;
    for (CElement* e : doc.GetResourceList()) {
        if (e->GetType() != ET_CHARACTER)
            continue;
        auto* c = static_cast<CCharacterResource*>(e);
        int words = 0, lines = 0;
        bool speaking = false;
        for (const CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext()) {
            if (p->GetType() == PT_CUE) {
                // Each cue decides afresh whether the dialogue after it belongs to this character.
                speaking = c->MatchesCue(p->GetCueName());
                lines += speaking;
            } else if (p->GetType() == PT_DIALOGUE) {
                if (speaking) {
                    TEXT_STATISTICS st;
                    p->GetTextStatistics(st);
                    words += st.wordsOutside;
                }
            } else {
                // Any other paragraph type ends the speech; dialogue after it is not counted until
                // a matching cue comes.
                speaking = false;
            }
        }
        // One reference is not counted as a scene: 4 references give 3 scenes, and 0 references
        // give 0 rather than -1.
        const int scenes = std::max(0, int(c->GetListRefs()) - 1);
        CStatisticsTable::ROW row;
        row.number = ++number;
        row.name = c->GetName().Left(127);
        row.texts = {CString::Formatted("%d", number), row.name, CString::Formatted("%d", words),
                     CString::Formatted("%d", scenes), CString::Formatted("%d", lines), Ratio(words, scenes),
                     Ratio(words, lines)};
        // The 0 fills the Name slot to keep key and column indexes equal; Sort compares names by
        // their text.
        row.keys = {number, 0, words, scenes, lines, RatioKey(words, scenes), RatioKey(words, lines)};
        table.rows.push_back(row);
    }
    return table;
}

CStatisticsTable SetStatistics(CTaviDoc& doc)
{
    CStatisticsTable table;
    table.columns = {{"#", 1, false}, {"Name", 10, false}, {"Scenes", 2, true}, {"Time", 2, true}, {"Words", 2, true}};
    int number = 0;
    for (CElement* e : doc.GetResourceList()) {
        if (e->GetType() != ET_SET)
            continue;
        long long time = 0;
        int words = 0;
        for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext()) {
            const CBreakdownPage* page = p->GetType() == PT_SCENE ? doc.GetBreakdownPage(p) : nullptr;
            if (!page || !page->HasResource(static_cast<CResource*>(e)))
                continue;
            time += doc.GetSectionDuration(p);
            words += p->GetSectionWordCount();
        }
        const int scenes = std::max(0, int(e->GetListRefs()) - 1);
        CStatisticsTable::ROW row;
        row.number = ++number;
        row.name = e->GetName();
        row.texts = {CString::Formatted("%d", number), row.name, CString::Formatted("%d", scenes),
                     CString::Formatted("%.1f mins", time / 60000.0), CString::Formatted("%d", words)};
        // The time key stays in milliseconds, so 90000 and 91000 sort apart although both show
        // "1.5 mins".
        row.keys = {number, 0, scenes, time, words};
        table.rows.push_back(row);
    }
    return table;
}
