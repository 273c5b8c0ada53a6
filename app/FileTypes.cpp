/*
 * Answers two questions about a path, one from the file's mode bits and one from its spelling
 * alone.
 */
#include "app/FileTypes.h"

#include "app/Diagnostics.h"

#include <sys/stat.h>

BOOL IsFileReadOnly(const CString& path)
{
    struct stat st{};
    if (path.IsEmpty() || ::stat(path.GetString(), &st) != 0)
        return FALSE;
    // 0222 joins the write bits of owner, group and others.
    return (st.st_mode & 0222) == 0;
}

BOOL IsBackupFile(const CString& path)
{
    TraceStep("CTaviApp::IsBackupFile()");
    if (path.GetLength() < 5)
        return FALSE;
    CString tail = path.Right(4);
    tail.MakeLower();
    return tail == ".scb";
}
