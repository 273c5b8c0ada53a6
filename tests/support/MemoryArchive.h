// Storing and loading through an archive over a memory file.
#pragma once

#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"

#include <vector>

namespace testsupport {

// The bytes that write (CArchive&) stores, with the archive's object schema set.
template <typename Write>
std::vector<BYTE> StoreWith(Write&& write, UINT schema = 5)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.SetObjectSchema(schema);
        write(ar);
        ar.Close();
    }
    return file.Detach();
}

// Runs read (CArchive&) over the bytes with the object schema set; answers how many bytes
// it left unread. Throws what read throws.
template <typename Read>
ULONGLONG LoadWith(const std::vector<BYTE>& bytes, Read&& read, UINT schema = 5)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ar.SetObjectSchema(schema);
    read(ar);
    return ar.GetRemaining();
}

// An object's own Serialize, both ways.
template <typename T>
std::vector<BYTE> StoreObject(T& object, UINT schema = 5)
{
    return StoreWith([&object](CArchive& ar) { object.Serialize(ar); }, schema);
}

template <typename T>
ULONGLONG LoadObject(T& object, const std::vector<BYTE>& bytes, UINT schema = 5)
{
    return LoadWith(bytes, [&object](CArchive& ar) { object.Serialize(ar); }, schema);
}

} // namespace testsupport
