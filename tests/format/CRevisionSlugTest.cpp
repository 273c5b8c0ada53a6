#include "format/CRevisionSlug.h"

#include "platform/base/CArchive.h"
#include "tests/support/MemoryArchive.h"

#include <gtest/gtest.h>

TEST(CRevisionSlug, SetText_FindsTheColourWord)
{
    struct CASE {
        const char* text;
        int colour;
        const char* word;
    };
    const CASE cases[] = {
        {"REVISED %", -1, ""},
        {"Pink revisions", 1, "Pink"},
        {"  REVISED % (BLUE)  ", 0, "BLUE"},
        {"Canary draft", 2, "Canary"},
        {"Red pages", 7, "Red"},
        {"BLUEPRINT", -1, ""},          // not a whole word
        {"GREEN and BLUE", 0, "BLUE"},  // names are searched in colour order
        {"ORANGE and TAN", 8, "TAN"},   // names before aliases
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        CRevisionSlug slug;
        slug.SetText(c.text);
        EXPECT_EQ(slug.GetColourIndex(), c.colour);
        EXPECT_EQ(slug.GetColourWord(), c.word);
    }
}

TEST(CRevisionSlug, SetColour_AppendsReplacesAndRemoves)
{
    CRevisionSlug slug;
    slug.SetText("REVISED %");
    slug.SetColour(0);
    EXPECT_EQ(slug.GetText(), "REVISED % (BLUE)");
    slug.NextColour();
    EXPECT_EQ(slug.GetText(), "REVISED % (PINK)");
    EXPECT_EQ(slug.GetColourIndex(), 1);
    slug.SetColour(11);
    slug.NextColour();
    EXPECT_EQ(slug.GetText(), "REVISED % (BLUE)");
    slug.SetColour(-1);
    EXPECT_EQ(slug.GetText(), "REVISED %");
    EXPECT_FALSE(slug.HasColour());

    slug.SetText("Canary draft");
    slug.SetColourWord("Goldenrod");
    EXPECT_EQ(slug.GetText(), "Goldenrod draft");
    EXPECT_EQ(slug.GetColourIndex(), 4);
}

// Guards against a slug with two colour words losing one at each save while the format
// keeps its colour ("REVISED % BLUE PINK" -> "REVISED % PINK" -> "REVISED %").
TEST(CRevisionSlug, KeptColour_EverySlugComesBackAsItWasSavedAgainAndAgain)
{
    // Stores one slug with its colour kept and reads it into another; answers the length
    // of the stored text.
    auto storeAndRead = [](const CRevisionSlug& from, CRevisionSlug& into) {
        const std::vector<BYTE> bytes =
            testsupport::StoreWith([&from](CArchive& ar) { CRevisionSlug(from).Serialize(ar, 1); });
        testsupport::LoadWith(bytes, [&into](CArchive& ar) { into.Serialize(ar, 1); });
        return bytes.size() - 1 - 8; // the length byte, the block
    };
    const struct {
        const char* text;
        size_t stored;
    } cases[] = {
        {"REVISED % (BLUE)", 9},     // the colour is left out of the file
        {"REVISED % BLUE PINK", 19}, // a second colour word: stored whole
        {"BLUE REVISIONS %", 16},    // the word is not at the end
        {"Canary draft %", 14},
        {"REVISED % (PINK) GREEN", 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CRevisionSlug slug;
        slug.SetText(c.text);
        ASSERT_TRUE(slug.HasColour());
        for (int save = 0; save < 3; save++) {
            EXPECT_EQ(storeAndRead(slug, slug), c.stored);
            EXPECT_EQ(slug.GetText(), c.text);
        }
    }
    // Read under another colour, the stored colour word makes way for the current one.
    CRevisionSlug source, live;
    source.SetText("REVISED % BLUE PINK");
    live.SetText("REVISED % (GOLD)");
    storeAndRead(source, live);
    EXPECT_EQ(live.GetText(), "REVISED % GOLD PINK");
    EXPECT_EQ(live.GetColourIndex(), 4);
}
