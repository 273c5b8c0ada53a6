// The counted arrays that every stored model object ends with: the extension block, an
// int array then a string array, reserved for later additions. Today it is written empty
// and what is read is dropped. Archives of schema 3 and below have no extension blocks.
// Reading raises CArchiveException when the stream is shorter than a count promises.
#pragma once

#include "platform/base/CArchive.h"
#include "platform/base/Collections.h"

#include <vector>

void WriteIntArray(int count, const int* values, CArchive& ar);
void WriteStringArray(int count, const CString* strings, CArchive& ar);
// A count of 0 or less reads no elements.
std::vector<int> ReadIntArray(CArchive& ar);
std::vector<CString> ReadStringArray(CArchive& ar);

// Two zero counts: 8 bytes.
void WriteExtensionBlock(CArchive& ar);
// Reads and drops a block when the archive's schema is above 3.
void ReadExtensionBlock(CArchive& ar);
// Stores or loads the block as the archive's direction says.
void SerializeExtensionBlock(CArchive& ar);
