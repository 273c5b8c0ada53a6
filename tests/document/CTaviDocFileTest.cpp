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
