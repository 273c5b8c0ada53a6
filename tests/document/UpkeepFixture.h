// A small script whose production side was made by the upkeep itself (every paragraph
// inserted through the document), a dump of the production side for byte-identical
// comparisons, and the checks run after every step: the script, the element lists and
// units, and the cast on every breakdown page against a count made afresh from the cues.
#pragma once

#include "common/CAppSettings.h"
#include "common/WordLists.h"
#include "content/CMappedElement.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"
#include "tests/document/EditFixture.h"

#include <map>

namespace upkeeptest {

using edittest::PARA_SPEC;

// Builds the script by inserting each paragraph as a writer would, then empties the ring.
// The default word lists are in place, so (V.O.) reads as an extension.
inline void BuildProducedScript(CTaviDoc& doc, const std::vector<PARA_SPEC>& specs)
{
    ResetHeaderWords(g_Settings.HeaderWords);
    edittest::BuildScript(doc, {{PT_ACTION, ""}});
    CParagraph* last = doc.GetFirstParagraph();
    for (const PARA_SPEC& spec : specs) {
        auto* p = new CParagraph(spec.text, spec.type);
        doc.InsertParagraphAfter(p, last);
        last = p;
    }
    doc.RemoveParagraph(doc.GetFirstParagraph());
    doc.UndoFlushCue();
}

inline std::string Name(const CElement* e) { return e ? e->GetName().Str() : "-"; }

// Resources with their kind, aliases, parent and pin; pages with their scene, unit
// position and resources; the outline list by paragraph index.
inline std::string ProductionDump(CTaviDoc& doc)
{
    std::string out;
    for (const ELEMENT_NODE* n = doc.GetResourceList().GetNextNode(); n; n = doc.GetResourceList().GetNextNode(n)) {
        out += "R" + std::to_string(n->element->GetType()) + " " + Name(n->element);
        if (n->wordValue & 1)
            out += " pinned";
        if (const auto* c = dynamic_cast<const CCharacterResource*>(n->element))
            for (const CString& alias : c->GetAliases())
                out += " a:" + alias.Str();
        if (const auto* l = dynamic_cast<const CLocationResource*>(n->element))
            out += " in:" + Name(l->GetParent()) + " locale:" + std::to_string(l->GetStoredLocale());
        if (const auto* c = dynamic_cast<const CCharacterResource*>(n->element))
            out += " player:" + std::to_string(c->GetPlayerType());
        const auto* r = static_cast<const CResource*>(n->element);
        const RESOURCE_INFO& info = r->Info();
        out += " cat:" + std::to_string(info.category) + " rates:" + std::to_string(info.dailyRate) + "/" +
               std::to_string(info.flatRate) + " dood:" + std::to_string(info.doodMode) + "/" +
               std::to_string(info.maxDrops) + "/" + std::to_string(info.minDropDays) +
               " prio:" + std::to_string(info.priority);
        for (int w = 0; w < r->GetWindowCount(); w++)
            out += " win:" + std::to_string(GetDayNumber(r->GetWindow(w)->first)) + "-" +
                   std::to_string(GetDayNumber(r->GetWindow(w)->last));
        for (const auto& [name, rate] : r->GetAssocDailyRates())
            out += " daily:" + name.Str() + "=" + std::to_string(rate);
        out += "\n";
    }
    for (int i = 0; i < doc.GetCategoryNames().GetSize(); i++)
        if (i >= 20 || doc.GetCategoryNames()[i] != GetPredefinedCategoryName(i))
            if (!doc.GetCategoryNames()[i].IsEmpty())
                out += "C" + std::to_string(i) + " " + doc.GetCategoryNames()[i].Str() + "\n";
    for (CElement* e : doc.GetBreakdownPageList()) {
        auto* page = static_cast<CBreakdownPage*>(e);
        out += "P" + std::to_string(doc.GetParagraphIndex(page->GetParagraph())) + ":";
        if (page->GetShotValue())
            out += " shot:" + std::to_string(page->GetShotValue());
        const CElementList& list = page->GetResources();
        for (const ELEMENT_NODE* n = list.GetNextNode(); n; n = list.GetNextNode(n))
            out += " " + Name(n->element) + "=" + std::to_string(n->value) + "/" + std::to_string(n->wordValue);
        out += "\n";
    }
    for (int u = 0; u < doc.GetUnitCount(); u++) {
        out += "U" + std::to_string(u) + " " + Name(doc.GetUnit(u)) + " " +
               std::to_string(GetDayNumber(doc.GetUnit(u)->GetStartDate())) + ":";
        for (CElement* e : doc.GetUnit(u)->GetSchedule())
            if (auto* page = dynamic_cast<CBreakdownPage*>(e))
                out += " " + std::to_string(doc.GetParagraphIndex(page->GetParagraph()));
            else
                out += " D" + std::to_string(e->GetType());
        out += "\n";
    }
    out += "O:";
    for (CElement* e : doc.GetScriptOrderList())
        if (auto* m = dynamic_cast<CMappedElement*>(e))
            out += " " + std::to_string(e->GetType()) + "@" + std::to_string(doc.GetParagraphIndex(m->GetParagraph()));
    return out + "\n";
}

inline std::string FullDump(CTaviDoc& doc) { return edittest::Dump(doc) + ProductionDump(doc); }

// Name -> quantity of the cast on a page.
inline std::map<std::string, int> PageCast(CBreakdownPage* page)
{
    std::map<std::string, int> cast;
    if (!page)
        return cast;
    for (const ELEMENT_NODE* n = page->GetResources().GetNextNode(); n; n = page->GetResources().GetNextNode(n))
        if (n->element->GetType() == ET_CHARACTER)
            cast[Name(n->element)] = int(n->value);
    return cast;
}

inline std::vector<std::string> CastNames(CTaviDoc& doc)
{
    std::vector<std::string> names;
    for (CElement* e : doc.GetResourceList())
        if (e->GetType() == ET_CHARACTER)
            names.push_back(Name(e));
    return names;
}

// The integrity checks of the script, elements and units, then exactness: every scene
// header (and only those) has a page, scheduled once, and a detail in the outline; each
// page's cast quantities are what the scene's cues give; every cast member but those kept
// is named by some cue; the per-name cue counts agree with the script.
inline void CheckUpkeep(CTaviDoc& doc)
{
    edittest::CheckDocument(doc);
    ASSERT_FALSE(doc.GetResourceList().IsCorrupt());
    ASSERT_FALSE(doc.GetBreakdownPageList().IsCorrupt());
    ASSERT_FALSE(doc.GetOutlineElementList().IsCorrupt());
    ASSERT_FALSE(doc.GetScriptOrderList().IsCorrupt());
    for (int u = 0; u < doc.GetUnitCount(); u++)
        ASSERT_FALSE(doc.GetUnit(u)->IsCorrupt());
    std::map<std::string, int> cueCounts;
    std::map<std::string, int> expected;
    CBreakdownPage* page = nullptr;
    int scenes = 0;
    auto flush = [&] {
        if (!page)
            return;
        std::map<std::string, int> actual = PageCast(page);
        for (auto it = actual.begin(); it != actual.end();)
            it = it->second == 0 ? actual.erase(it) : std::next(it); // entered by hand, uncounted
        EXPECT_EQ(actual, expected) << "scene at paragraph " << doc.GetParagraphIndex(page->GetParagraph());
    };
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext()) {
        if (p->GetOutlineLevel() >= 2) {
            flush();
            expected.clear();
            page = p->GetType() == PT_SCENE ? doc.GetBreakdownPage(p) : nullptr;
            if (p->GetType() == PT_SCENE && !p->IsOmitted()) {
                scenes++;
                EXPECT_NE(page, nullptr) << "scene header " << doc.GetParagraphIndex(p) << " without a page";
            }
            EXPECT_NE(doc.GetScriptOrderList().FindMappedNode(p), nullptr) << "heading without a detail";
        }
        if (p->GetType() != PT_CUE)
            continue;
        CString name = p->GetCueName();
        std::vector<std::string> parts;
        int start = 0;
        for (int i = 0; i <= name.GetLength(); i++)
            if (i == name.GetLength() || CString("&/\\,").Find(name[i]) >= 0) {
                CString part = name.Mid(start, i - start);
                part.Trim();
                if (!part.IsEmpty())
                    parts.push_back(part.Str());
                start = i + 1;
            }
        for (const std::string& part : parts) {
            cueCounts[part]++;
            auto* character = static_cast<CCharacterResource*>(doc.FindResource(19, part.c_str()));
            ASSERT_NE(character, nullptr) << "no cast member for the cue " << part;
            if (page && !p->HasBracketedExtension())
                expected[Name(character)]++;
        }
    }
    flush();
    EXPECT_EQ(doc.GetBreakdownPageList().GetCount(), scenes);
    for (const auto& [name, count] : cueCounts)
        EXPECT_EQ(doc.GetCueNameCount(name.c_str()), count) << name;
    for (CElement* e : doc.GetResourceList())
        if (e->GetType() == ET_CHARACTER && static_cast<CResource*>(e)->IsEmpty() && !doc.IsPinned(e))
            EXPECT_TRUE(doc.AnyCueNames(static_cast<CCharacterResource*>(e))) << "unneeded cast member " << Name(e);
}

