// The character relations the document builds, the relations graph's layout and its
// settings dialog, headless.
#include "tests/story/relations/GraphFixture.h"

#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "story/relations/CGraphLayout.h"
#include "story/relations/CGraphSettingsDlg.h"
#include "story/relations/CRelationsDlg.h"
#include "tests/support/UiRecorder.h"

#include <gtest/gtest.h>

#include <cmath>

using graphtest::MakeScript;

namespace {

// Small scripts with known cues are turned into relations, and the weights are checked against
// sums worked out by hand. In this script BOB and CARL share both scenes, while ANNA is in the
// first one only and speaks there twice; the relation and dialog tests rely on that. The layout
// tests need no document: they fill a CGraphLayout with nodes directly and run its steps one by
// one or as a whole. The settings tests check that slider positions survive the way into the
// document and back.
const std::vector<edittest::PARA_SPEC> kTwoScenes = {
    {PT_SCENE, "INT. KITCHEN - DAY"},
    {PT_ACTION, "They sit."},
    {PT_CUE, "ANNA"},
    {PT_DIALOGUE, "Hello."},
    {PT_CUE, "BOB"},
    {PT_DIALOGUE, "Hi."},
    {PT_CUE, "ANNA"},
    {PT_DIALOGUE, "Again."},
    {PT_CUE, "CARL"},
    {PT_DIALOGUE, "Me too."},
    {PT_SCENE, "EXT. STREET - NIGHT"},
    {PT_CUE, "BOB"},
    {PT_DIALOGUE, "Out here."},
    {PT_CUE, "CARL"},
    {PT_DIALOGUE, "Yes."},
};

// Null means either that a name is not in the cast or that the two have no relation. Callers that
// expect a relation assert on the result first.
const DYAD* Relation(CTaviDoc& doc, const char* a, const char* b)
{
    CCharacterResource* ca = doc.FindCastMember(a);
    CCharacterResource* cb = doc.FindCastMember(b);
    return ca && cb ? ca->GetRelation(cb) : nullptr;
}

} // namespace

TEST(CharacterRelations, SharedScenesAndDialogueWeightsInBothDirections)
{
    CTaviDoc doc;
    MakeScript(doc, kTwoScenes);
    doc.RebuildCharacterRelations();
    // The weights are sums over the walks. ANNA and BOB get 1024 + 1024 = 2048, ANNA and CARL 512
    // + 1024 = 1536. BOB and CARL get 512 in the kitchen and 1024 in the street, where CARL is the
    // next to speak, again 1536.
    struct CASE {
        const char* a;
        const char* b;
        int scenes;
        int weight;
    };
    // ANNA's walk: BOB 1024, her own cue changes nothing, CARL 512; BOB's: ANNA 1024,
    // CARL 512; ANNA's second: CARL 1024; the walk ends at the next scene.
    for (const CASE& c : {CASE{"ANNA", "BOB", 1, 2048}, CASE{"ANNA", "CARL", 1, 1536}, CASE{"BOB", "CARL", 2, 1536}}) {
        // Each character holds its own record of the relation, so both directions are looked up
        // and must agree.
        for (const auto& [x, y] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
            const DYAD* d = Relation(doc, x, y);
            ASSERT_NE(d, nullptr) << x << " - " << y;
            EXPECT_EQ(d->sharedScenes, c.scenes) << x << " - " << y;
            EXPECT_EQ(d->weight, c.weight) << x << " - " << y;
        }
    }
    // Built again, nothing doubles; cleared, nothing remains.
    doc.RebuildCharacterRelations();
    // The rebuild has to drop the old sums first; adding to them would give 4096.
    EXPECT_EQ(Relation(doc, "ANNA", "BOB")->weight, 2048);
    doc.ClearCharacterRelations();
    EXPECT_EQ(Relation(doc, "ANNA", "BOB"), nullptr);
}

TEST(CharacterRelations, ActionParagraphsWearTheWalkDown)
{
    // 1024 - 204 x 5 is still above 0; after 205 action paragraphs the walk has ended.
    for (const auto& [actions, weight] : {std::pair{204, 4}, std::pair{205, 0}}) {
        // ANNA's cue starts the walk at 1024 and her dialogue line takes nothing off. 204 action
        // paragraphs cost 1020 and leave 4 for BOB; 205 would cost 1025, so nothing is left.
        std::vector<edittest::PARA_SPEC> script = {{PT_SCENE, "INT. HALL - DAY"}, {PT_CUE, "ANNA"},
                                                           {PT_DIALOGUE, "Wait."}};
        for (int i = 0; i < actions; i++)
            script.push_back({BYTE(PT_ACTION), "Time passes."});
        script.push_back({BYTE(PT_CUE), "BOB"});
        script.push_back({BYTE(PT_DIALOGUE), "Here."});
        CTaviDoc doc;
        MakeScript(doc, script);
        doc.RebuildCharacterRelations();
        const DYAD* d = Relation(doc, "BOB", "ANNA");
        // The relation exists even at weight 0, because a shared scene is enough to create it.
        ASSERT_NE(d, nullptr) << actions; // they share the scene
        EXPECT_EQ(d->weight, weight) << actions;
    }
}

