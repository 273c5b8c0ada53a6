// What the sides hold, answered from the schedule and the cast for the print engine.
#include "document/CTaviDoc.h"

#include "common/CWinAppEx.h"

#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CUnit.h"

// Turns the dialog's choice into the SIDES structure and hands it to m_print. The callbacks stay
// there after this method returns, so they capture their locals by value. What they hold of the
// unit and the actor are plain pointers, which have to stay valid for as long as the callbacks are
// used.
void CTaviDoc::PrepareSides()
{
    const SIDES_CHOICE choice = m_sidesChoice;
    // A unit or character that is no longer in the document's lists counts as not chosen: the
    // sides then cover every unit, or are not narrowed to an actor.
    CUnit* chosenUnit = choice.unit && m_units.FindNode(choice.unit) ? choice.unit : nullptr;
    CCharacterResource* actor =
        choice.character && m_resources.FindNode(choice.character) ? choice.character : nullptr;

    // The pages print the locked copies; a copy stands for its live paragraph while that
    // is still in the script.
    auto live = [this](const CParagraph* p) -> const CParagraph* {
        if (p && IsParagraphInScript(p))
            return p;
        const CParagraph* twin = p ? p->GetTwin() : nullptr;
        return twin && IsParagraphInScript(twin) ? twin : nullptr;
    };
    // A page of the unit's schedule shot on the day (listing the actor).
    auto shotThatDay = [actor, day = choice.day](const CUnit* unit, const CBreakdownPage* page) {
        // Both dates go through the same unit's GetDayIndex, so shooting days of that unit are
        // compared, not the dates themselves. Without an actor the day alone decides.
        return unit->GetDayIndex(unit->GetDayOfElement(page).date) == unit->GetDayIndex(day) &&
               (!actor || page->HasResource(actor));
    };
    auto unitOf = [this](const CParagraph* scene) -> CUnit* {
        CElement* unit = nullptr;
        // A null scene or one without an entry has no unit. The cast relies on m_paraToUnit
        // holding nothing but units as values.
        return scene && m_paraToUnit.Lookup(scene, unit) ? static_cast<CUnit*>(unit) : nullptr;
    };

    TPrint::SIDES sides;
    sides.isSceneInSides = [this, live, unitOf, shotThatDay, chosenUnit](const CParagraph* copy) {
        const CParagraph* scene = live(copy);
        CBreakdownPage* page = scene ? GetBreakdownPage(scene) : nullptr;
        CUnit* unit = unitOf(scene);
        // The order matters: page and unit are tested before they are used, and IsScheduled
        // precedes shotThatDay, which asks the unit for the page's day.
        return page && unit && (!chosenUnit || unit == chosenUnit) && unit->IsScheduled(page) &&
               shotThatDay(unit, page);
    };
    // Without an actor isActorCue keeps the state SIDES gave it at construction.
    if (actor)
        sides.isActorCue = [actor](const CParagraph* cue) { return actor->MatchesCue(cue->GetPlainText()); };
    sides.markHeaders = choice.markHeaders;
    sides.markCues = choice.markCues;
    sides.markLines = choice.markLines;
    sides.adjacentPages = choice.adjacentPages;
    sides.adjacentScenes = choice.adjacentScenes;
    sides.gray = choice.gray;

    sides.actorName = actor ? actor->GetName() : CString();
    // The player is the actor cast in the part.
    if (actor) {
        sides.playerName = actor->GetName(CF_ACTOR);
        sides.playerName.Trim();
    }
    sides.unitName = chosenUnit ? chosenUnit->GetName() : CString();
    sides.date = choice.day.Format("%m/%d/%Y");
    for (CElement* e : m_units) {
        auto* unit = static_cast<CUnit*>(e);
        if (chosenUnit && unit != chosenUnit)
            continue;
        bool shoots = false;
        // The type test guards the cast, since a schedule may hold elements other than pages. Once
        // a page fits, the short circuit skips the test for the rest.
        for (CElement* p : unit->GetSchedule())
            shoots = shoots || (p->GetType() == ET_BREAKDOWN_PAGE && shotThatDay(unit, static_cast<CBreakdownPage*>(p)));
        if (!shoots)
            continue;
        // Each entry captures its own unit and tells just whether a scene belongs to it; day and
        // actor are checked by isSceneInSides.
        sides.units.push_back({unit->GetName(), [live, unitOf, unit](const CParagraph* copy) {
                                   return unitOf(live(copy)) == unit;
                               }});
    }
    m_print.SetSides(std::move(sides));
}

namespace {

// The options of the sides dialog with their settings values and defaults.
struct SIDES_OPTION {
    const char* name;
    bool CTaviDoc::SIDES_CHOICE::*member;
    bool defaultValue;
};
// Loading and saving both run over this table, so an option added here with its key, member and
// default is handled by both.
const SIDES_OPTION kSidesOptions[] = {
    {"SidesHeaders", &CTaviDoc::SIDES_CHOICE::markHeaders, false},
    {"SidesCues", &CTaviDoc::SIDES_CHOICE::markCues, true},
    {"SidesLines", &CTaviDoc::SIDES_CHOICE::markLines, true},
    {"SidesPages", &CTaviDoc::SIDES_CHOICE::adjacentPages, false},
    {"SidesAdjacent", &CTaviDoc::SIDES_CHOICE::adjacentScenes, false},
    {"SidesGray", &CTaviDoc::SIDES_CHOICE::gray, true},
};

} // namespace

void CTaviDoc::LoadSidesOptions()
{
    CWinAppEx* app = GetWinAppEx();
    // A nonzero setting switches the option on. Without the application object the defaults are
    // set, so no member keeps an earlier value.
    for (const SIDES_OPTION& o : kSidesOptions)
        m_sidesChoice.*o.member = app ? app->GetSettingInt(o.name, o.defaultValue) != 0 : o.defaultValue;
}

void CTaviDoc::SaveSidesOptions() const
{
    CWinAppEx* app = GetWinAppEx();
    if (!app)
        return;
    for (const SIDES_OPTION& o : kSidesOptions)
        app->WriteSettingInt(o.name, m_sidesChoice.*o.member ? 1 : 0);
}