// Undoes the newest groups (every group by default) back to the start, checking on the
// way, then redoes them all; the dump compares, the check runs after every step.
inline void UndoAndRedo(CTaviDoc& doc, const std::string& start, const std::string& end,
                        std::string (*dump)(CTaviDoc&), void (*check)(CTaviDoc&), int groups = -1)
{
    if (groups < 0)
        groups = doc.GetUndoGroupCount();
    for (int i = 0; i < groups; i++) {
        doc.OnEditUndo();
        check(doc);
    }
    EXPECT_EQ(dump(doc), start);
    for (int i = 0; i < groups; i++) {
        doc.OnEditRedo();
        check(doc);
    }
    EXPECT_EQ(dump(doc), end);
}

inline void UndoAllAndRedo(CTaviDoc& doc, const std::string& start, const std::string& end)
{
    UndoAndRedo(doc, start, end, FullDump, CheckUpkeep);
}

// Four scenes at four sets, JOE speaking in the first and ANNA in the third.
inline const std::vector<PARA_SPEC>& FourScenes()
{
    static const std::vector<PARA_SPEC> script = {
        {PT_SCENE, "INT. KITCHEN - NIGHT"}, // 0
        {PT_CUE, "JOE"},
        {PT_DIALOGUE, "Hungry?"},
        {PT_SCENE, "EXT. GARDEN - DAY"}, // 3
        {PT_ACTION, "Anna waits."},
        {PT_SCENE, "INT. HALL - NIGHT"}, // 5
        {PT_CUE, "ANNA"},
        {PT_DIALOGUE, "Now!"},
        {PT_SCENE, "EXT. ROAD - DAY"}, // 8
        {PT_ACTION, "A car passes."},
    };
    return script;
}