TEST(CharacterRelations, SharedPlacesAddTheirWeight)
{
    CTaviDoc doc;
    MakeScript(doc, kTwoScenes);
    doc.RebuildCharacterRelations();
    // Kept as a number, so the check below sees only what the places add.
    const int before = Relation(doc, "BOB", "CARL")->weight;
    doc.AddPlaceRelations(64);
    // Each of the two sets holds BOB and CARL once: 2 x MulDiv(1, 64, 2 x 2).
    EXPECT_EQ(Relation(doc, "BOB", "CARL")->weight - before, 32);
    // ANNA is in the kitchen only, so she and BOB gain one set's share of 16, where BOB and CARL
    // gain it twice.
    EXPECT_EQ(Relation(doc, "ANNA", "BOB")->weight, 2048 + 16);
}

TEST(RelationsDialog, RelatedCharactersBySharedScenesThenWeightAndTheirScenes)
{
    CTaviDoc doc;
    MakeScript(doc, kTwoScenes);
    // A dialog of its own, loaded before a current character is set.
    CRelationsDlg empty(doc);
    empty.Load();
    EXPECT_TRUE(empty.GetRows().empty()) << "no current character";

    doc.SetCurrentCharacter(nullptr, doc.FindCastMember("BOB"));
    CRelationsDlg dlg(doc);
    dlg.Load();
    EXPECT_EQ(dlg.GetCaption(), "Relations for Bob");
    EXPECT_EQ(dlg.GetColumnTitle(), "Characters Related to Bob");
    ASSERT_EQ(dlg.GetRows().size(), 2u);
    // Shared scenes outrank weight: CARL comes first with 2 scenes and weight 1536, although ANNA
    // has weight 2048 from her single scene.
    EXPECT_EQ(dlg.GetRows()[0].name, "CARL"); // two shared scenes
    EXPECT_EQ(dlg.GetRows()[1].name, "ANNA");
    // Load builds the relations, fills its rows and frees the relations again, so the rows must
    // not point into them.
    EXPECT_EQ(doc.FindCastMember("BOB")->GetRelationList().size(), 0u) << "the relations are freed again";

    dlg.SelectRow(0);
    ASSERT_EQ(dlg.GetScenes().size(), 2u);
    EXPECT_EQ(dlg.GetScenes()[0].header, doc.GetFirstParagraph());
    // Eight characters are the seven of the time and the tab. The first scene starts at zero.
    EXPECT_EQ(dlg.GetScenes()[0].text.Left(8), "[00:00]\t");
    dlg.SelectScene(1);
    // Selecting a scene in the dialog also moves the document's current scene.
    EXPECT_EQ(doc.GetCurrentScene(), dlg.GetScenes()[1].header);
    // The edit shows the scene's synopsis from its breakdown page.
    CBreakdownPage* page = doc.GetBreakdownPage(dlg.GetScenes()[0].header);
    ASSERT_NE(page, nullptr);
    page->SetName(PF_SYNOPSIS, "Bob meets Carl");
    // The synopsis is fetched when a scene is selected, so the scene is selected again after the
    // page has changed.
    dlg.SelectScene(0);
    EXPECT_EQ(dlg.GetSynopsis(), "Bob meets Carl");
    dlg.SelectRow(1);
    EXPECT_EQ(dlg.GetScenes().size(), 1u);
    // Another character brings a new scene list with no scene selected yet, so the old synopsis
    // must not stay behind.
    EXPECT_TRUE(dlg.GetSynopsis().IsEmpty());
}

// ---- layout

namespace {

// A ring of n nodes, each related to the next, from the seed.
CGraphLayout Ring(int n, uint32_t seed)
{
    CGraphLayout layout;
    CRandom random(seed);
    for (int i = 0; i < n; i++) {
        GRAPH_NODE node;
        node.name = CString::Formatted("N%d", i);
        node.width = 600;
        node.height = 200;
        // The weights run through 0.2, 0.4, 0.6, 0.8 and 1.0 and then repeat, so light and heavy
        // nodes are mixed.
        node.weight = (i % 5 + 1) / 5.0;
        // px is drawn before py for each node. The same seed gives the same start only while this
        // order holds.
        node.px = CGraphLayout::UniformHalf(random);
        node.py = CGraphLayout::UniformHalf(random);
        node.relationCount = 1;
        // The last node is related to node 0, which closes the ring. The relation is entered on
        // one side only.
        node.related[0] = (i + 1) % n;
        node.relationWeight[0] = 1.0;
        layout.nodes.push_back(node);
    }
    layout.topBand = 300;
    return layout;
}

} // namespace

