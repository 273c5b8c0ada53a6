/*
 * Checks a list that counts how often each string was added and picks the most frequent or the
 * dominant one from those counts.
 */
#include "document/CStrFreqList.h"

#include <gtest/gtest.h>

TEST(CStrFreqList, MostFrequent_NewestWinsATie)
{
    CStrFreqList list;
    EXPECT_EQ(list.GetMostFrequent(), nullptr);
    EXPECT_EQ(CString(list.GetMostFrequentString()), "");
    list.Add("A");
    list.Add("A");
    list.Add("B");
    EXPECT_EQ(CString(list.GetMostFrequentString()), "A");
    // The length of 1 cuts the text to "B", so A and B both stand at 2 and the later entry wins.
    list.Add("Bxyz", 1);
    EXPECT_EQ(CString(list.GetMostFrequentString()), "B");
    list.Add("a");
    EXPECT_EQ(list.GetMostFrequent()->count, 2); // "a" is counted apart from "A"
}

TEST(CStrFreqList, Dominant_NeedsFourTimesTheOthersLessEight)
{
    struct Case {
        int a, b;
        const char* expected;
    };
    // With four B the bound is 4 * 4 - 8 = 8, so eight A are enough and seven are not. With one B
    // it is negative and five A pass easily.
    for (Case c : {Case{5, 1, "A"}, Case{5, 4, ""}, Case{1, 0, "A"}, Case{8, 4, "A"}, Case{7, 4, ""}}) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        CStrFreqList list;
        for (int i = 0; i < c.b; i++)
            list.Add("B");
        for (int i = 0; i < c.a; i++)
            list.Add("A");
        EXPECT_EQ(CString(list.GetDominant()), c.expected);
    }
    CStrFreqList empty;
    EXPECT_EQ(CString(empty.GetDominant()), "");
}

TEST(CStrFreqList, AddAllAndMarks)
{
    CStringList words;
    words.AddTail("X");
    words.AddTail("Y");
    words.AddTail("X");
    CStrFreqList list;
    list.AddAll(words);
    list.SetAllMarks(3);
    int entries = 0;
    for (auto* e = list.GetHead(); e; e = e->next, entries++)
        EXPECT_EQ(e->mark, 3);
    EXPECT_EQ(entries, 2);
    // New entries go in at the head, and the second X raised its count without moving it forward.
    EXPECT_EQ(CString(list.GetHead()->text.get()), "Y");
}
