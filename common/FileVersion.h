// The file version of a program file. Linux programs carry no version resource: the
// version is the text "<major>.<minor>.<build>.<revision>" in a file "<program>.version"
// beside the program, and the running program falls back to the version it was built as.
#pragma once

#include "platform/base/CString.h"

struct FILE_VERSION {
    DWORD dwFileVersionMS = 0; // major << 16 | minor
    DWORD dwFileVersionLS = 0; // build << 16 | revision
};

// TRUE and the words filled when "<path>.version" holds four numbers 0 to 65535 joined by
// '.'; else FALSE and the words left 0.
BOOL GetFileVersion(const CString& path, FILE_VERSION& version);
// The version this build was made as.
FILE_VERSION GetBuiltVersion();