TEST(GraphLayout, AFixedSeedConvergesToTheSamePlacesInsideThePage)
{
    std::atomic<bool> stop{false};
    CGraphLayout a = Ring(12, 77), b = Ring(12, 77);
    int placements = 0;
    // Only the first layout gets a callback, so the comparison below also shows that reporting
    // placements does not change the outcome.
    EXPECT_TRUE(a.Run(stop, 60, 120, [&] { placements++; }));
    EXPECT_TRUE(b.Run(stop, 60, 120));
    EXPECT_GT(placements, 0);
    for (size_t i = 0; i < a.nodes.size(); i++) {
        const GRAPH_NODE& n = a.nodes[i];
        EXPECT_EQ(n.x, b.nodes[i].x);
        EXPECT_EQ(n.y, b.nodes[i].y);
        // x and y are the middle of the box, so half its size is taken off or added to reach the
        // edges.
        EXPECT_GE(n.x - n.width / 2, 0);
        EXPECT_LE(n.x + n.width / 2, CGraphLayout::Page);
        EXPECT_GE(n.y - n.height / 2, 0);
        EXPECT_LE(n.y + n.height / 2, CGraphLayout::Page);
    }
    // Laid out, no two boxes overlap.
    for (size_t i = 0; i < a.nodes.size(); i++)
        for (size_t j = i + 1; j < a.nodes.size(); j++) {
            const GRAPH_NODE &p = a.nodes[i], &q = a.nodes[j];
            // Two boxes are clear of each other once their middles are half the summed widths
            // apart, or half the summed heights: 600 across or 200 down here. Touching edges are
            // allowed.
            const bool apart = std::abs(p.x - q.x) >= (p.width + q.width) / 2 ||
                               std::abs(p.y - q.y) >= (p.height + q.height) / 2;
            EXPECT_TRUE(apart) << p.name.GetString() << " and " << q.name.GetString();
        }
}

TEST(GraphLayout, StartPositionsStayInTheUnitSquareAndDivergedOnesStayOnThePage)
{
    CRandom random(1);
    for (int i = 0; i < 10000; i++) {
        const double v = CGraphLayout::UniformHalf(random);
        ASSERT_GE(v, -0.5);
        ASSERT_LE(v, 0.5);
    }
    CGraphLayout layout = Ring(3, 5);
    // Positions as a diverged layout could leave them. NaN compares false with everything, so a
    // plain range check can let it through.
    layout.nodes[0].px = NAN;
    layout.nodes[1].py = INFINITY;
    layout.PlaceOnGrid();
    for (const GRAPH_NODE& n : layout.nodes) {
        // Kept a box's size from the edges, then snapped down to the grid.
        EXPECT_GE(n.x, n.width - CGraphLayout::Grid);
        EXPECT_LE(n.x, CGraphLayout::Page - n.width);
        EXPECT_GE(n.y, n.height - CGraphLayout::Grid);
        EXPECT_LE(n.y, CGraphLayout::Page - n.height);
        EXPECT_EQ(n.x % CGraphLayout::Grid, 0);
    }
}

TEST(GraphLayout, ForcesRepelAttractAndIgnoreCoincidentNodes)
{
    CGraphLayout layout;
    GRAPH_NODE n;
    n.px = n.py = 0.1;
    layout.nodes = {n, n};
    // The nodes share one place, so their distance is 0 and has no direction to push in. Dividing
    // by it would spread NaN through the layout.
    layout.ForceStep();
    // Same place: no repulsion; only the centre pulls, alike for both.
    EXPECT_EQ(layout.nodes[0].px, layout.nodes[1].px);
    // The centre is at 0, so a node at 0.1 moves towards smaller values.
    EXPECT_LT(layout.nodes[0].px, 0.1);
    EXPECT_TRUE(std::isfinite(layout.nodes[0].px));

    layout.nodes[0].px = -0.1;
    layout.nodes[1].px = 0.1;
    layout.nodes[0].py = layout.nodes[1].py = 0;
    layout.ForceStep();
    EXPECT_LT(layout.nodes[0].px, -0.1) << "unrelated nodes push apart";
    // The step before moved both nodes, so they are put back before the next force is tried.
    layout.nodes[0].px = -0.1;
    layout.nodes[1].px = 0.1;
    // With repulsion switched off, the push cannot hide the pull of the relation.
    layout.repellent = 0;
    layout.nodes[0].relationCount = 1;
    layout.nodes[0].related[0] = 1;
    layout.nodes[0].relationWeight[0] = 1;
    layout.ForceStep();
    EXPECT_GT(layout.nodes[0].px, -0.1) << "related nodes pull together";
}

