// What the explorers ask of the document: the names of new resources, the summary of an
// element in the hover tips, the Insert and Delete Header gates.
#include "document/CTaviDoc.h"

#include "tests/document/StoryFixture.h"

#include <gtest/gtest.h>

using storytest::StoryTest;

class DocumentForExplorers : public StoryTest {};

TEST_F(DocumentForExplorers, NewResources_TakeTheFirstFreeUntitledName)
{
    CElement* joe = doc.FindResource(19, "JOE");
    ASSERT_TRUE(doc.DoCmdAddAlias(joe, "UNTITLED CHARACTER 2"));
    const struct {
        int category;
        const char* name;
    } cases[] = {
        {19, "UNTITLED CHARACTER 1"}, {19, "UNTITLED CHARACTER 3"}, // 2 is JOE's alias
        {17, "untitled location 1"},  {17, "untitled location 2"},   {0, "untitled resource 1"},
        {5, "untitled resource 2"},
    };
    for (const auto& c : cases) {
        ELEMENT_NODE* node = doc.DoCmdInsertResource(c.category, nullptr, nullptr);
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_EQ(node->element->GetName(), CString(c.name));
    }
    // A cast name given is a name in capitals, as its cues are.
    const CString given = "ann";
    ELEMENT_NODE* ann = doc.DoCmdInsertResource(19, &given, nullptr);
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->element->GetName(), CString("ANN"));
    storytest::CheckStory(doc);
}

TEST_F(DocumentForExplorers, Summary_DescribesTheElementByKind)
{
    CElement* joe = doc.FindResource(19, "JOE");
    EXPECT_EQ(doc.GetElementSummary(joe).Str(), "Scenes: 1\nCues: 1");
    ASSERT_TRUE(doc.DoCmdAddAlias(joe, "JO"));
    EXPECT_EQ(doc.GetElementSummary(joe).Str(), "Scenes: 1\nCues: 1\nAliases: JO");
    EXPECT_EQ(doc.GetElementSummary(b).Str(), "Thread: SUB\nScene: INT. KITCHEN - NIGHT");
    EXPECT_EQ(doc.GetElementSummary(plot).Str(), "Steps: 2");
    EXPECT_EQ(doc.GetElementSummary(sub).Str(), "Steps: 1\nPart of: PLOT");
}

TEST_F(DocumentForExplorers, HeaderGates_FollowTheCurrentHeading)
{
    CString text;
    doc.UpdateCurrentPara(nullptr, Para(1));
    EXPECT_FALSE(doc.UpdateInsertHeaderText(&text)) << "an action paragraph";
    doc.UpdateCurrentPara(nullptr, Para(6));
    EXPECT_TRUE(doc.UpdateInsertHeaderText(&text));
    EXPECT_EQ(text, CString("Insert Sequence Header\tIns"));
    EXPECT_TRUE(doc.CanDeleteHeader());
    doc.SelectElement(nullptr, a);
    EXPECT_FALSE(doc.CanDeleteHeader()) << "a step is current";
}
