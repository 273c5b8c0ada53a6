// Services of the document that views, dialogs and reports call: element lookups by the
// outline and chronological lists, tool-tip texts, cue counts, the numbered paragraph
// around the caret, the menu text of the header insertion, the settings the document
// keeps for new scripts, and the status text of the focused view.
#include "document/CTaviDoc.h"

#include "common/CWinAppEx.h"
#include "common/Diagnostics.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CResource.h"
#include "production/ResourceCategories.h"
#include "story/CThread.h"
#include "story/CStep.h"

#include <set>

namespace {

// The list node of an element, and the steps that directly follow it.
template <class Visit> void ForStepsAfter(const CElementList& list, const CElement* element, Visit visit)
{
    // A null element, or one without a node in the list, leaves node null, so visit isn't called
    // at all.
    const ELEMENT_NODE* node = element ? list.FindNode(element) : nullptr;
    // The walk ends at the first element that isn't a step. A step therefore counts for the
    // nearest element before it of another type. The static_cast relies on that type test.
    for (node = node ? list.GetNextNode(node) : nullptr; node && node->element->GetType() == ET_STEP;
         node = list.GetNextNode(node))
        visit(static_cast<CStep*>(node->element));
}

} // namespace

// ---- elements

CString CTaviDoc::GetElementTip(const CElement* element)
{
    if (!element)
        return CString();
    CString tail;
    // The timing lines come from the element passed in and are collected before e may change to a
    // breakdown page below. They go into tail because they have to end up under the description
    // and notes.
    if (element->HasFlag(ELF_OUTLINE_MARK))
        if (const auto* mapped = dynamic_cast<const CMappedElement*>(element); mapped && mapped->GetParagraph()) {
            // Has to come before FormatTiming and FormatSectionMinutes, so that both texts are
            // read after the calculation.
            TimingCalc(false);
            const CString begins = mapped->GetParagraph()->FormatTiming(false, false);
            if (!begins.IsEmpty())
                tail += "\r\nBegins: " + begins;
            tail += "\r\nLength: " + FormatSectionMinutes(mapped->GetParagraph()) + " mins";
        }
    // A scene is described by its breakdown page.
    const CElement* e = element;
    // Past this point e may be the page while element is still the scene. A scene without a page
    // keeps its own type, matches no case below and is left without a description.
    if (e->GetType() == ET_SCENE_DETAIL)
        if (const CBreakdownPage* page = GetBreakdownPage(static_cast<const CMappedElement*>(e)->GetParagraph()))
            e = page;
    CString description, notes;
    switch (e->GetType()) {
    case ET_SEQUENCE_DETAIL:
        description = e->GetName(1);
        if (description.IsEmpty())
            description = "[no sequence notes]";
        break;
    case ET_ACT_DETAIL:
        description = e->GetName(1);
        if (description.IsEmpty())
            description = "[no act notes]";
        break;
    case ET_BREAKDOWN_PAGE:
        description = GetPageSynopsis(static_cast<const CBreakdownPage*>(e));
        if (description.IsEmpty())
            description = "[no steps]";
        notes = e->GetName(PF_NOTES);
        break;
    case ET_THREAD:
        description = e->GetName(EF_THREAD_TYPE);
        break;
    case ET_RESOURCE:
    case ET_LOCATION:
    case ET_SET:
    case ET_CHARACTER:
        description = e->GetName(RF_DESCRIPTION);
        notes = e->GetName(RF_NOTES);
        break;
    default:
        break;
    }
    // Sequences, acts and pages already have their own placeholder, so this one serves threads,
    // resources and the types of the default case. Steps and scenes without a page are left out:
    // their tip is the timing tail alone, or empty.
    if (description.IsEmpty() && e->GetType() != ET_STEP && e->GetType() != ET_SCENE_DETAIL)
        description = "[no description]";
    CString tip = description;
    // The types that fill notes have at least a placeholder as description by now, so the line
    // break here has text before it.
    if (!notes.IsEmpty())
        tip += "\r\n" + notes;
    return tip + tail;
}

