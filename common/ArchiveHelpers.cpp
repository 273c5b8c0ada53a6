/*
 * Stores and loads counted arrays, and the tag and schema at the head of a file. The schema set
 * from the head later decides whether SerializeExtensionBlock reads anything, so the head has to
 * be handled before the objects.
 */
#include "common/ArchiveHelpers.h"

#include "platform/base/CArchive.h"

void WriteIntArray(int count, const int* values, CArchive& ar)
{
    // A negative count or null array is stored as a plain zero count, so the count written matches
    // the items that follow it.
    if (count < 0 || !values)
        count = 0;
    ar << count;
    for (int i = 0; i < count; i++)
        ar << values[i];
}

void WriteStringArray(int count, const CString* strings, CArchive& ar)
{
    if (count < 0 || !strings)
        count = 0;
    ar << count;
    for (int i = 0; i < count; i++)
        ar << strings[i];
}

std::unique_ptr<int[]> ReadIntArray(int& count, CArchive& ar)
{
    ar >> count;
    if (count <= 0) {
        count = 0;
        return nullptr;
    }
    // The count comes from the file, so it is tested before allocating: 1000 ints need 4000 bytes
    // still unread.
    ar.CheckAvailable(ULONGLONG(count), 4);
    auto values = std::make_unique<int[]>(size_t(count));
    for (int i = 0; i < count; i++)
        ar >> values[i];
    return values;
}

std::unique_ptr<CString[]> ReadStringArray(int& count, CArchive& ar)
{
    ar >> count;
    if (count <= 0) {
        count = 0;
        return nullptr;
    }
    // Every stored string takes at least its one-byte length.
    ar.CheckAvailable(ULONGLONG(count), 1);
    auto strings = std::make_unique<CString[]>(size_t(count));
    for (int i = 0; i < count; i++)
        ar >> strings[i];
    return strings;
}

void SerializeExtensionBlock(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteIntArray(0, nullptr, ar);
        WriteStringArray(0, nullptr, ar);
        return;
    }
    // Reading a block that schema 3 and below do not have would consume bytes belonging to
    // whatever follows.
    if (ar.GetObjectSchema() <= 3)
        return;
    int count = 0;
    ReadIntArray(count, ar);
    ReadStringArray(count, ar);
}

void WriteFileTag(CArchive& ar, const char* tag, UINT schema)
{
    ar.SetObjectSchema(schema);
    ar << CString(tag) << WORD(schema);
}

bool ReadFileTag(CArchive& ar, const char* tag, const char* oldTag, UINT oldSchema)
{
    CString stored;
    try {
        ar >> stored;
    } catch (const CArchiveException&) {
        return false;
    }
    if (stored != tag && stored != oldTag)
        return false;
    UINT schema = oldSchema;
    // A schema word follows the current tag only; after the older tag the next bytes already
    // belong to the content.
    if (stored == tag) {
        WORD word = 0;
        ar >> word;
        schema = word;
    }
    ar.SetObjectSchema(schema);
    return true;
}
