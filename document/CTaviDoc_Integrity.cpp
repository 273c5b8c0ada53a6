// The document's integrity check: the element, unit and script checks and the cue count
// repair. Every check names itself in the trace ring before it tests anything, so the
// corruption report can tell which one failed.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "content/CMappedElement.h"
#include "document/CParaNote.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "story/CStep.h"
#include "story/CThread.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Milliseconds between unforced checks: 5 minutes for a modified document, 50 minutes for an
// unmodified one.
enum : DWORD { CheckIntervalModified = 300000, CheckIntervalUnmodified = 3000000 };
// Category numbers for the three resource types whose category follows from their type.
// CategoryOf() reads the others from the resource itself.
enum { CategoryLocation = 17, CategorySet = 18, CategoryCast = 19 };

// The cast is unchecked, so callers must pass an element that really is a CMappedElement.
CParagraph* BoundParagraph(const CElement* e) { return static_cast<const CMappedElement*>(e)->GetParagraph(); }

// A range test: it depends on the resource types having consecutive values from ET_RESOURCE to
// ET_CHARACTER.
bool IsResourceType(BYTE type) { return type >= ET_RESOURCE && type <= ET_CHARACTER; }

// The default branch casts to CResource without a check, so callers filter out other elements
// first.
int CategoryOf(const CElement* e)
{
    switch (e->GetType()) {
    case ET_LOCATION: return CategoryLocation;
    case ET_SET: return CategorySet;
    case ET_CHARACTER: return CategoryCast;
    default: return static_cast<const CResource*>(e)->GetCategory();
    }
}

} // namespace

// Returns true if the document is corrupt. Once found, corruption is remembered and later calls
// answer at once without checking again. A forced check ends typing first and ignores the
// interval; an unforced one gives way to typing and runs only when the interval has passed.
bool CTaviDoc::CheckIntegrity(bool forced)
{
    if (m_corrupt)
        return true;
    const DWORD now = GetTickCount();
    if (forced) {
        TypeEnd(nullptr);
    } else {
        if (m_typingPara)
            return false;
        // The tick count wraps to zero after about 49.7 days. A stored tick later than now
        // restarts the interval.
        if (now < m_lastCheckTick)
            m_lastCheckTick = now;
        const DWORD interval = IsModified() ? CheckIntervalModified : CheckIntervalUnmodified;
        if (now - m_lastCheckTick < interval)
            return false;
    }
    // The first failing check stops the rest, and the order matters: later checks walk lists and
    // maps that earlier ones have tested. The cue check runs only on a sound document, and its
    // result does not mark the document corrupt.
    if (ElementsCorrupt() || UnitsCorrupt() || ScriptCorrupt()) {
        m_corrupt = 1;
        SetModifiedFlag(FALSE);
    } else {
        CuesCorrupt();
    }
    // Taken after the checks, so their own running time does not count towards the next interval.
    m_lastCheckTick = GetTickCount();
    return m_corrupt != 0;
}