TEST(GraphLayout, LightNodesGiveWayAndDraggedNodesStayOffTheEdge)
{
    CGraphLayout layout = Ring(2, 3);
    // Same x, and 100 apart in y with boxes 200 high, so the two overlap by half their height.
    layout.nodes[0].x = layout.nodes[1].x = 5000;
    layout.nodes[0].y = 5000;
    layout.nodes[1].y = 5100;
    layout.nodes[0].weight = 1.0;
    layout.nodes[1].weight = 0.1;
    EXPECT_GT(layout.RemoveOverlaps(60, 120), 0);
    EXPECT_GE(std::abs(layout.nodes[1].y - layout.nodes[0].y), 200);
    EXPECT_GT(std::abs(layout.nodes[1].y - 5100), std::abs(layout.nodes[0].y - 5000)) << "the light node moves more";

    EXPECT_TRUE(layout.MoveNode(0, -500, 20000));
    // A dragged box stops 30 units from the edge. For a width of 600 that puts the middle at 330,
    // and for a height of 200 at 9870 at the bottom.
    EXPECT_EQ(layout.nodes[0].x, 300 + 30);
    EXPECT_EQ(layout.nodes[0].y, 10000 - 100 - 30);
    // The same point, 330 and 9870, must hit the node where it was put. A miss gives -1.
    EXPECT_EQ(layout.HitTest(330, 9870), 0);
    EXPECT_EQ(layout.HitTest(5, 5), -1);
}

TEST(GraphLayout, TheStopRequestEndsTheRunAfterOneStep)
{
    CGraphLayout layout = Ring(30, 9);
    // The request is set before the run starts. False tells a stopped run from one that came to
    // its own end, which gives true.
    std::atomic<bool> stop{true};
    EXPECT_FALSE(layout.Run(stop, 60, 120));
}

// ---- settings

TEST(GraphSettingsDialog, PositionsReadBackUnchangedAndDefaults)
{
    CTaviDoc doc;
    doc.DeleteContents(); // a new document's defaults
    // The dialog gets no graph view, which is what makes the Refresh at the end fail.
    CGraphSettingsDlg dlg(doc, nullptr);
    dlg.Load();
    EXPECT_EQ(dlg.threshold, 32);
    EXPECT_EQ(dlg.geographic, 64);
    EXPECT_EQ(dlg.repellent, 64);
    EXPECT_EQ(dlg.attraction, 64);
    EXPECT_FALSE(dlg.exclude);
    // Opening and closing never moves a slider, whatever its position.
    for (int pos = 0; pos <= CGraphSettingsDlg::SliderMax; pos++) {
        dlg.threshold = dlg.repellent = dlg.attraction = dlg.geographic = pos;
        dlg.Apply();
        dlg.Load();
        ASSERT_EQ(dlg.threshold, pos);
        ASSERT_EQ(dlg.repellent, pos);
        ASSERT_EQ(dlg.attraction, pos);
        ASSERT_EQ(dlg.geographic, pos);
    }
    dlg.exclude = true;
    dlg.circular = false;
    // The loop above has applied many values, so the flag is cleared to see what this one Apply
    // does.
    doc.SetModifiedFlag(FALSE);
    dlg.Apply();
    EXPECT_TRUE(doc.IsModified());
    // The check box is stored as a level: 2 when set, 1 when not, as the defaults show below.
    EXPECT_EQ(doc.GetExclusionLevel(), 2);
    EXPECT_EQ(doc.GetCircularNodes(), 0);
    dlg.Defaults();
    // Compared exactly, because Defaults must store these very values and not ones worked back
    // from a slider position.
    EXPECT_EQ(doc.GetConnectionThreshold(), 0.25);
    EXPECT_EQ(doc.GetRepellentForce(), 2.61);
    EXPECT_EQ(doc.GetExclusionLevel(), 1);
    EXPECT_TRUE(dlg.circular);

    // Refresh without a laid-out graph: the error sound, the values stored all the same.
    testsupport::UiRecorder ui;
    dlg.geographic = 10;
    EXPECT_FALSE(dlg.Refresh());
    EXPECT_EQ(ui.sounds.size(), 1u);
    // The geographic part is stored as the slider's own number, so 10 comes back as 10.
    EXPECT_EQ(doc.GetGeographicComponent(), 10);
}