int CTaviDoc::CountCharacterCues(const CElement* character) const
{
    // The dynamic_cast yields null for a null pointer as well as for an element that is no
    // character; both count as 0 cues.
    const auto* cast = dynamic_cast<const CCharacterResource*>(character);
    if (!cast)
        return 0;
    int count = 0;
    // Starts after the sentinel, which is the list's anchor and not a script paragraph, and runs
    // to the null at the list's end.
    for (const CParagraph* p = m_sentinel.GetNext(); p; p = p->GetNext())
        if (p->GetType() == PT_CUE && cast->MatchesCue(p->GetCueName()))
            count++;
    return count;
}

// Gets its answer by walking the script order and comparing thread pointers. Elements other than
// steps and scene details are passed over, whereas GetFirstStep and GetLastStep stop at the first
// element that isn't a step.
bool CTaviDoc::SceneHasThread(const CElement* detail, const CElement* thread) const
{
    // From the detail (the outline's start without one) up to the next scene detail.
    const ELEMENT_NODE* node = detail ? m_scriptOrder.FindNode(detail) : nullptr;
    // A detail missing from the order has to be turned away here. Its null node would otherwise
    // read as "no detail" below, and the steps at the outline's start would be searched instead.
    if (detail && !node)
        return false;
    // GetNextNode(nullptr) serves as the way to the list's first node.
    for (node = node ? m_scriptOrder.GetNextNode(node) : m_scriptOrder.GetNextNode(nullptr); node;
         node = m_scriptOrder.GetNextNode(node)) {
        const BYTE type = node->element->GetType();
        if (type == ET_SCENE_DETAIL)
            break;
        // As pointers are compared, a null thread matches a step whose GetThread returns null.
        if (type == ET_STEP && static_cast<const CElement*>(static_cast<const CStep*>(node->element)->GetThread()) == thread)
            return true;
    }
    return false;
}

// Looks backwards from the element's predecessor, so a divider passed in yields the divider before
// it, not itself. The result is null for a null or unlisted element and when no divider comes
// earlier.
CElement* CTaviDoc::GetChronoSection(const CElement* element) const
{
    const ELEMENT_NODE* node = element ? m_chrono.FindNode(element) : nullptr;
    for (node = node ? m_chrono.GetPrevNode(node) : nullptr; node; node = m_chrono.GetPrevNode(node))
        if (node->element->GetType() == ET_CHRONO_DIVIDER)
            return node->element;
    return nullptr;
}

CStep* CTaviDoc::GetFirstStep(const CElement* detail) const
{
    CStep* first = nullptr;
    // The helper can't be stopped early and visits the later steps too; the test on first keeps
    // them from replacing the first one. Without steps the result stays null.
    ForStepsAfter(m_scriptOrder, detail, [&](CStep* step) {
        if (!first)
            first = step;
    });
    return first;
}

CStep* CTaviDoc::GetLastStep(const CElement* detail) const
{
    CStep* last = nullptr;
    // Each visit overwrites the one before, so the step visited last remains, or null if there was
    // none.
    ForStepsAfter(m_scriptOrder, detail, [&](CStep* step) { last = step; });
    return last;
}

int CTaviDoc::CountUsedCategories() const
{
    // The set drops duplicates: five resources in categories A, A, B, B and C count as 3.
    std::set<int> used;
    for (const CElement* e : m_resources)
        if (const auto* resource = dynamic_cast<const CResource*>(e)) {
            const int category = resource->GetCategory();
            // The range from CAT_LOCATION to CAT_CAST, both ends included, is not counted. The
            // test depends on the numeric order of the category values, so a new category placed
            // between the two is left out as well.
            if (category < CAT_LOCATION || category > CAT_CAST)
                used.insert(category);
        }
    return int(used.size());
}

// ---- numbered paragraphs

