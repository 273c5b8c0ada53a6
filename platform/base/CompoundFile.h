// Compound files (structured storage, the container of version 5 spreadsheet workbooks):
// a directory of named streams in one file. Built and read in memory through libgsf;
// writing the bytes to disk is the caller's (atomically, like every file we save).
#pragma once

#include "platform/base/CString.h"

#include <vector>

struct COMPOUND_STREAM {
    CString name;
    std::vector<BYTE> data;
};

// The whole compound file holding the streams in order; false when the library refuses.
bool BuildCompoundFile(const std::vector<COMPOUND_STREAM>& streams, std::vector<BYTE>& file);
// The named stream of a compound file's bytes; false when the bytes are not a compound
// file or hold no such stream.
bool ReadCompoundStream(const std::vector<BYTE>& file, const char* name, std::vector<BYTE>& data);
