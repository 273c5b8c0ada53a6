// What the outline views ask of the document: the Delete Header gate, the current step's
// thread, a scene's threads, the outline colours and the sections of the strip board's
// dividers.
#include "tests/document/StoryFixture.h"

#include "production/CUnit.h"
#include "story/CDivider.h"

using namespace storytest;

TEST_F(StoryTest, OutlineGates_FollowTheCurrentElement)
{
    doc.SelectElement(nullptr, Detail(4));
    EXPECT_TRUE(doc.CanDeleteHeader());

    // A step: no header to delete, and its thread answers.
    bool isStep = false;
    doc.SelectElement(nullptr, b);
    EXPECT_FALSE(doc.CanDeleteHeader());
    EXPECT_EQ(doc.GetCurrentStepThread(&isStep), sub);
    EXPECT_TRUE(isStep);
    doc.SelectElement(nullptr, c);
    EXPECT_EQ(doc.GetCurrentStepThread(&isStep), nullptr);
    EXPECT_TRUE(isStep) << "a step without a thread is still a step";
    doc.SelectElement(nullptr, Detail(0));
    doc.GetCurrentStepThread(&isStep);
    EXPECT_FALSE(isStep);
}

TEST_F(StoryTest, SceneHasThreadStep_LooksAtTheScenesOwnSteps)
{
    EXPECT_TRUE(doc.SceneHasThreadStep(Detail(0), plot));
    EXPECT_TRUE(doc.SceneHasThreadStep(Detail(0), sub));
    EXPECT_FALSE(doc.SceneHasThreadStep(Detail(4), plot)) << "c has no thread";
    EXPECT_TRUE(doc.SceneHasThreadStep(Detail(4), nullptr));
    // Past the sequence heading up to the next scene detail: d belongs to scene 7.
    EXPECT_TRUE(doc.SceneHasThreadStep(Detail(7), plot));
    EXPECT_FALSE(doc.SceneHasThreadStep(Detail(7), sub));
    EXPECT_FALSE(doc.SceneHasThreadStep(d, plot)) << "not a detail of the outline: nothing after it counts";
}

TEST_F(StoryTest, OutlineColors_ByTypeOmissionAndLock)
{
    COLORREF text = 0, back = 0;
    EXPECT_FALSE(Para(0)->GetOutlineColors(text, back));
    EXPECT_EQ(text, PALETTEINDEX(PT_SCENE));
    EXPECT_EQ(back, PALETTEINDEX(14));
    Para(6)->GetOutlineColors(text, back);
    EXPECT_EQ(back, PALETTEINDEX(13));
    Para(6)->SetFlags(Para(6)->GetFlags() | PARA_SCENE_LOCKED);
    Para(6)->GetOutlineColors(text, back);
    EXPECT_EQ(back, PALETTEINDEX(5));
    Para(6)->SetFlags(Para(6)->GetFlags() & ~PARA_SCENE_LOCKED);

    // An omitted scene is grey; a run of them is shown by its first one only.
    CParagraph* scene = Para(4);
    scene->AddSceneRecord();
    scene->GetSceneRecord()->omitId = 3;
    EXPECT_TRUE(scene->GetOutlineColors(text, back));
    EXPECT_EQ(text, PALETTEINDEX(0));
    EXPECT_EQ(back, RGB(160, 160, 160));
    EXPECT_TRUE(scene->IsOmitRunStart());
    CParagraph* first = Para(0);
    first->AddSceneRecord();
    first->GetSceneRecord()->omitId = 2;
    EXPECT_FALSE(scene->IsOmitRunStart()) << "the scene before it is omitted too";
    EXPECT_TRUE(first->IsOmitRunStart());
    first->RemoveSceneRecord();
    scene->RemoveSceneRecord();
}

// A travel day heads no section; an end-of-day divider's section is its day, the pages
// above it since the previous divider, which a day drag moves and its bracket spans.
TEST(ElementListSections, DividersOfTheStripBoard)
{
    CElementList list;
    auto* p1 = new CStep; // stands in for a page: any element of level 1 or 2
    auto* eod1 = new CDivider(ET_END_OF_DAY);
    auto* p2 = new CStep;
    auto* p3 = new CStep;
    auto* travel = new CDivider(ET_TRAVEL_DAY);
    auto* eod2 = new CDivider(ET_END_OF_DAY);
    auto* eod3 = new CDivider(ET_END_OF_DAY);
    for (CElement* e : {static_cast<CElement*>(p1), static_cast<CElement*>(eod1), static_cast<CElement*>(p2),
                        static_cast<CElement*>(p3), static_cast<CElement*>(travel), static_cast<CElement*>(eod2),
                        static_cast<CElement*>(eod3)})
        list.AddElement(e);
    EXPECT_EQ(list.GetSectionEnd(list.FindNode(eod1)), list.FindNode(p1));
    EXPECT_TRUE(list.HasChildren(list.FindNode(eod1)));
    EXPECT_EQ(list.GetSectionEnd(list.FindNode(travel)), nullptr);
    EXPECT_FALSE(list.HasChildren(list.FindNode(travel)));
    // Right after the travel day: an empty day, and after another divider as well.
    EXPECT_EQ(list.GetSectionEnd(list.FindNode(eod2)), nullptr);
    EXPECT_FALSE(list.HasChildren(list.FindNode(eod2)));
    EXPECT_EQ(list.GetSectionEnd(list.FindNode(eod3)), nullptr);
    list.Clear();
}