// Tests the lists themselves first, because everything below walks them, then compares them with
// the current selection, the maps and the reference counts. Report codes such as 1000 recur in the
// unit and script checks, so a code identifies a test only together with the last trace step.
bool CTaviDoc::ElementsCorrupt()
{
    for (const CElementList* list :
         {&m_breakdownPages, &m_resources, &m_outlineElements, &m_scriptOrder, &m_chrono, &m_units, &m_threads, &m_notes})
        if (list->IsCorrupt())
            return true;
    TraceStep("CTaviDoc::ElementsCorrupt");

    const std::pair<CElement*, CParagraph*> current[3] = {
        {m_sceneDetail, m_curScene}, {m_sequenceDetail, m_curSequence}, {m_actDetail, m_curAct}};
    // Reports 100 for the scene, 200 for the sequence and 300 for the act. A heading without a
    // current detail passes.
    for (int i = 0; i < 3; i++) {
        if (current[i].first && BoundParagraph(current[i].first) != current[i].second) {
            ReportCorruptPtrs(100 * (i + 1), current[i].first, current[i].second);
            return true;
        }
    }
    // The current scene and its element must point at each other. Only an omitted scene may lack
    // an element.
    if (m_curScene) {
        CElement* e = GetParaElement(m_curScene);
        if (!e && !m_curScene->IsOmitted()) {
            ReportCorruptPtr(400, m_curScene);
            return true;
        }
        if (e && BoundParagraph(e) != m_curScene) {
            ReportCorruptPtrs(500, e, m_curScene);
            return true;
        }
    }
    if (!m_scriptOrder.IsInScriptOrder(*this)) {
        ReportCorruptCode(600);
        return true;
    }

    // Sets built once, so the membership tests below need no list walk for each element.
    std::unordered_set<const CElement*> inOrder, inChrono;
    for (CElement* e : m_scriptOrder)
        inOrder.insert(e);
    for (CElement* e : m_chrono)
        inChrono.insert(e);
    for (CElement* e : m_scriptOrder)
        if (e->GetType() == ET_STEP && !inChrono.count(e)) {
            ReportCorruptCode(700);
            return true;
        }
    // An on-screen step stands in both the script order and the chronology; an off-screen step
    // stands in the chronology alone.
    for (CElement* e : m_chrono) {
        if (e->GetType() != ET_STEP)
            continue;
        const bool offScreen = static_cast<CStep*>(e)->GetOffScreen() != 0;
        if (!offScreen && !inOrder.count(e)) {
            ReportCorruptPtr(800, e);
            return true;
        }
        if (offScreen && inOrder.count(e)) {
            ReportCorruptPtr(900, e);
            return true;
        }
    }

    // Threads: 1 for their list, 1 for each step of theirs and each child thread.
    std::unordered_map<const CElement*, int> threadRefs;
    for (CElement* t : m_threads) {
        const CThread* parent = static_cast<CThread*>(t)->GetParent();
        // A thread that is its own parent would make a walk up the parents endless.
        if (parent == t) {
            ReportCorruptPtr(1000, t);
            return true;
        }
        if (parent)
            threadRefs[parent]++;
    }
    for (CElement* e : m_outlineElements)
        if (e->GetType() == ET_STEP)
            if (const CThread* thread = static_cast<CStep*>(e)->GetThread())
                threadRefs[thread]++;
    for (CElement* t : m_threads) {
        // A thread with three steps and one child thread must show 1 + 3 + 1 = 5 references. A
        // thread not in the map yet counts as 0.
        const int counted = 1 + threadRefs[t];
        if (counted != int(t->GetListRefs())) {
            ReportCorruptValues(1100, "REFS", counted, int(t->GetListRefs()));
            return true;
        }
    }
    for (CElement* e : m_outlineElements) {
        // An outline element has one reference from its own list and one from each of the two
        // orders that hold it. That makes 3 for an on-screen step and 2 for an off-screen one;
        // being in neither order is an error.
        const int order = inOrder.count(e) ? 1 : 0, chrono = inChrono.count(e) ? 1 : 0;
        if (!order && !chrono) {
            ReportCorruptCode(1200);
            return true;
        }
        if (int(e->GetListRefs()) != 1 + order + chrono) {
            ReportCorruptValues(1300, "REFS", int(e->GetListRefs()), 1 + order + chrono);
            return true;
        }
    }

    // Resources: unique names per category, parents, categories, and references.
    std::unordered_map<std::string, const CElement*> names;
    std::unordered_map<const CElement*, int> resourceRefs;
    for (CElement* r : m_resources) {
        CString name = r->GetName(0);
        name.MakeLower();
        // Category and lower-case name form the key: "Lamp" and "lamp" in category 3 both give
        // "3:lamp" and clash, while the same name in another category is allowed.
        const std::string key = std::to_string(CategoryOf(r)) + ":" + name.GetString();
        auto [it, added] = names.emplace(key, r);
        if (!added) {
            ReportCorruptPair(1400, it->second->GetName(0), r->GetName(0));
            return true;
        }
        if (r->GetType() == ET_LOCATION || r->GetType() == ET_SET) {
            if (const CLocationResource* parent = static_cast<CLocationResource*>(r)->GetParent()) {
                if (parent->GetType() != ET_LOCATION) {
                    ReportCorruptValue(1500, "TYP", parent->GetType());
                    return true;
                }
                // A child holds a reference on its parent location, added to the count compared
                // further down.
                resourceRefs[parent]++;
            }
        } else if (r->GetType() == ET_RESOURCE) {
            const int category = static_cast<CResource*>(r)->GetCategory();
            // The range is tested before the category is used as an index just below.
            if (category < 0 || category >= m_categories.GetSize()) {
                ReportCorruptCode(1510);
                return true;
            }
            if (m_categories[category].IsEmpty()) {
                ReportCorruptCode(1520);
                return true;
            }
        }
    }
    for (CElement* pe : m_breakdownPages)
        for (CElement* r : static_cast<CBreakdownPage*>(pe)->GetResources())
            resourceRefs[r]++;
    for (CElement* r : m_resources) {
        // Characters are left out because CuesCorrupt() corrects their counts instead of reporting
        // them as corruption.
        if (r->GetType() == ET_CHARACTER)
            continue;
        // One for the resource list, one for each child and one for each breakdown page entry: a
        // set used on four pages must show 5.
        const int counted = 1 + resourceRefs[r];
        if (int(r->GetListRefs()) != counted) {
            ReportCorruptValues(1600, "REFS", int(r->GetListRefs()), counted);
            return true;
        }
    }

    // Schedules and the scene maps.
    for (CElement* u : m_units) {
        for (CElement* e : static_cast<CUnit*>(u)->GetSchedule()) {
            if (e->GetType() != ET_BREAKDOWN_PAGE)
                continue;
            // A scheduled page must belong to a scene that is not omitted, and m_paraToUnit must
            // lead from that scene back to this same unit. A page scheduled by two units therefore
            // fails, since the map holds one unit per scene.
            CParagraph* scene = BoundParagraph(e);
            if (!scene) {
                ReportCorruptCode(1700);
                return true;
            }
            if (scene->IsOmitted()) {
                ReportCorruptPtr(1800, e);
                return true;
            }
            CElement* mapped = nullptr;
            if (!m_paraToUnit.Lookup(scene, mapped)) {
                ReportCorruptPtrs(1900, e, scene);
                return true;
            }
            if (mapped != u) {
                ReportCorruptPtrs(2000, mapped, u);
                return true;
            }
        }
    }
    // The page map must lead from the page's scene back to the page, so two pages for one scene
    // cannot both pass.
    for (CElement* pe : m_breakdownPages) {
        CParagraph* scene = BoundParagraph(pe);
        CElement* mapped = nullptr;
        if (!m_paraToPage.Lookup(scene, mapped)) {
            ReportCorruptPtrs(2100, pe, scene);
            return true;
        }
        if (mapped != pe) {
            ReportCorruptPtrs(2200, mapped, pe);
            return true;
        }
        int sets = 0;
        for (ELEMENT_NODE* n = static_cast<CBreakdownPage*>(pe)->GetResources().GetNextNode(); n;
             n = static_cast<CBreakdownPage*>(pe)->GetResources().GetNextNode(n)) {
            if (!IsResourceType(n->element->GetType()))
                continue;
            const int category = CategoryOf(n->element);
            // A page names the set and not its location. A set entry has the value 1, and a page
            // has at most one set.
            if (category == CategoryLocation) {
                ReportCorruptCode(2300);
                return true;
            }
            if (category == CategorySet) {
                if (n->value != 1) {
                    ReportCorruptValue(2400, "", int(n->value));
                    return true;
                }
                sets++;
            }
        }
        if (sets > 1) {
            ReportCorruptValue(2500, "SETS", sets);
            return true;
        }
    }
    return false;
}

