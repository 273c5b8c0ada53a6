// CMappedFile: a whole file mapped into memory read-only, for data that is read in place
// and never copied (the main spelling dictionary, the thesaurus word pool). The bytes
// stay valid until Close or destruction; an empty file maps to no bytes.
#pragma once

#include "platform/base/CString.h"

#include <cstddef>

class CMappedFile {
public:
    CMappedFile() = default;
    ~CMappedFile() { Close(); }
    CMappedFile(const CMappedFile&) = delete;
    CMappedFile& operator=(const CMappedFile&) = delete;
    CMappedFile(CMappedFile&& other) noexcept;
    CMappedFile& operator=(CMappedFile&& other) noexcept;

    // False when the file cannot be opened or mapped; *missing (when given) is then true
    // only for a path that does not exist.
    bool Open(const CString& path, bool* missing = nullptr);
    void Close();
    bool IsOpen() const { return m_open; }
    const unsigned char* GetData() const { return m_data; }
    size_t GetSize() const { return m_size; }

private:
    const unsigned char* m_data = nullptr;
    size_t m_size = 0;
    bool m_open = false;
};
