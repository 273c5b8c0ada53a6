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

// The head of the program's own file kinds: the kind's tag string, then the schema as a
// WORD, which becomes the archive's schema. A file with the kind's older tag has no schema
// word and reads as oldSchema.
void WriteFileTag(CArchive& ar, const char* tag, UINT schema);
// False when the file starts with neither tag (another kind of file, or not even a
// string); raises CArchiveException when the schema word is cut off.
bool ReadFileTag(CArchive& ar, const char* tag, const char* oldTag, UINT oldSchema);
