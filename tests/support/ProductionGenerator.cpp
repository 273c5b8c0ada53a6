/*
 * Fills a document with an invented script and the breakdown pages, resources and schedule that
 * belong to it. Run empties the document, then makes places, resources and scenes in that order,
 * because scenes draw from the lists the two earlier steps fill. Every choice comes from one
 * random sequence, so adding, removing or reordering a draw changes everything generated after it
 * for the same seed. Timing, undo and the modified flag are settled once the last scene is in.
 */
#include "tests/support/ProductionGenerator.h"

#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"
#include "tests/support/Random15.h"

#include <algorithm>
#include <vector>

namespace {

struct PLACE {
    const char* name;
    int locale;
    // How many sets MakePlaces creates under the location; the table gives 20 sets at 7 locations.
    int sets;
};

// A studio with its stages, a town and its streets nearby, and far places.
const PLACE kPlaces[] = {
    {"STUDIO", CLocationResource::LOCALE_STAGE, 5},  {"TOWN", CLocationResource::LOCALE_LOCAL, 4},
    {"HARBOUR", CLocationResource::LOCALE_LOCAL, 3}, {"FARM", CLocationResource::LOCALE_LOCAL, 2},
    {"DESERT", CLocationResource::LOCALE_REMOTE, 2}, {"MOUNTAINS", CLocationResource::LOCALE_REMOTE, 2},
    {"ISLAND", CLocationResource::LOCALE_REMOTE, 2},
};

// MakeResources indexes this with i % 6, so the 6 must change with the number of entries.
const int kOtherCategories[] = {CAT_PROPS, CAT_VEHICLES, CAT_ANIMALS, CAT_EXTRAS_ATMOS, CAT_WARDROBE, CAT_STUNTS};

// Serves a single run: the lists and counters start empty and Run does not clear them.
class Generator {
public:
    Generator(CTaviDoc& doc, const PRODUCTION_SPEC& spec) : m_doc(doc), m_spec(spec), m_random(spec.seed) {}

    GENERATED_PRODUCTION Run()
    {
        m_doc.OnNewDocument();
        // Relies on OnNewDocument leaving a unit at index 0; each scene is later mapped to it and
        // scheduled in it.
        m_result.unit = static_cast<CUnit*>(m_doc.GetUnitList().GetElementAt(0));
        m_result.unit->SetStartDate(COleDateTime(2024, 4, 1)); // a Monday
        m_doc.GetDaysOff().ToggleDate(COleDateTime(2024, 5, 27));
        m_doc.GetDaysOff().ToggleDate(COleDateTime(2024, 7, 4));
        m_doc.GetDaysOff().ToggleDate(COleDateTime(2024, 9, 2));
        MakePlaces();
        MakeResources();
        for (int i = 0; i < m_spec.scenes; ++i)
            MakeScene(i);
        // Comes after all scenes exist, so that the timing covers the whole script.
        m_doc.TimingCalc(true);
        m_doc.UndoFlushCue();
        m_doc.SetModifiedFlag(FALSE);
        return m_result;
    }

private:
    int Below(int n) { return m_random.Below(n); }

    // Adds whole words until the text, with its trailing space, reaches the wanted length. The
    // result can therefore run over or fall one short: Words(5) may give "the door" (8) or "news"
    // (4).
    CString Words(int characters)
    {
        static const char* const kWords[] = {"the", "door", "opens", "slowly", "and", "rain", "falls", "on",
                                             "her", "coat", "while", "they", "wait", "for", "news", "again"};
        CString text;
        while (text.GetLength() < characters)
            text += CString(kWords[Below(16)]) + " ";
        text.TrimRight();
        return text;
    }

    // Each location joins the resource list before its sets, which name it as their parent. Sets
    // are numbered from 1, as in "STUDIO 1".
    void MakePlaces()
    {
        for (const PLACE& place : kPlaces) {
            auto* location = new CLocationResource;
            location->SetName(EF_NAME, place.name);
            location->SetLocale(place.locale);
            m_doc.GetResourceList().AddElement(location);
            ++m_result.locations;
            for (int s = 0; s < place.sets; ++s) {
                auto* set = new CSetResource;
                set->SetName(EF_NAME, CString::Formatted("%s %d", place.name, s + 1));
                set->SetParent(location);
                m_doc.GetResourceList().AddElement(set);
                m_sets.push_back(set);
                ++m_result.sets;
            }
        }
    }

