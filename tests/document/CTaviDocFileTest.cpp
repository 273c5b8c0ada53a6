#include "bench/ScriptGenerator.h"
#include "document/ScriptFile.h"
#include "tests/document/ScriptFileFixture.h"

using namespace filetest;

namespace {

DWORD XorOf(const Bytes& b) { return XorDwords(b.data(), b.size()); }

} // namespace

TEST_F(ScriptFileTest, NewDocument_SavesWithHeaderTrailerAndReadsBackIdentically)
{
    const Bytes first = SaveBytes("new.scp");
    ASSERT_GE(first.size(), 64u);
    EXPECT_EQ(std::string(first.begin(), first.begin() + 7), "TaviDoc");
    EXPECT_EQ(first[7], 5);
    EXPECT_EQ(first[8], 0);
    EXPECT_EQ(first.size() % 4, 0u);
    EXPECT_EQ(XorOf(first), 0u);

    ASSERT_TRUE(doc.OnOpenDocument(Path("new.scp").c_str())) << (messages.texts.empty() ? "" : messages.texts[0]);
    const Bytes second = SaveBytes("again.scp");
    EXPECT_TRUE(first == second) << FirstDifference(first, second);
}

TEST_F(ScriptFileTest, GeneratedScript_SecondSaveIsByteIdentical)
{
    GenerateScript(doc, 120, 4242);
    const Bytes first = SaveBytes("big.scp");
    ASSERT_TRUE(doc.OnOpenDocument(Path("big.scp").c_str()));
    const Bytes second = SaveBytes("big2.scp");
    EXPECT_TRUE(first == second) << FirstDifference(first, second);
}

TEST_F(ScriptFileTest, EveryKindOfElement_ReadsBackToTheSameModelAndSavesIdentically)
{
    BuildEveryKind(doc);
    ASSERT_FALSE(doc.CheckIntegrity(true)) << (messages.texts.empty() ? "" : messages.texts.back());
    const Bytes first = SaveBytes("every.scp");
    ASSERT_TRUE(doc.OnOpenDocument(Path("every.scp").c_str())) << (messages.texts.empty() ? "" : messages.texts.back());
    const Bytes second = SaveBytes("every2.scp");
    EXPECT_TRUE(first == second) << FirstDifference(first, second);
    EXPECT_FALSE(doc.CheckIntegrity(true)) << (messages.texts.empty() ? "" : messages.texts.back());

    // Spot checks of what came back.
    EXPECT_EQ(doc.GetBookmarkCount(), 2);
    EXPECT_EQ(doc.GetOmittedScenes().GetCount(), 1);
    EXPECT_EQ(doc.GetThreadList().GetCount(), 2);
    EXPECT_EQ(doc.GetResourceList().GetCount(), 5);
    EXPECT_EQ(doc.GetBreakdownPageList().GetCount(), 2);
    EXPECT_EQ(doc.GetNoteList().GetCount(), 1);
    EXPECT_EQ(doc.GetUnitCount(), 2);
    EXPECT_EQ(doc.GetUnit(0)->GetSchedule().GetCount(), 1);
    EXPECT_NE(doc.GetUnit(0)->GetBudget(), nullptr);
    auto* joe = static_cast<CCharacterResource*>(doc.GetResourceList().GetElementAt(0));
    EXPECT_EQ(joe->GetAliases().GetCount(), 1);
    auto* kitchen = static_cast<CSetResource*>(doc.GetResourceList().GetElementAt(3));
    EXPECT_EQ(kitchen->GetParent(), doc.GetResourceList().GetElementAt(2));
    auto* sub = static_cast<CThread*>(doc.GetThreadList().GetElementAt(1));
    EXPECT_EQ(sub->GetParent(), doc.GetThreadList().GetElementAt(0));
}
