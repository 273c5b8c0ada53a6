// The page-list form over a locked chain longer than the value that stands for "no
// paragraph": that value then names a real paragraph.
#include "content/CParagraph.h"
#include "format/CPageList.h"
#include "tests/support/MemoryArchive.h"

#include <gtest/gtest.h>

TEST(CPageListLongChain, IndexOfNoParagraph_NamesAParagraphOfALongerChain)
{
    // Two more than the special value, so the index NoParagraph is a real paragraph and still has
    // one after it.
    const int count = CPageList::NoParagraph + 2;
    auto chainOf = [count] {
        CParagraph* first = nullptr;
        CParagraph* last = nullptr;
        for (int i = 0; i < count; i++) {
            auto* p = new CParagraph("x", PT_ACTION);
            p->SetLineCount(1);
            // The one letter and the closing blank make a line of length 2, which is why the page
            // below ends at offset 2.
            p->GetLineRecord(0)->length = 2;
            if (last) {
                last->SetNext(p);
                p->SetPrev(last);
            } else {
                first = p;
            }
            last = p;
        }
        return first;
    };
    CPageList stored;
    stored.m_ownsParagraphs = 1;
    stored.SetParagraphs(chainOf(), true);
    CParagraph* target = stored.GetAnchor();
    // NoParagraph steps from the anchor reach the paragraph whose index equals the special value.
    for (int i = 0; i < CPageList::NoParagraph; i++)
        target = target->GetNext();
    CPage* page = stored.AppendPage();
    page->m_firstPara = page->m_lastPara = target;
    page->m_endOffset = 2;
    const std::vector<BYTE> bytes = testsupport::StoreWith([&](CArchive& ar) { stored.SerializePages(ar); });

    CPageList loaded;
    // The second list has a chain of its own with the same length. Pointers cannot match between
    // the two, so the page has to be found again through the stored index.
    loaded.SetParagraphs(chainOf(), true);
    testsupport::LoadWith(bytes, [&](CArchive& ar) { loaded.SerializePages(ar); });
    ASSERT_EQ(loaded.GetCount(), 1);
    const CParagraph* expected = loaded.GetAnchor();
    for (int i = 0; i < CPageList::NoParagraph; i++)
        expected = expected->GetNext();
    EXPECT_EQ(loaded.GetNext(nullptr)->m_firstPara, expected);
}
