// The document's report commands: which report the frame previews, and the category a
// report group remembers.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "production/CUnit.h"

#include <algorithm>
#include <iterator>

// Passes report requests to the frame and sounds an error when there is no frame or it refuses.
// Choosing a category stores it for the group and then previews the report under that index.
void CTaviDoc::ShowReport(int group, int index)
{
    IDocFrame* frame = GetFrame();
    if (!frame || !frame->PreviewReport(group, index))
        PlayWaveSound(SOUND_ERROR);
}

void CTaviDoc::ShowBudgetReport(CUnit* unit)
{
    m_curBudgetAcct = nullptr;
    // A negative index is raised to 0, so the first report is asked for.
    ShowReport(9, std::max(0, GetUnitList().IndexOf(unit)));
}

void CTaviDoc::AskReportCategory(int group)
{
    if (group < 0 || group >= int(std::size(m_reportCategories)))
        return;
    IDocFrame* frame = GetFrame();
    const int category = frame ? frame->ChooseReportCategory(m_reportCategories[group]) : -1;
    // No frame or a negative choice keeps the remembered category and previews nothing.
    if (category < 0)
        return;
    m_reportCategories[group] = category;
    ShowReport(group, category);
}

int CTaviDoc::GetReportCategory(int group) const
{
    return group >= 0 && group < int(std::size(m_reportCategories)) ? m_reportCategories[group] : 0;
}