// Checks that schedules list only pages of the document, then compares the pages' reference counts
// with what was seen. It relies on the breakdown page list having passed ElementsCorrupt().
bool CTaviDoc::UnitsCorrupt()
{
    TraceStep("CTaviDoc::UnitsCorrupt1");
    std::unordered_set<const CElement*> pages;
    for (CElement* e : m_breakdownPages)
        pages.insert(e);
    // Counts a page's entries in the live and the stored schedules together, since both hold
    // references.
    std::unordered_map<const CElement*, int> occurrences;
    for (CElement* u : m_units) {
        CUnit* unit = static_cast<CUnit*>(u);
        if (unit->IsCorrupt() || unit->GetSchedule().IsCorrupt())
            return true;
        for (CElement* e : unit->GetSchedule()) {
            if (e->GetType() != ET_BREAKDOWN_PAGE)
                continue;
            if (!pages.count(e)) {
                ReportCorruptPtr(1000, e);
                return true;
            }
            occurrences[e]++;
        }
        for (int i = 0; i < unit->GetStoredScheduleCount(); i++) {
            const CElementList* stored = unit->GetStoredSchedule(i);
            if (!stored)
                continue;
            if (stored->IsCorrupt())
                return true;
            // A stored order loads back as the unit's schedule: each of its pages once,
            // and none that another unit shoots.
            TraceStep("CTaviDoc::StoredScheduleCorrupt");
            // Starts afresh for each stored order: a page may stand in several orders, but only
            // once in any of them.
            std::unordered_set<const CElement*> listed;
            for (CElement* e : *stored) {
                if (e->GetType() != ET_BREAKDOWN_PAGE)
                    continue;
                if (!pages.count(e)) {
                    ReportCorruptPtr(2000, e);
                    return true;
                }
                if (!listed.insert(e).second) {
                    ReportCorruptPtr(2100, e);
                    return true;
                }
                // A page whose scene has no unit yet may stay in a stored order; only a different
                // unit is an error.
                CElement* shooter = nullptr;
                if (m_paraToUnit.Lookup(BoundParagraph(e), shooter) && shooter && shooter != u) {
                    ReportCorruptPtrs(2200, e, shooter);
                    return true;
                }
                occurrences[e]++;
            }
        }
    }
    TraceStep("CTaviDoc::UnitsCorrupt2");
    for (CElement* e : m_breakdownPages) {
        // A page in its unit's live schedule and in two stored orders must show 1 + 1 + 2 = 4
        // references.
        const int counted = 1 + occurrences[e];
        if (counted != int(e->GetListRefs())) {
            ReportCorruptValues(300, "OCR/REFS", counted, int(e->GetListRefs()));
            return true;
        }
    }
    return false;
}