CParagraph* CTaviDoc::GetCurrentNumberedPara() const
{
    for (CParagraph* p = m_curPara; p && p != &m_sentinel; p = p->GetPrev()) {
        // Tested before the outline level, so that a numbered heading is returned instead of
        // ending the search. The caret's own paragraph is the first candidate.
        if (p->HasSceneRecord())
            return p;
        // A heading without a number ends the search.
        if (p->GetOutlineLevel() > 0)
            return nullptr;
    }
    return nullptr;
}

// Starts with para itself and, unlike GetCurrentNumberedPara, walks on past headings without a
// number. The text is empty when no numbered paragraph is found before the sentinel.
CString CTaviDoc::GetSceneNumberBefore(const CParagraph* para) const
{
    for (const CParagraph* p = para; p && p != &m_sentinel; p = p->GetPrev())
        if (p->HasSceneRecord())
            return p->GetSceneNumber(IsRevisedDraft());
    return CString();
}

// ---- menu texts and settings

bool CTaviDoc::UpdateInsertHeaderText(CString* text) const
{
    // Without a caret paragraph the type falls back to PT_SENTINEL, which is none of the three
    // header types tested below.
    const BYTE type = m_curPara ? m_curPara->GetType() : BYTE(PT_SENTINEL);
    const bool can = IsParagraphInScript(m_curPara) && m_curPara->GetOutlineLevel() >= 2 &&
                     (type == PT_SCENE || type == PT_ACT || type == PT_SEQUENCE);
    // The text is left untouched when the insertion isn't possible, and a caller that wants just
    // the yes or no may pass null. The tab separates the menu text from its shortcut.
    if (text && can)
        *text = CString("Insert ") + (type == PT_SCENE ? "Scene " : type == PT_ACT ? "Act " : "Sequence ") +
                "Header    \tIns";
    return can;
}

void CTaviDoc::SaveStructureChecklistItem(int item) const
{
    CWinAppEx* app = GetWinAppEx();
    if (!app || item < 0 || item >= ChecklistItemCount)
        return;
    const CString& text = m_checklistItems[item];
    // An empty item is written as the word "null", so a reader of the setting has to turn that
    // word back into an empty text. Item 3 goes under the key "StructChkList3".
    app->WriteSettingString(CString::Formatted("StructChkList%d", item).GetString(), text.IsEmpty() ? CString("null") : text);
}

void CTaviDoc::SaveTitlePageFields() const
{
    CWinAppEx* app = GetWinAppEx();
    // A tracked script's title page tells its revisions, no default for a new script.
    if (!app || IsTrackingMode())
        return;
    static const char* const kTexts[] = {"tpLH", "tpRH", "tpLF", "tpRF"};
    static const char* const kJustify[] = {"tpTJ", "tpLHJ", "tpRHJ", "tpLFJ", "tpRFJ"};
    static const char* const kMargins[] = {"tpLM", "tpRM", "tpTM", "tpBM", "tpTD"};
    // The keys follow the order of the four text fields that start at LEFT_HEADER; reordering
    // those fields would store texts under the wrong keys.
    for (int i = 0; i < 4; i++)
        app->WriteSettingString(kTexts[i], m_titlePage.text[TITLE_PAGE::LEFT_HEADER + i]);
    // This loop is bounded by TITLE_PAGE::COUNT and not by the table, so kJustify needs a name for
    // every field. A field added without one would read past the table's end.
    for (int i = 0; i < TITLE_PAGE::COUNT; i++)
        app->WriteSettingInt(kJustify[i], m_titlePage.justify[i]);
    app->WriteSettingInt("tpSP", m_titlePage.spacing);
    for (int i = 0; i < 5; i++)
        app->WriteSettingInt(kMargins[i], m_titlePage.margin[i]);
}

// ---- the focused view

CString CTaviDoc::GetFocusStatusText(const CView* focused) const
{
    // A rename in progress in any view tells how to end it; else the focused view's keys.
    for (const CView* view : GetViews()) {
        if (view->IsEditingLabel())
            return "ESC=Cancel Edit    ENTER=Apply Edit";
        if (view == focused)
            return view->GetStatusText();
    }
    // Reached when the focused view is null or not among the document's views and no label is
    // being edited.
    return CString();
}
