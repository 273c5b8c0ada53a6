/*
 * Checks the wording of file errors and that a failed save leaves the old file whole. Each failing
 * save runs the same store function over a file that already holds three bytes, while a recorder
 * catches the message boxes. After each failure the file is read back and the files in its folder
 * are counted, so a damaged target or a leftover temporary file would both show.
 */
#include "common/FileChecks.h"

#include "platform/base/AfxMessageBox.h"
#include "platform/base/CArchive.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <vector>

namespace {

// Counts regular files directly in the folder; subfolders and what they hold are left out.
int FilesIn(const std::string& folder)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files += entry.is_regular_file();
    return files;
}

} // namespace

TEST(FileChecks, FileExceptionText_TheSystemsTextPerCause)
{
    const struct {
        int cause;
        const char* text;
    } cases[] = {
        {CFileException::none, ""},
        {CFileException::genericException, ""},
        {CFileException::fileNotFound, "File not found."},
        {CFileException::accessDenied, "Access denied."},
        {CFileException::invalidFile, "Invalide file handle."},
        {CFileException::lockViolation, "Lock violation"},
        {CFileException::diskFull, "Disk is full."},
        {CFileException::endOfFile, "End of file."},
        {CFileException::fileTooLarge, "File too large."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        EXPECT_EQ(FileExceptionText(CFileException(c.cause)), c.text);
    }
    EXPECT_EQ(FileFailureMessage(true, "/x/a.bdn", CFileException(CFileException::fileNotFound)),
              "Unable to open the file /x/a.bdn.  File not found.");
}

// A save over a file the user marked read-only (0444) in a writable folder is refused
// with the system's message, and the file stays as it was; a write past the file-size
// limit names the file the user chose (not the temporary one) and its own cause.
TEST(FileChecks, SaveFileChecked_RefusesReadOnlyFilesAndNamesTheChosenFile)
{
    const std::string home = testenv::FreshHome();
    const CString path = CString(home.c_str()) + "/Sheet.bdn";
    const auto store = [](CArchive& ar) { ar << CString("TaviGrid2") << CString(std::string(300, 'x')); };
    ASSERT_TRUE(SaveFileChecked(path, store));
    // A string under 255 bytes is stored after one length byte, so the 9-letter tag takes 10; the
    // 300-byte one needs a 0xFF mark and a two-byte length, 3 + 300.
    EXPECT_EQ(testenv::ReadFile(path.GetString()).size(), 10u + 3 + 300);

    const std::vector<unsigned char> old{'o', 'l', 'd'};
    testenv::WriteFile(path.GetString(), old);
    ::chmod(path.GetString(), 0444);
    {
        testsupport::MessageRecorder messages;
        EXPECT_FALSE(SaveFileChecked(path, store));
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], ("Unable to create the file " + path + ".  Access denied.").Str());
        // The mask keeps just the icon bits, so the choice of buttons doesn't affect the check.
        EXPECT_EQ(messages.types[0] & 0xF0, UINT(MB_ICONEXCLAMATION));
    }
    EXPECT_EQ(testenv::ReadFile(path.GetString()), old);
    EXPECT_EQ(FilesIn(home), 1);

    ::chmod(path.GetString(), 0644);
    {
        // The new content is 313 bytes, so a limit of 100 stops the save while it writes, not when
        // it opens a file.
        testenv::FileSizeLimit limit(100);
        testsupport::MessageRecorder messages;
        EXPECT_FALSE(SaveFileChecked(path, store));
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], ("Unable to create the file " + path + ".  File too large.").Str());
    }
    EXPECT_EQ(testenv::ReadFile(path.GetString()), old);
    EXPECT_EQ(FilesIn(home), 1);
}
