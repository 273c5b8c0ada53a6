#include "platform/base/CDocument.h"

#include <gtest/gtest.h>

// A frame's title bar follows the document's name through onTitleChanged: a path names the
// document after its file, an empty path (a new or imported script) leaves the name it
// was given, and nothing is told when nothing changed.
TEST(CDocument, Title_FollowsThePathAndTellsEachChange)
{
    CDocument doc;
    int told = 0;
    doc.onTitleChanged = [&] { told++; };
    doc.SetTitle("Untitled");
    EXPECT_EQ(told, 1);
    doc.SetPathName("/home/w/scripts/Night Bus.scp");
    EXPECT_EQ(doc.GetTitle(), CString("Night Bus.scp"));
    EXPECT_EQ(told, 2);
    doc.SetPathName("/home/w/scripts/Night Bus.scp");
    doc.SetTitle("Night Bus.scp");
    EXPECT_EQ(told, 2);
    doc.SetPathName(CString());
    EXPECT_EQ(doc.GetTitle(), CString("Night Bus.scp"));
    EXPECT_EQ(told, 3);
    doc.SetTitle("Untitled");
    EXPECT_EQ(told, 4);
}