// A command that must change nothing: no new group and the same model.
template <typename F>
void ExpectUnchanged(CTaviDoc& doc, F&& command)
{
    const std::string before = FullDump(doc);
    const int groups = doc.GetUndoGroupCount();
    command();
    EXPECT_EQ(doc.GetUndoGroupCount(), groups);
    EXPECT_EQ(FullDump(doc), before);
}

// The state after every group of a session: undoing walks back through each state in turn
// and redoing forward again, so a replay that restores the wrong value is caught at the
// step that made it, even when a later step hides it.
class SessionStates {
public:
    explicit SessionStates(CTaviDoc& doc) : m_doc(doc) { Step(); }
    // After each command that left one group.
    void Step()
    {
        CheckUpkeep(m_doc);
        m_states.push_back(FullDump(m_doc));
        m_groups.push_back(m_doc.GetUndoGroupCount());
    }
    // Steps not recorded since the last Step count as one, ending now.
    void UndoAndRedoEachStep()
    {
        if (m_groups.back() != m_doc.GetUndoGroupCount())
            Step();
        for (size_t i = m_states.size() - 1; i > 0; i--) {
            SCOPED_TRACE("undoing step " + std::to_string(i));
            while (m_doc.GetUndoGroupCount() > m_groups[i - 1])
                m_doc.OnEditUndo();
            CheckUpkeep(m_doc);
            EXPECT_EQ(FullDump(m_doc), m_states[i - 1]);
        }
        for (size_t i = 1; i < m_states.size(); i++) {
            SCOPED_TRACE("redoing step " + std::to_string(i));
            while (m_doc.GetUndoGroupCount() < m_groups[i])
                m_doc.OnEditRedo();
            CheckUpkeep(m_doc);
            EXPECT_EQ(FullDump(m_doc), m_states[i]);
        }
    }

private:
    CTaviDoc& m_doc;
    std::vector<std::string> m_states;
    std::vector<int> m_groups;
};

} // namespace upkeeptest
