#include "common/ArchiveHelpers.h"

void WriteIntArray(int count, const int* values, CArchive& ar)
{
    ar << count;
    for (int i = 0; i < count; ++i)
        ar << values[i];
}

void WriteStringArray(int count, const CString* strings, CArchive& ar)
{
    ar << count;
    for (int i = 0; i < count; ++i)
        ar << strings[i];
}

std::vector<int> ReadIntArray(CArchive& ar)
{
    int count = 0;
    ar >> count;
    std::vector<int> values;
    if (count <= 0)
        return values;
    ar.CheckAvailable(ULONGLONG(count), 4);
    values.resize(size_t(count));
    for (int& v : values)
        ar >> v;
    return values;
}

std::vector<CString> ReadStringArray(CArchive& ar)
{
    int count = 0;
    ar >> count;
    std::vector<CString> strings;
    if (count <= 0)
        return strings;
    // Each string takes at least its one-byte length.
    ar.CheckAvailable(ULONGLONG(count), 1);
    strings.resize(size_t(count));
    for (CString& s : strings)
        ar >> s;
    return strings;
}

void WriteExtensionBlock(CArchive& ar)
{
    WriteIntArray(0, nullptr, ar);
    WriteStringArray(0, nullptr, ar);
}

void ReadExtensionBlock(CArchive& ar)
{
    if (ar.GetObjectSchema() <= 3)
        return;
    ReadIntArray(ar);
    ReadStringArray(ar);
}

void SerializeExtensionBlock(CArchive& ar)
{
    if (ar.IsStoring())
        WriteExtensionBlock(ar);
    else
        ReadExtensionBlock(ar);
}