// Walks the script once to check paragraphs against the note, element and omitted records, then
// checks the notes, and in revision tracking the locked pages. The list's links are tested before
// the walk, which follows them to the end.
bool CTaviDoc::ScriptCorrupt()
{
    if (m_print.GetLockedPages().IsCorrupt())
        return true;
    TraceStep("CTaviDoc::ScriptCorrupt1");
    CParagraph* first = GetFirstParagraph();
    if (!first) {
        ReportCorruptCode(100);
        return true;
    }
    if (!m_sentinel.IsValidList())
        return true;
    int omittedHeaders = 0;
    std::unordered_set<const CParagraph*> script;
    // Starting with the sentinel type makes a dialogue at the very top of the script fail the cue
    // test below.
    BYTE previousType = PT_SENTINEL;
    for (CParagraph* p = first; p; p = p->GetNext()) {
        script.insert(p);
        if (p->IsCorrupt())
            return true;
        CElement* note = nullptr;
        // The note flag and the note map must agree in both directions.
        const bool hasNote = m_paraToNote.Lookup(p, note);
        if ((p->GetFlags2() & PARA2_HAS_NOTE) && !hasNote) {
            ReportCorruptCode(3000);
            return true;
        }
        if (hasNote && !(p->GetFlags2() & PARA2_HAS_NOTE)) {
            ReportCorruptCode(4000);
            return true;
        }
        // Headings above level 1 need an element bound back to them. The test is skipped while the
        // selection is locked.
        if (p->GetOutlineLevel() > 1 && m_selectionLock == 0) {
            CElement* e = nullptr;
            if (!m_paraToElement.Lookup(p, e) || !e) {
                ReportCorruptCode(5000);
                return true;
            }
            if (BoundParagraph(e) != p) {
                ReportCorruptPtrs(6000, e, p);
                return true;
            }
        }
        if (p->GetType() == PT_DIALOGUE && previousType != PT_CUE) {
            ReportCorruptValue(7000, "TYP", previousType);
            return true;
        }
        if (p->IsOmitted()) {
            omittedHeaders++;
            if (!m_omitted.Contains(p)) {
                ReportCorruptPtr(8000, p);
                return true;
            }
        }
        previousType = p->GetType();
    }
    TraceStep("CTaviDoc::ScriptCorrupt2");
    // Each omitted header was found in m_omitted above, so equal counts prove that the map has no
    // extra entries. Three headers against four entries fail here.
    if (omittedHeaders != m_omitted.GetCount()) {
        ReportCorruptValues(900, "OMT", omittedHeaders, m_omitted.GetCount());
        return true;
    }
    for (CElement* n : m_notes) {
        CParagraph* p = BoundParagraph(n);
        if (!p) {
            ReportCorruptCode(1000);
            return true;
        }
        // Looked up before the paragraph's flags are read, so a note pointing at a paragraph
        // outside the script is reported without touching that paragraph.
        if (!script.count(p)) {
            ReportCorruptPtr(1100, n);
            return true;
        }
        if (!(p->GetFlags2() & PARA2_HAS_NOTE)) {
            ReportCorruptPtr(1200, n);
            return true;
        }
    }
    // Compares two sequences in step: the script's scenes marked as locked and the scenes of the
    // locked pages. Scenes without the mark are passed over, so scenes added since do not disturb
    // the match.
    if (IsTrackingMode()) {
        CParagraph* locked = m_print.GetLockedPages().GetAnchor();
        // Returns its argument if that is already a scene, so the loop below must step to the next
        // paragraph before calling it again.
        auto nextLocked = [](CParagraph* p) {
            while (p && p->GetType() != PT_SCENE)
                p = p->GetNext();
            return p;
        };
        locked = nextLocked(locked);
        for (CParagraph* p = first; p; p = p->GetNext()) {
            if (p->GetType() != PT_SCENE || !(p->GetFlags() & PARA_SCENE_LOCKED))
                continue;
            // The script has more locked scenes than the locked pages do. The opposite case is
            // caught after the loop.
            if (!locked) {
                ReportCorruptPtr(1400, p);
                return true;
            }
            const SCENE_RECORD* a = p->GetSceneRecord();
            const SCENE_RECORD* b = locked->GetSceneRecord();
            // True when exactly one of the two scenes has a scene record. If neither has one, the
            // pair passes.
            if (!a != !b) {
                ReportCorruptCode(1250);
                return true;
            }
            if (a && a->number != b->number) {
                ReportCorruptPair(1300, a->number, b->number);
                return true;
            }
            locked = nextLocked(locked->GetNext());
        }
        if (locked) {
            ReportCorruptCode(1500);
            return true;
        }
    }
    return false;
}

