// The relations graph's settings and the character relations the graph, the charts and
// the relations dialog read.
#include "document/CTaviDoc.h"

#include "content/CParagraph.h"
#include "platform/base/MulDiv.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"

#include <vector>

namespace {

// Keeps the relations graph's settings and computes how strongly characters and places are tied. A
// rebuild clears the old relations, counts shared scenes from the breakdown pages, then walks the
// script's cues to add weights that fade with distance. Place relations are a separate pass over
// locations and sets.
std::vector<CCharacterResource*> Characters(const CElementList& resources)
{
    std::vector<CCharacterResource*> out;
    for (CElement* e : resources)
        if (e->GetType() == ET_CHARACTER)
            out.push_back(static_cast<CCharacterResource*>(e));
    return out;
}

bool IsHeader(int type) { return type == PT_SCENE || type == PT_ACT || type == PT_SEQUENCE; }

} // namespace

void CTaviDoc::SetGraphSettings(double threshold, int geographic, double repellent, double attraction, int exclusion,
                                int circular, int lines)
{
    // Settings are split by type over two arrays, so slots do not follow parameter order:
    // exclusion is the fifth argument but sits in m_relInts[1].
    m_relDoubles[0] = threshold;
    m_relInts[0] = geographic;
    m_relDoubles[1] = repellent;
    m_relDoubles[2] = attraction;
    m_relInts[1] = exclusion;
    m_relInts[2] = circular;
    m_relInts[3] = lines;
}

void CTaviDoc::SetDefaultGraphSettings() { SetGraphSettings(0.25, 64, 2.61, 6.41, 1, 1, 1); }

void CTaviDoc::ClearCharacterRelations()
{
    for (CCharacterResource* c : Characters(m_resources))
        c->DeleteRelations();
}

void CTaviDoc::RebuildCharacterRelations()
{
    // Counts and weights are added onto what is there, so a rebuild without this would count the
    // same scenes twice.
    ClearCharacterRelations();
    for (CElement* e : m_breakdownPages) {
        std::vector<CCharacterResource*> cast;
        for (CElement* r : static_cast<CBreakdownPage*>(e)->GetResources())
            if (r->GetType() == ET_CHARACTER)
                cast.push_back(static_cast<CCharacterResource*>(r));
        // Ordered pairs are visited, so both sides get their count: a cast of three makes six
        // calls.
        for (CCharacterResource* a : cast)
            for (CCharacterResource* b : cast)
                if (a != b)
                    a->CountSceneWith(b);
    }
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        if (p->GetType() != PT_CUE)
            continue;
        CCharacterResource* speaker = GetCueCharacter(p);
        if (!speaker)
            continue;
        // Weight a pair starts from. With an action paragraph between two cues the pair gets 1024
        // - 5 = 1019, and the next different character starts from 509. Halving reaches 0 after at
        // most eleven pairings, which ends the scan.
        int weight = 1024;
        for (CParagraph* q = p->GetNext(); q && weight > 0; q = q->GetNext()) {
            const int type = q->GetType();
            if (IsHeader(type))
                break;
            if (type == PT_ACTION) {
                weight -= 5;
            } else if (type == PT_CUE) {
                CCharacterResource* other = GetCueCharacter(q);
                // A later cue of the speaker, or one without a character, neither adds weight nor
                // halves it.
                if (other && other != speaker) {
                    speaker->AddRelationWeight(other, weight);
                    other->AddRelationWeight(speaker, weight);
                    weight >>= 1;
                }
            }
        }
    }
}

void CTaviDoc::AddPlaceRelations(int weight)
{
    // Both totals must be complete before the second loop, since the first place handled already
    // needs the total for its own type.
    int locations = 0, sets = 0;
    for (CElement* e : m_resources) {
        if (e->GetType() == ET_LOCATION)
            locations++;
        else if (e->GetType() == ET_SET)
            sets++;
    }
    for (CElement* e : m_resources) {
        const int type = e->GetType();
        if (type != ET_LOCATION && type != ET_SET)
            continue;
        CountSharedScenes(e);
        AddRelationWeights(weight, type == ET_LOCATION ? locations : sets);
    }
}
