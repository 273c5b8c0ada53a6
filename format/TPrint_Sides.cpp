// Sides: which locked pages and paragraphs belong to the chosen shoot day, and the cover
// page that names the actor or unit, the day and the scenes.
#include "format/TPrint.h"

#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "common/DrawHelpers.h"
#include "content/CParagraph.h"
#include "platform/gdi/CDC.h"

#include <algorithm>

namespace {

// Walks back paragraph by paragraph to the nearest earlier scene heading, omitted or not, and
// returns null at the start of the script. The scene passed in must not be null.
const CParagraph* SceneBefore(const CParagraph* scene)
{
    for (const CParagraph* p = scene->GetPrev(); p; p = p->GetPrev())
        if (p->GetType() == PT_SCENE)
            return p;
    return nullptr;
}

const CParagraph* SceneAfter(const CParagraph* scene)
{
    for (const CParagraph* p = scene->GetNext(); p; p = p->GetNext())
        if (p->GetType() == PT_SCENE)
            return p;
    return nullptr;
}

} // namespace

// A null scene, a non-scene paragraph, an omitted scene or an unset callback all give false, so
// callers can hand over the result of a lookup that found nothing.
bool TPrint::IsSceneInSides(const CParagraph* scene) const
{
    return scene && scene->GetType() == PT_SCENE && !scene->IsOmitted() && m_sides.isSceneInSides &&
           m_sides.isSceneInSides(scene);
}

bool TPrint::IsPageInSides(const CPage* page) const
{
    if (!page || !page->m_firstPara)
        return false;
    // With adjacentScenes set, a scene also counts when the heading just before or after it is in
    // the sides. If only scene 5 is chosen, 4, 5 and 6 qualify but 7 doesn't. The argument must
    // not be null, because the neighbour search dereferences it.
    auto qualifies = [this](const CParagraph* scene) {
        if (IsSceneInSides(scene))
            return true;
        return m_sides.adjacentScenes && (IsSceneInSides(SceneBefore(scene)) || IsSceneInSides(SceneAfter(scene)));
    };
    // The scene the page continues, then the scenes that start on it.
    if (const CParagraph* continued = page->m_firstPara->GetSceneHeader(); continued && qualifies(continued))
        return true;
    for (const CParagraph* p = page->m_firstPara; p; p = p->GetNext()) {
        if (p->GetType() == PT_SCENE && qualifies(p))
            return true;
        // The test comes after the paragraph has been examined, so a scene heading that is the
        // page's last paragraph still counts.
        if (p == page->m_lastPara)
            break;
    }
    return false;
}

// Works from the chosen scenes alone: a neighbour that only brought its page in is never
// highlighted. Dialogue is judged by the cue it belongs to, so a speech is marked only when its
// cue is the actor's.
bool TPrint::IsSidesHighlighted(const CParagraph* para) const
{
    if (m_printMode != PRINT_SIDES || !IsSceneInSides(para->GetSceneHeader()))
        return false;
    const auto actorCue = [this](const CParagraph* cue) {
        return cue && cue->GetType() == PT_CUE && m_sides.isActorCue && m_sides.isActorCue(cue);
    };
    switch (para->GetType()) {
    case PT_SCENE: return m_sides.markHeaders;
    case PT_CUE: return m_sides.markCues && actorCue(para);
    case PT_DIALOGUE: return m_sides.markLines && actorCue(para->GetCueOfDialogue());
    default: return false;
    }
}

// A page can be in the sides for one scene and carry others; paragraphs outside the chosen scenes
// print grey. Those with no scene header count as outside too.
bool TPrint::IsSidesGrey(const CParagraph* para) const
{
    return m_printMode == PRINT_SIDES && m_sides.gray && !IsSceneInSides(para->GetSceneHeader());
}

void TPrint::PrintSidesTitlePage(CDC* dc)
{
    TraceStep("TPrint::PrintSidesTitlePage()");
    const int lh = std::max(m_setup.m_lineHeight, 1);
    const bool actor = !m_sides.actorName.IsEmpty();
    CString text;
    if (actor) {
        text = "ACTOR'S SIDES\r\n\r\npart of\r\n\r\n\"" + m_sides.actorName + "\"\r\n";
    } else {
        CString unit = m_sides.unitName;
        unit.Trim();
        text = "UNIT SIDES (" + (unit.IsEmpty() ? CString("ALL SCHEDULED UNITS") : unit) + ")\r\n";
    }
    // Trimming before the codes are added drops the trailing line break, so the closing code
    // follows the last word and each later part brings its own "\r\n".
    text.Trim();
    text = "\2" + text + "\5";
    if (actor && !m_sides.playerName.IsEmpty())
        text += "\r\nPlayer -- " + m_sides.playerName;
    text += "\r\nShoot Day -- " + m_sides.date;
    int lines = 1;
    for (int i = 0; i < text.GetLength(); i++)
        if (text[i] == '\n')
            lines++;
    const int middle = m_setup.m_physicalWidth / 2;
    int y = -1440;
    DrawMultiline(dc, text, middle, y, 3);
    // Leaves one blank line under the block. With an actor and a player the text normally has 7
    // lines, so at a line height of 240 y goes from -1440 to -1440 - 8 * 240 = -3360.
    y -= (lines + 1) * lh;

    // Each unit's scenes of the day, in script order, as they print.
    const bool named = m_sides.unitName.IsEmpty() || actor;
    for (const SIDES::UNIT& unit : m_sides.units) {
        y -= lh;
        // Unit headings are left out when the title above already names the one unit asked for; an
        // actor's sides show them regardless.
        if (named) {
            DrawMultiline(dc, "--- " + unit.name + " ---", middle, y, 3);
            y -= 2 * lh;
        }
        const CPageList& pages = Shown();
        for (CPage* page = pages.GetNext(nullptr); page; page = pages.GetNext(page)) {
            if (!page->IsJobPage())
                continue;
            for (CParagraph* p = page->m_firstPara; p; p = p->GetNext()) {
                // Only the heading paragraph is printed, not the scene's body, and neighbours
                // don't count here. A scene scheduled by two units is listed under both. The
                // returned y is where the next heading starts.
                if (p->GetType() == PT_SCENE && IsSceneInSides(p) && unit.schedules && unit.schedules(p))
                    y = PrintParagraphLines(dc, p, y, 0, p->GetLineCount() - 1, false);
                if (p == page->m_lastPara)
                    break;
            }
        }
    }
    if (m_title.logo && dc)
        DrawPageLogo(dc, m_setup.m_left[FMT_ACTION]);
}
