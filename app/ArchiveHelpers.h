// Counted arrays in an archive and the extension block that ends every model object's
// stored form: a counted int array, then a counted string array, both written empty.
// Counts are 32-bit signed; strings use the archive's own string form.
#pragma once

#include "platform/base/CString.h"

#include <memory>

class CArchive;

void WriteIntArray(int count, const int* values, CArchive& ar);
void WriteStringArray(int count, const CString* strings, CArchive& ar);

// Read a count and that many items. A count of 0 or below answers null with count 0.
// A count larger than the bytes left in the archive raises CArchiveException before
// anything is allocated.
std::unique_ptr<int[]> ReadIntArray(int& count, CArchive& ar);
std::unique_ptr<CString[]> ReadStringArray(int& count, CArchive& ar);

// The extension block. Storing writes two zero counts; loading reads (and drops) both
// arrays when the archive's schema is above 3, and nothing for older files.
void SerializeExtensionBlock(CArchive& ar);