    void MakeResources()
    {
        // Three fifths of the resources are cast: 20 give 12 characters and 8 others. The minimum
        // of 2 only moves the border, since the loop still stops at the requested total.
        const int cast = std::max(2, m_spec.resources * 3 / 5);
        for (int i = 0; i < m_spec.resources; ++i) {
            CResource* resource;
            if (i < cast) {
                auto* character = new CCharacterResource;
                character->SetName(EF_NAME, CString::Formatted("CHARACTER %d", i + 1));
                resource = character;
                m_cast.push_back(resource);
                ++m_result.cast;
            } else {
                // The index runs on from the cast, so with 12 characters the first other resource
                // has i = 12 and takes category 0 of the table.
                resource = new CResource(kOtherCategories[i % 6]);
                resource->SetName(EF_NAME, CString::Formatted("ITEM %d", i + 1));
                m_other.push_back(resource);
            }
            // Some are busy elsewhere for part of the shoot: a window of a third to
            // five sixths of the shoot's likely span, somewhere inside it.
            if (i % 4 == 1) {
                // For 60 scenes span is 60 * 7 / 25 = 16, length is 5 + (0 to 7), and from is
                // below 16 - length, so the window ends by day 15. A third plus less than a half
                // stays under span, which keeps the bound for from above 0.
                const int span = std::max(14, m_spec.scenes * 7 / 25);
                const int length = span / 3 + Below(span / 2), from = Below(span - length);
                const COleDateTime start(2024, 4, 1);
                resource->InsertAvailabilityWindow(new DATEWIN{AddDays(start, from), AddDays(start, from + length)}, -1);
                ++m_result.windows;
            }
            m_doc.GetResourceList().AddElement(resource);
        }
    }

    // Writes one scene at the end of the script, then builds its detail, breakdown page and
    // schedule entry. The paragraphs come first because the detail, the page and both maps refer
    // to the heading paragraph.
    void MakeScene(int index)
    {
        // Stories come back to their places: half the scenes return to a recent set.
        CSetResource* set = !m_recent.empty() && Below(2) ? m_recent[size_t(Below(int(m_recent.size())))]
                                                          : m_sets[size_t(Below(int(m_sets.size())))];
        // Pushed even when already listed, so a set used repeatedly holds several of the six
        // places and is more likely to be drawn again.
        m_recent.push_back(set);
        if (m_recent.size() > 6)
            m_recent.erase(m_recent.begin());
        // About one scene in three is exterior and one in four is at night; the same two values
        // later set the page's heading flags, so text and flags agree.
        const bool exterior = Below(3) == 0, night = Below(4) == 0;
        const CString heading =
            CString(exterior ? "EXT. " : "INT. ") + set->GetName() + (night ? " - NIGHT" : " - DAY");
        CParagraph* header = Add(heading, PT_SCENE);
        header->AddSceneRecord()->number = CString::Formatted("%d", index + 1);
        const int beats = 1 + Below(6);
        std::vector<CResource*> speakers;
        for (int b = 0; b < beats; ++b) {
            if (Below(3) == 0) {
                Add(Words(40 + Below(200)), PT_ACTION);
                continue;
            }
            // The lower of two draws favours the first characters, giving leading and minor parts.
            // With 12 in the cast, the first is picked about 23 times in 144 and the last once.
            CResource* who = m_cast[size_t(std::min(Below(int(m_cast.size())), Below(int(m_cast.size()))))];
            // A character who speaks twice is listed twice; the HasResource test below keeps the
            // page to one entry each.
            speakers.push_back(who);
            Add(who->GetName(), PT_CUE);
            Add(Words(20 + Below(160)), PT_DIALOGUE);
        }
        auto* detail = new CDetail(header);
        m_doc.AddStoryElement(detail);
        m_doc.InsertOutlineNode(detail, nullptr);
        auto* page = new CBreakdownPage(header, &m_doc.GetResourceList());
        page->SetHeadingFlags(WORD((exterior ? HF_EXT : HF_INT) | (night ? HF_NIGHT : HF_DAY)));
        page->GetResources().AddElement(set)->value = 1;
        for (CResource* who : speakers)
            if (!page->HasResource(who))
                page->GetResources().AddElement(who)->value = 1;
        // Tries up to two items. A repeated draw is skipped and not replaced, and the loop does
        // nothing when all resources are cast.
        for (int k = Below(3); k > 0 && !m_other.empty(); --k) {
            CResource* item = m_other[size_t(Below(int(m_other.size())))];
            // Only extras get a quantity, 1 to 30; other items count 1 and use no random draw for
            // it.
            if (!page->HasResource(item))
                page->GetResources().AddElement(item)->value = 1 + (item->GetCategory() == CAT_EXTRAS_ATMOS ? Below(30) : 0);
        }
        // The page is entered in the document's list, under its heading in both maps, and in the
        // unit's schedule. Scenes are made in script order, so the schedule follows it.
        m_doc.GetBreakdownPageList().AddElement(page);
        m_doc.GetParaToPageMap().SetAt(header, page);
        m_doc.GetParaToUnitMap().SetAt(header, m_result.unit);
        m_result.unit->GetSchedule().AddElement(page);
    }

    // Links the paragraph after the current last one, so the order of calls is the order of the
    // script.
    CParagraph* Add(const CString& text, BYTE type)
    {
        auto* para = new CParagraph(text, type);
        m_doc.LinkParagraphAfter(para, m_doc.GetLastParagraph());
        return para;
    }

    CTaviDoc& m_doc;
    const PRODUCTION_SPEC m_spec;
    testsupport::Random15 m_random;
    GENERATED_PRODUCTION m_result;
    std::vector<CSetResource*> m_sets, m_recent;
    std::vector<CResource*> m_cast, m_other;
};

} // namespace

GENERATED_PRODUCTION GenerateProduction(CTaviDoc& doc, const PRODUCTION_SPEC& spec)
{
    return Generator(doc, spec).Run();
}
