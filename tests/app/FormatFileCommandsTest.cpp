// Saving and loading ".stp" files through the file dialog: the remembered name, the file's
// bytes, and the refusals that leave the format as it was.
#include "app/FormatFileCommands.h"

#include "app/CTaviApp.h"
#include "app/FileDialogs.h"
#include "document/CTaviDoc.h"
#include "format/FormatFile.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The file dialog answers the path; it keeps what it was asked.
struct FileDialogAnswer {
    FILE_DIALOG_REQUEST asked;
    CString path;
    FileDialogRunner previous;
    FileDialogAnswer()
    {
        previous = SetFileDialogRunner([this](const FILE_DIALOG_REQUEST& r) {
            asked = r;
            FILE_DIALOG_ANSWER a;
            a.ok = !path.IsEmpty();
            a.path = path;
            return a;
        });
    }
    ~FileDialogAnswer() { SetFileDialogRunner(std::move(previous)); }
};

std::vector<BYTE> Bytes(CPrintSetup& setup)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    StoreFormatFile(ar, setup);
    ar.Close();
    return file.Detach();
}

} // namespace

TEST(FormatFileCommands, SaveAndLoadRememberTheNameAndRefusalsKeepTheFormat)
{
    CTaviApp app;
    const std::string home = testenv::FreshHome();
    CTaviDoc doc;
    doc.OnNewDocument();
    CPrintSetup& setup = doc.GetPrintSetup();
    setup.m_description = "Feature format";
    setup.m_types[FMT_SCENE].flags |= TF_UNDERLINE;
    FileDialogAnswer dialog;
    testsupport::MessageRecorder boxes;

    dialog.path = (home + "/Feature.stp").c_str();
    ASSERT_TRUE(SaveFormatCommand(doc, setup));
    EXPECT_EQ(dialog.asked.title, CString("Save Format"));
    EXPECT_FALSE(dialog.asked.open);
    EXPECT_EQ(doc.GetFormatName(), CString("Feature"));
    const std::vector<BYTE> saved = testenv::ReadFile(home + "/Feature.stp");
    ASSERT_GE(saved.size(), 13u);
    EXPECT_EQ(std::string(saved.begin(), saved.begin() + 13), std::string("\x0ATaviSetup2\x05\x00", 13));
    EXPECT_EQ(saved, Bytes(setup));

    // Another script loads it: the same format, and its name is remembered.
    CTaviDoc other;
    other.OnNewDocument();
    ASSERT_TRUE(LoadFormatCommand(other, other.GetPrintSetup()));
    EXPECT_EQ(dialog.asked.title, CString("Load Format"));
    EXPECT_EQ(Bytes(other.GetPrintSetup()), saved);
    EXPECT_EQ(other.GetFormatName(), CString("Feature"));
    EXPECT_EQ(dialog.asked.defaultName, CString("")) << "a new script has no format name yet";

    // A script file chosen by mistake, a damaged format and a missing file are refused.
    other.GetPrintSetup().m_description = "Kept";
    const std::vector<BYTE> kept = Bytes(other.GetPrintSetup());
    testenv::WriteFile(home + "/script.stp", {'T', 'a', 'v', 'i', 'D', 'o', 'c', 5, 0});
    std::vector<BYTE> damaged = saved;
    damaged.resize(saved.size() / 2);
    testenv::WriteFile(home + "/damaged.stp", damaged);
    for (const char* name : {"/script.stp", "/damaged.stp"}) {
        SCOPED_TRACE(name);
        dialog.path = (home + name).c_str();
        EXPECT_FALSE(LoadFormatCommand(other, other.GetPrintSetup()));
        EXPECT_EQ(Bytes(other.GetPrintSetup()), kept);
    }
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], "The file you selected is not a format file.");
    EXPECT_EQ(boxes.texts[1].rfind("Unexpected end of file", 0), 0u) << boxes.texts[1];
    EXPECT_EQ(other.GetFormatName(), CString("Feature"));
    dialog.path.Empty();
    EXPECT_FALSE(LoadFormatCommand(other, other.GetPrintSetup())) << "cancelled";
}
