#include "format/CRevisionSlug.h"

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
