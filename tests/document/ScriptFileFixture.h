// Helpers of the document-file tests: a temporary folder, a recording message box and
// password prompt, and the bytes of saved files.
#pragma once

#include "document/CFilePasswordDlg.h"
#include "production/CBreakdownPage.h"
#include "document/CTaviDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace filetest {

using Bytes = std::vector<unsigned char>;

// Answers the password dialog from a queue of texts; an empty queue cancels. Every
// answer goes through the dialog's own OnOK, as a person pressing OK would.
struct FakePasswordPrompt : IPasswordPrompt {
    int DoModal(CFilePasswordDlg& dlg) override
    {
        prompts.push_back(dlg.m_prompt.GetString());
        while (!answers.empty()) {
            dlg.m_password = answers.front().c_str();
            answers.pop_front();
            if (dlg.OnOK())
                return IDOK;
        }
        return IDCANCEL;
    }
    void PauseAfterRefusal() override { pauses++; }
    std::deque<std::string> answers;
    std::vector<std::string> prompts;
    int pauses = 0;
};

// Records every message box and answers from a queue (the default button when empty).
struct MessageRecorder {
    MessageRecorder()
    {
        previous = SetMessageBoxHandler([this](const CString& text, UINT type, UINT) {
            texts.push_back(text.GetString());
            if (!answers.empty()) {
                const int a = answers.front();
                answers.pop_front();
                return a;
            }
            const UINT buttons = type & 0x0F;
            if (buttons == MB_OKCANCEL)
                return (type & MB_DEFBUTTON2) ? int(IDCANCEL) : int(IDOK);
            if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL)
                return (type & MB_DEFBUTTON2) ? int(IDNO) : int(IDYES);
            return int(IDOK);
        });
    }
    ~MessageRecorder() { SetMessageBoxHandler(previous); }
    bool Saw(const std::string& text) const
    {
        for (const std::string& t : texts)
            if (t == text)
                return true;
        return false;
    }
    std::vector<std::string> texts;
    std::deque<int> answers;
    MessageBoxHandler previous;
};

// Gives every heading of the script its outline detail, as the editor does when a
// heading is typed (the generated scripts have none), so the integrity check passes.
inline void AddHeadingDetails(CTaviDoc& doc)
{
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext()) {
        if (p->GetOutlineLevel() < 2 || doc.GetParaElement(p))
            continue;
        auto* detail = new CDetail(p);
        doc.AddStoryElement(detail);
        doc.InsertOutlineNode(detail, nullptr);
    }
}

// Where two files first differ, with the bytes around it, for a failure message.
inline std::string FirstDifference(const Bytes& a, const Bytes& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        i++;
    if (i == a.size() && i == b.size())
        return "identical";
    std::string out = "sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + ", first difference at " +
                      std::to_string(i) + ":";
    for (const Bytes* x : {&a, &b}) {
        out += "\n ";
        for (size_t j = i >= 16 ? i - 16 : 0; j < std::min(x->size(), i + 16); j++)
            out += (j == i ? "[" : " ") + std::to_string(int((*x)[j]));
    }
    return out;
}

class ScriptFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = testenv::FreshHome() + "/scripts";
        std::system(("mkdir -p '" + folder + "'").c_str());
        CTaviDoc::SetPasswordPrompt(&prompt);
        doc.OnNewDocument();
    }
    void TearDown() override
    {
        CTaviDoc::SetPasswordPrompt(nullptr);
        doc.SetFilePassword(nullptr);
    }
    std::string Path(const std::string& name) const { return folder + "/" + name; }
    Bytes SaveBytes(const std::string& name)
    {
        EXPECT_TRUE(doc.OnSaveDocument(Path(name).c_str()));
        return testenv::ReadFile(Path(name));
    }

    std::string folder;
    MessageRecorder messages;
    FakePasswordPrompt prompt;
    CTaviDoc doc;
};

} // namespace filetest
