// CRecentFileList: the most recently opened files, newest first, without duplicates
// (paths compared without regard to case), at most `size` entries. Stored as "File1",
// "File2", ... in a settings section through the reader and writer it is given.
#pragma once

#include "platform/base/CString.h"

#include <functional>
#include <vector>

class CRecentFileList {
public:
    using Reader = std::function<CString(const char* name)>;
    // An empty text removes the value.
    using Writer = std::function<void(const char* name, const CString& value)>;

    explicit CRecentFileList(int size = 4) : m_size(size) {}
    void Add(const CString& path);
    void Remove(int index);
    int GetCount() const { return int(m_paths.size()); }
    int GetSize() const { return m_size; }
    const CString& operator[](int index) const { return m_paths[index]; }
    void Load(const Reader& read);
    void Save(const Writer& write) const;
    // The menu text of an entry: "&1 name" with the file name only when it is unique,
    // ampersands doubled.
    CString MenuText(int index) const;

private:
    int m_size;
    std::vector<CString> m_paths;
};
