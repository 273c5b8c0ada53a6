/*
 * With no handler set, the button type and the MB_DEFBUTTON2 flag decide the answer AfxMessageBox
 * returns; with one set, the handler's own answer comes back.
 */
#include "platform/base/AfxMessageBox.h"

#include <gtest/gtest.h>

TEST(AfxMessageBox, WithoutAHandler_AnswersTheDefaultButton)
{
    struct Case {
        UINT type;
        int answer;
    };
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
        {MB_RETRYCANCEL, IDRETRY},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfxMessageBox("headless", c.type), c.answer) << c.type;
}

TEST(AfxMessageBox, Handler_SeesTheBoxAndCanBeRemoved)
{
    CString seen;
    UINT seenType = 0;
    SetMessageBoxHandler([&](const CString& text, UINT type, UINT) {
        seen = text;
        seenType = type;
        return IDNO;
    });
    EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNO), IDNO);
    EXPECT_EQ(seen, "Save changes?");
    EXPECT_EQ(seenType, UINT(MB_YESNO));
    // Passing null returns the handler that was set. The lambda refers to this test's locals, so
    // it must be removed before they go.
    EXPECT_TRUE(bool(SetMessageBoxHandler(nullptr)));
    EXPECT_EQ(AfxMessageBox("again", MB_YESNO), IDYES);
}