// Recounts each character's cues per scene, compares them with the breakdown pages, and corrects
// the characters' reference counts. A wrong cue count only sets the result; the reference counts
// are changed in place.
bool CTaviDoc::CuesCorrupt()
{
    TraceStep("CTaviDoc::CuesCorrupt");
    std::vector<CCharacterResource*> cast;
    for (CElement* r : m_resources)
        if (r->GetType() == ET_CHARACTER)
            cast.push_back(static_cast<CCharacterResource*>(r));
    if (cast.empty())
        return false;
    // Which characters each cue name matches, worked out once per distinct name.
    std::unordered_map<std::string, std::vector<int>> matches;
    // Both vectors run parallel to cast: index i stands for the same character in all three.
    std::vector<int> inScene(cast.size(), 0), appearances(cast.size(), 0);
    bool found = false;
    CParagraph* scene = nullptr;
    // Compares the finished scene's counts with its breakdown page. Omitted scenes and scenes
    // without a page are not compared, but the counts are cleared for them too, or they would run
    // into the next scene.
    auto closeScene = [&]() {
        if (!scene)
            return;
        CBreakdownPage* page = scene->IsOmitted() ? nullptr : GetBreakdownPage(scene);
        if (page) {
            for (size_t i = 0; i < cast.size(); i++)
                if (page->GetResourceCount(cast[i]) != inScene[i])
                    found = true;
        }
        std::fill(inScene.begin(), inScene.end(), 0);
    };
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        // Any heading from level 2 up ends the scene. After one that is not a scene, cues are
        // ignored until the next scene begins.
        if (p->GetOutlineLevel() >= 2) {
            closeScene();
            scene = p->GetType() == PT_SCENE ? p : nullptr;
            continue;
        }
        if (!scene || p->GetType() != PT_CUE || p->HasBracketedExtension())
            continue;
        const CString name = p->GetCueName();
        auto it = matches.find(name.GetString());
        if (it == matches.end()) {
            std::vector<int> who;
            for (size_t i = 0; i < cast.size(); i++)
                if (cast[i]->MatchesCue(name))
                    who.push_back(int(i));
            it = matches.emplace(name.GetString(), std::move(who)).first;
        }
        // One cue can match several characters, and each of them gets the count.
        for (int i : it->second)
            inScene[size_t(i)]++;
    }
    // The last scene has no heading after it to close it.
    closeScene();
    std::unordered_map<const CElement*, int> index;
    for (size_t i = 0; i < cast.size(); i++)
        index.emplace(cast[i], int(i));
    for (CElement* pe : m_breakdownPages)
        for (CElement* r : static_cast<CBreakdownPage*>(pe)->GetResources()) {
            auto it = index.find(r);
            // Counts page entries, not cues: a character with ten cues on one page adds 1.
            if (it != index.end())
                appearances[size_t(it->second)]++;
        }
    for (size_t i = 0; i < cast.size(); i++) {
        // One reference for the resource list and one for each page entry: a character on six
        // pages must show 7.
        const int expected = appearances[i] + 1;
        if (int(cast[i]->GetListRefs()) == expected)
            continue;
        // Reported before the repair, while the wrong count is still in place.
        ReportWithCommandLog("IC-2");
        found = true;
        // At most one of the two loops runs. The expected count is at least 1, so removing
        // references cannot bring the character down to zero.
        while (int(cast[i]->GetListRefs()) < expected)
            cast[i]->AddListRef();
        while (int(cast[i]->GetListRefs()) > expected)
            cast[i]->RemoveListRef();
    }
    return found;
}
