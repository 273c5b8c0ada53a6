/*
 * Keeps the list of recent paths in order, stores it through callbacks and builds its menu texts.
 * Add does the ordering: it takes out an equal path, puts the new one in front and cuts the tail.
 */
#include "platform/ui/CRecentFileList.h"

#include <cstdio>

static bool SamePath(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

void CRecentFileList::Add(const CString& path)
{
    if (path.IsEmpty())
        return;
    for (size_t i = 0; i < m_paths.size(); i++)
        if (SamePath(m_paths[i], path)) {
            m_paths.erase(m_paths.begin() + long(i));
            break;
        }
    m_paths.insert(m_paths.begin(), path);
    if (int(m_paths.size()) > m_size)
        m_paths.resize(size_t(m_size));
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < GetCount())
        m_paths.erase(m_paths.begin() + index);
}

// Empty values are left out, so a gap closes up: with only File1 and File3 stored, the latter
// becomes index 1.
void CRecentFileList::Load(const Reader& read)
{
    m_paths.clear();
    for (int i = 0; i < m_size; i++) {
        char name[16];
        std::snprintf(name, sizeof name, "File%d", i + 1);
        CString path = read(name);
        if (!path.IsEmpty())
            m_paths.push_back(path);
    }
}

// Every slot is written, so values left from a longer list are emptied.
void CRecentFileList::Save(const Writer& write) const
{
    for (int i = 0; i < m_size; i++) {
        char name[16];
        std::snprintf(name, sizeof name, "File%d", i + 1);
        write(name, i < GetCount() ? m_paths[size_t(i)] : CString());
    }
}

static CString FileNameOf(const CString& path)
{
    int slash = path.ReverseFind('/');
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

// The index must be that of an existing entry. With /a/x.txt and /b/x.txt in the list, the first
// shows as "&1 /a/x.txt".
CString CRecentFileList::MenuText(int index) const
{
    CString name = FileNameOf(m_paths[size_t(index)]);
    for (int i = 0; i < GetCount(); i++)
        if (i != index && FileNameOf(m_paths[size_t(i)]).CompareNoCase(name) == 0) {
            name = m_paths[size_t(index)];
            break;
        }
    name.Replace("&", "&&");
    CString text;
    text.Format("&%d %s", index + 1, (const char*)name);
    return text;
}
