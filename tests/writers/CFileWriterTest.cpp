#include "writers/CFileWriter.h"

#include "tests/reports/WriterTestSupport.h"

#include <gtest/gtest.h>

using writertest::FilesBeside;
using writertest::FreshPath;
using writertest::ReadText;
using writertest::WriteText;

namespace {

// Upper-cases letters at the escaping point, to show which calls go through it.
class CUpperWriter : public CFileWriter {
public:
    void PutChar(BYTE c) override { WriteByte(c >= 'a' && c <= 'z' ? BYTE(c - 32) : c); }
};

} // namespace

TEST(CFileWriter, Close_ReplacesExistingFileWholly)
{
    const std::string path = FreshPath("out.txt");
    WriteText(path, "an older and longer file");
    {
        CFileWriter w;
        ASSERT_TRUE(w.Open(path.c_str()));
        w.WriteRaw("new");
        EXPECT_EQ(ReadText(path), "an older and longer file"); // untouched until closed
        w.Close();
        EXPECT_FALSE(w.IsOpen());
    }
    EXPECT_EQ(ReadText(path), "new");
    EXPECT_EQ(FilesBeside(path), 1);
}

// Guards against a writer that ended early (a return, not only an exception) putting
// its unfinished file in place of the one it was replacing.
TEST(CFileWriter, Destructor_DiscardsAnUnclosedFile)
{
    const std::string path = FreshPath("out.txt");
    WriteText(path, "original");
    {
        CFileWriter w;
        ASSERT_TRUE(w.Open(path.c_str()));
        w.WriteRaw("unfinished");
    }
    EXPECT_EQ(ReadText(path), "original");
    EXPECT_EQ(FilesBeside(path), 1);
}

// Guards against an export that fails half way destroying the file it was replacing.
TEST(CFileWriter, FailedExport_LeavesExistingFileByteIdentical)
{
    const std::string path = FreshPath("out.txt");
    WriteText(path, "original\r\n");
    try {
        CFileWriter w;
        ASSERT_TRUE(w.Open(path.c_str()));
        for (int i = 0; i < 100000; ++i) // past the buffer, so some bytes reach the disk
            w.WriteRaw("partial ");
        AfxThrowFileException(CFileException::diskFull);
    } catch (const CFileException&) {
    }
    EXPECT_EQ(ReadText(path), "original\r\n");
    EXPECT_EQ(FilesBeside(path), 1);

    {
        CFileWriter w;
        ASSERT_TRUE(w.Open(path.c_str()));
        w.WriteRaw("dropped");
        w.Discard();
        EXPECT_FALSE(w.IsOpen());
    }
    EXPECT_EQ(ReadText(path), "original\r\n");
    EXPECT_EQ(FilesBeside(path), 1);
}

TEST(CFileWriter, Open_FailsQuietlyWhereNoFileCanBeCreated)
{
    CFileWriter w;
    EXPECT_FALSE(w.Open((FreshPath("x") + "/missing/out.txt").c_str()));
    EXPECT_FALSE(w.IsOpen());
    const std::string folder = FreshPath("folder");
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(w.Open(folder.c_str()));
    EXPECT_EQ(FilesBeside(folder), 1);
    EXPECT_FALSE(w.Open(""));
    EXPECT_FALSE(w.Open(nullptr));
    // A write without a file is a file error, not a silent loss.
    EXPECT_THROW(w.WriteRaw("lost"), CFileException);
    EXPECT_NO_THROW(w.Close());
}

TEST(CFileWriter, PutChar_IsTheEscapingPointOfTextButNotOfRawOutput)
{
    const std::string path = FreshPath("out.txt");
    {
        CUpperWriter w;
        ASSERT_TRUE(w.Open(path.c_str()));
        w.PutText("ab");
        w.PutChars('c', 3);
        w.WriteRaw("de");
        w.WriteRaw(nullptr);
        w.WriteRaw("");
        w.PutText(nullptr);
        w.WriteByte('f');
        w.PutChars('g', 0);
        w.Close();
    }
    EXPECT_EQ(ReadText(path), "ABCCCdef");
}

TEST(CFileWriter, GetPosition_CountsBytesAcrossBufferFlushes)
{
    const std::string path = FreshPath("out.bin");
    CFileWriter w;
    ASSERT_TRUE(w.Open(path.c_str()));
    EXPECT_EQ(w.GetPosition(), 0u);
    const std::string block(1000, 'x');
    for (int i = 0; i < 150; ++i)
        w.WriteRaw(block.c_str());
    w.WriteByte(0);
    EXPECT_EQ(w.GetPosition(), 150001u);
    w.Close();
    EXPECT_EQ(testenv::ReadFile(path).size(), 150001u);
    EXPECT_EQ(testenv::ReadFile(path).back(), 0);
}
