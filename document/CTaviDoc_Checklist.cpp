// The structure checklist: sixteen item texts of the document, each one mark bit on every
// scene, sequence and act detail.
#include "document/CTaviDoc.h"

#include "common/CWinAppEx.h"
#include "production/CBreakdownPage.h"

#include <utility>

namespace {

const char* const kDefaultChecklist[] = {
    "Begins with an action that's underway",
    "Clarifies the context",
    "Demonstrates character",
    "Expresses theme",
    "Surprises expectation",
    "Raises the stakes",
    "Ends by opening an issue or creating an expectation",
};
constexpr int kDefaultCount = int(sizeof kDefaultChecklist / sizeof kDefaultChecklist[0]);
// What the settings answer for an item the user never customised.
constexpr const char* kAbsent = "%xx%";

template <typename F>
void ForEachDetail(CElementList& list, F f)
{
    for (CElement* e : list)
        if (e->GetType() >= ET_SCENE_DETAIL && e->GetType() <= ET_ACT_DETAIL)
            f(*static_cast<CDetail*>(e));
}

} // namespace

void CTaviDoc::SetDefaultChecklist()
{
    for (int i = 0; i < ChecklistItemCount; i++) {
        const CString text = i < kDefaultCount ? CString(kDefaultChecklist[i]) : CString();
        int j = i;
        while (j < ChecklistItemCount && m_checklistItems[j] != text)
            j++;
        if (i < kDefaultCount && j < ChecklistItemCount) {
            // The text stands at a later slot: the two slots change places, marks included.
            if (j != i) {
                ForEachDetail(m_outlineElements, [&](CDetail& d) {
                    const bool a = d.TestFlag(i), b = d.TestFlag(j);
                    d.SetFlag(i, b);
                    d.SetFlag(j, a);
                });
                std::swap(m_checklistItems[i], m_checklistItems[j]);
            }
            continue;
        }
        ForEachDetail(m_outlineElements, [&](CDetail& d) { d.SetFlag(i, false); });
        m_checklistItems[i] = text;
    }
}

void CTaviDoc::InitChecklist()
{
    SetDefaultChecklist();
    CWinAppEx* app = GetWinAppEx();
    if (!app)
        return;
    for (int i = 0; i < ChecklistItemCount; i++) {
        CString value = app->GetSettingString(CString::Formatted("StructChkList%d", i), kAbsent);
        if (value == kAbsent)
            continue;
        value.Trim();
        m_checklistItems[i] = value.CompareNoCase("null") == 0 ? CString() : value;
    }
}
