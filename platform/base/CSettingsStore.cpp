/*
 * Keeps registry-like settings, sections of typed named values, in one text file per key that
 * several processes may share. Queries take m_mutex, let RefreshLocked reload a file that changed
 * on disk, and read m_data. Setters queue a change in m_pending, apply it to m_data and, outside a
 * batch, have WriteLocked save it. A successful load replays the pending changes over what it
 * read, so unsaved edits survive it. The mutex is not recursive: Find, Change, RefreshLocked and
 * WriteLocked expect it held and do not take it themselves.
 */
#include "platform/base/CSettingsStore.h"

#include "platform/base/CFile.h"
#include "platform/base/CharClass.h"
#include "platform/base/Encoding.h"
#include "platform/base/SpecialFolders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// A settings file larger than this is damage, not settings; it is left alone.
constexpr off_t kMaxFileSize = 64 * 1024 * 1024;

std::vector<CString> SplitKey(const CString& keyPath)
{
    std::vector<CString> parts;
    CString part;
    for (int i = 0; i <= keyPath.GetLength(); ++i) {
        const char c = keyPath.GetAt(i);
        if (i == keyPath.GetLength() || c == '\\') {
            if (!part.IsEmpty())
                parts.push_back(part);
            part.Empty();
        } else {
            part += c;
        }
    }
    return parts;
}

// A key component as a file-name component: no separators, no "." or "..".
std::string FileComponent(const CString& part)
{
    std::string s = OsPath(part);
    std::replace(s.begin(), s.end(), '/', '_');
    if (s == "." || s == "..")
        s = "_" + s;
    return s;
}

// Creates the folders from the top down, /a before /a/b, open to the owner only. mkdir also
// answers EEXIST when a plain file has the name, so the final stat checks that the path really is
// a folder.
bool MakeFolders(const std::string& path)
{
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos == path.size() || path[pos] == '/') {
            const std::string prefix = path.substr(0, pos);
            if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
                return false;
        }
    }
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

const char kHex[] = "0123456789abcdef";

// Reads hex digit pairs parted by commas: 01,ff gives two bytes. Empty text is valid and gives
// none. On failure out keeps the bytes read so far, so the caller must drop it.
bool ParseHexBytes(std::string_view text, std::string& out)
{
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        if (i + 2 > text.size())
            return false;
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out += char(hi * 16 + lo);
        i += 2;
        if (i < text.size()) {
            if (text[i] != ',')
                return false;
            ++i;
        }
    }
    return true;
}

// A file replaced by rename differs in its inode; one edited in place is noticed by its size or
// modification time.
bool SameFile(const struct stat& st, const CSettingsStore::FILE_STAMP& id)
{
    return (unsigned long long)st.st_dev == id.dev && (unsigned long long)st.st_ino == id.ino && st.st_size == id.size &&
           st.st_mtim.tv_sec == id.sec && st.st_mtim.tv_nsec == id.nsec;
}

} // namespace

// ---- key paths

bool CSettingsStore::SplitKeyPath(const CString& keyPath, CString& fileKey, CString& section)
{
    // The first three components name the file, the rest the section: Software\A\B\C\D gives
    // Software\A\B and C\D. Exactly three leave the section empty, meaning the key itself; fewer
    // fail with both outputs empty.
    const std::vector<CString> parts = SplitKey(keyPath);
    fileKey.Empty();
    section.Empty();
    if (parts.size() < 3)
        return false;
    for (size_t i = 0; i < parts.size(); ++i) {
        CString& target = i < 3 ? fileKey : section;
        if (!target.IsEmpty())
            target += '\\';
        target += parts[i];
    }
    return true;
}

// Maps Software\A\B to A/B.ini in the config folder, dropping a leading Software in any case.
// Without a config folder or components the path is empty, and that store lives in memory only,
// its saves reporting failure. Each path has one store in the process, and no entry is removed
// from the map here, so the reference stays valid while the program runs.
CSettingsStore& CSettingsStore::ForKey(const CString& keyPath)
{
    std::vector<CString> parts = SplitKey(keyPath);
    if (!parts.empty() && parts.front().CompareNoCase("Software") == 0)
        parts.erase(parts.begin());
    std::string path;
    const CString config = GetConfigHome();
    if (!config.IsEmpty() && !parts.empty()) {
        path = OsPath(config);
        for (const CString& part : parts) {
            path += '/';
            path += FileComponent(part);
        }
        path += ".ini";
    }

    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<CSettingsStore>> stores;
    std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<CSettingsStore>& store = stores[path];
    if (!store)
        store = std::make_unique<CSettingsStore>(path);
    return *store;
}

CSettingsStore::CSettingsStore(std::string filePath) : m_path(std::move(filePath)) {}

CSettingsStore::~CSettingsStore()
{
    if (m_pinFd >= 0)
        ::close(m_pinFd);
}

// ---- text forms

std::string CSettingsStore::EscapeText(const CString& text, const char* alsoEscape)
{
    std::string out;
    out.reserve(size_t(text.GetLength()) + 8);
    for (int i = 0; i < text.GetLength(); ++i) {
        const BYTE c = BYTE(text.GetAt(i));
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F || (c && alsoEscape && std::strchr(alsoEscape, c))) {
            // Control characters and those the caller names become hex digits, so = in a value
            // name is written \x3d and is not taken for the separator.
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else if (c >= 0x80) {
            out += Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(&c), 1));
        } else {
            out += char(c);
        }
    }
    return out;
}

// Reverses EscapeText. Stretches without escapes are converted from UTF-8 in one piece, since a
// character may take several bytes; the byte of an \x escape is already code page 1252 and is
// added as it is. A backslash at the very end is ordinary text.
CString CSettingsStore::UnescapeText(std::string_view text)
{
    CString out;
    size_t runStart = 0;
    auto flush = [&](size_t end) {
        if (end > runStart)
            out += Utf8ToCp1252(text.substr(runStart, end - runStart));
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            ++i;
            continue;
        }
        flush(i);
        const char e = text[i + 1];
        size_t used = 2;
        switch (e) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x': {
            const int hi = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
            const int lo = i + 3 < text.size() ? HexDigit(text[i + 3]) : -1;
            if (hi >= 0 && lo >= 0) {
                out += char(hi * 16 + lo);
                used = 4;
            } else {
                out += '\\';
                used = 1;
            }
            break;
        }
        default:
            // Not one of ours (a hand edit): the backslash stays as it stands.
            out += '\\';
            used = 1;
            break;
        }
        i += used;
        runStart = i;
    }
    flush(text.size());
    return out;
}

// Sections and values are looked up by this lower-case form; the spelling to write back is kept in
// their name fields.
std::string CSettingsStore::Fold(const CString& s)
{
    std::string out = s.Str();
    for (char& c : out)
        c = CharToLower(c);
    return out;
}

// ---- the file

void CSettingsStore::Parse(const std::string& text, DATA& out) const
{
    // Comments and lines that cannot be read are skipped, and as Serialize writes only what is in
    // m_data, they are gone after the next save.
    out.clear();
    SECTION* current = nullptr;
    auto sectionNamed = [&](const CString& name) -> SECTION* {
        SECTION& s = out[Fold(name)];
        if (s.name.IsEmpty())
            s.name = name;
        return &s;
    };
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            const size_t close = line.rfind(']');
            if (close == std::string_view::npos || close == 0)
                continue;
            const CString name = UnescapeText(line.substr(1, close - 1));
            // "[]" names the key itself, whose values are written before the first header:
            // they go there, and no empty section is made that a save would not keep.
            current = name.IsEmpty() ? nullptr : sectionNamed(name);
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0)
            continue;
        VALUE v;
        v.name = UnescapeText(line.substr(0, eq));
        const std::string_view typed = line.substr(eq + 1);
        if (typed.starts_with("dword:")) {
            const std::string_view digits = typed.substr(6);
            if (digits.empty() || digits.size() > 8)
                continue;
            DWORD value = 0;
            bool ok = true;
            for (char c : digits) {
                const int d = HexDigit(c);
                ok = ok && d >= 0;
                value = value * 16 + DWORD(d < 0 ? 0 : d);
            }
            if (!ok)
                continue;
            v.type = REG_DWORD;
            // The four bytes stay in the machine's own order, as Serialize and QueryDword copy
            // them back into a DWORD.
            v.data.assign(reinterpret_cast<const char*>(&value), 4);
        } else if (typed.starts_with("sz:")) {
            v.type = REG_SZ;
            v.data = UnescapeText(typed.substr(3)).Str();
        } else if (typed.starts_with("hex:")) {
            v.type = REG_BINARY;
            if (!ParseHexBytes(typed.substr(4), v.data))
                continue;
        } else if (typed.starts_with("hex(")) {
            // In hex(7):61,00 close is 5 and the bytes start at 7. The limit of 14 allows ten
            // digits, the length of the largest DWORD, 4294967295, so type cannot overflow before
            // its range check.
            const size_t close = typed.find("):");
            if (close == std::string_view::npos || close <= 4 || close > 14)
                continue;
            unsigned long long type = 0;
            bool ok = true;
            for (char c : typed.substr(4, close - 4)) {
                ok = ok && c >= '0' && c <= '9';
                type = type * 10 + unsigned(c - '0');
            }
            if (!ok || type > 0xFFFFFFFFull || !ParseHexBytes(typed.substr(close + 2), v.data))
                continue;
            v.type = DWORD(type);
        } else {
            continue;
        }
        if (!current)
            current = sectionNamed(CString());
        // A name that comes twice in a section keeps its last value.
        current->values[Fold(v.name)] = std::move(v);
    }
}

std::string CSettingsStore::Serialize() const
{
    std::string out = "; Settings of the program: [section] and name=type:value lines, UTF-8.\n";
    out.reserve(16 * 1024);
    for (const auto& [key, section] : m_data) {
        // Values outside any section sort first (empty key), before the first header.
        if (!key.empty()) {
            out += "\n[";
            out += EscapeText(section.name, "[]");
            out += "]\n";
        }
        for (const auto& [vkey, v] : section.values) {
            // Parse cuts a line at its first = and takes a leading [, ; or # for a header or
            // comment, hence these escapes.
            out += EscapeText(v.name, "=[];#");
            // A REG_DWORD whose data is not four bytes long takes the hex(type) form below, which
            // keeps its bytes unchanged.
            if (v.type == REG_DWORD && v.data.size() == 4) {
                DWORD value = 0;
                std::memcpy(&value, v.data.data(), 4);
                char buf[24];
                std::snprintf(buf, sizeof buf, "=dword:%08x\n", value);
                out += buf;
            } else if (v.type == REG_SZ) {
                out += "=sz:";
                out += EscapeText(CString(v.data), nullptr);
                out += '\n';
            } else {
                if (v.type == REG_BINARY) {
                    out += "=hex:";
                } else {
                    out += "=hex(";
                    out += std::to_string(v.type);
                    out += "):";
                }
                for (size_t i = 0; i < v.data.size(); ++i) {
                    if (i)
                        out += ',';
                    out += kHex[BYTE(v.data[i]) >> 4];
                    out += kHex[BYTE(v.data[i]) & 15];
                }
                out += '\n';
            }
        }
    }
    return out;
}

// Replaces m_data with the file's contents, or with nothing when the file does not exist. When the
// file cannot be opened for another reason, is too large or is not a regular file, m_unreadable is
// set and the old data kept, so that WriteLocked will not overwrite contents it has not seen.
bool CSettingsStore::LoadFromDisk()
{
    FILE_STAMP& id = m_loaded;
    const int fd = m_path.empty() ? -1 : ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st{};
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size > kMaxFileSize || !S_ISREG(st.st_mode)) {
        const bool missing = fd < 0 && errno == ENOENT;
        if (fd >= 0)
            ::close(fd);
        if (!missing && !m_path.empty()) {
            m_unreadable = true;
            return false;
        }
        m_data.clear();
        m_unreadable = false;
        if (m_pinFd >= 0)
            ::close(m_pinFd);
        m_pinFd = -1;
        id = FILE_STAMP();
    } else {
        std::string text(size_t(st.st_size), '\0');
        size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += size_t(n);
        }
        text.resize(got);
        Parse(text, m_data);
        m_unreadable = false;
        if (m_pinFd >= 0)
            ::close(m_pinFd);
        // The descriptor stays open because the system cannot reuse the inode number meanwhile, so
        // a new file cannot pass for this one in SameFile. A pin also tells RefreshLocked that a
        // file was loaded.
        m_pinFd = fd;
        id.dev = st.st_dev;
        id.ino = st.st_ino;
        id.size = st.st_size;
        id.sec = st.st_mtim.tv_sec;
        id.nsec = st.st_mtim.tv_nsec;
    }
    for (const CHANGE& c : m_pending)
        if (!c.superseded)
            Apply(c);
    return true;
}

// Commit put a new file under the name, so its identity is taken afresh; otherwise the next read
// would load our own text again.
void CSettingsStore::PinWrittenFile()
{
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st{};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0)
            ::close(fd);
        m_loaded = FILE_STAMP(); // unknown: the next read loads the file again
        return;
    }
    if (m_pinFd >= 0)
        ::close(m_pinFd);
    m_pinFd = fd;
    m_loaded = FILE_STAMP{(unsigned long long)st.st_dev, (unsigned long long)st.st_ino, st.st_size, st.st_mtim.tv_sec,
                          st.st_mtim.tv_nsec};
}

// Costs one stat when nothing changed. It loads when the file has appeared, vanished or changed,
// and on each call while the file is unreadable, so that it is picked up once it can be read.
void CSettingsStore::RefreshLocked()
{
    if (m_path.empty())
        return;
    struct stat st{};
    const bool exists = ::stat(m_path.c_str(), &st) == 0;
    const bool loaded = m_pinFd >= 0;
    if (m_unreadable || exists != loaded || (exists && !SameFile(st, m_loaded)))
        LoadFromDisk();
}

// Refreshing after the lock is gained merges the saves of other processes: if one has written b
// while a is pending here, the load brings in b, the replay adds a, and both are written. On
// failure the pending changes stay for the next attempt.
bool CSettingsStore::WriteLocked()
{
    if (m_path.empty())
        return false;
    const size_t slash = m_path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(m_path.substr(0, slash)))
        return false;
    // The lock is a file of its own, since each commit replaces the settings file and a lock on
    // that would stay with the old one.
    const int lockFd = ::open((m_path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0)
        return false;
    while (::flock(lockFd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(lockFd);
            return false;
        }
    }
    bool ok = false;
    RefreshLocked();
    if (!m_unreadable) {
        const std::string text = Serialize();
        try {
            CAtomicFile file;
            CFileException error;
            if (file.Open(FromOsPath(m_path), CFile::modeCreate | CFile::modeWrite, &error)) {
                file.Write(text.data(), UINT(text.size()));
                file.Commit();
                m_pending.clear();
                m_pendingAt.clear();
                ok = true;
            }
        } catch (const CException&) {
            ok = false;
        }
        // Still under the lock: what is on disk now is exactly what is in memory.
        if (ok)
            PinWrittenFile();
    }
    ::flock(lockFd, LOCK_UN);
    ::close(lockFd);
    return ok;
}

// ---- changes

void CSettingsStore::Apply(const CHANGE& change)
{
    const std::string& skey = change.sectionKey;
    switch (change.kind) {
    case CHANGE::setValue: {
        SECTION& s = m_data[skey];
        // An existing section or value keeps its first spelling.
        if (s.name.IsEmpty())
            s.name = change.section;
        VALUE& v = s.values[change.valueKey];
        if (v.name.IsEmpty())
            v.name = change.value.name;
        v.type = change.value.type;
        v.data = change.value.data;
        break;
    }
    case CHANGE::deleteValue: {
        auto it = m_data.find(skey);
        if (it != m_data.end())
            it->second.values.erase(change.valueKey);
        break;
    }
    case CHANGE::deleteSection:
        // Only this section goes; A\B stays when A is deleted.
        m_data.erase(skey);
        break;
    }
}

// Applies the change at once and queues it for saving. A section deletion keeps its place in the
// queue, so on replay it removes values set before it and spares those set after.
void CSettingsStore::Change(CHANGE change)
{
    change.sectionKey = Fold(change.section);
    change.valueKey = Fold(change.value.name);
    // A later change of the same name supersedes an earlier one wherever that stands.
    if (change.kind != CHANGE::deleteSection) {
        auto [at, added] = m_pendingAt.try_emplace({change.sectionKey, change.valueKey}, m_pending.size());
        if (!added) {
            // The entry is marked, not erased, because m_pendingAt holds indexes into m_pending
            // that erasing would shift.
            m_pending[at->second].superseded = true;
            at->second = m_pending.size();
        }
    }
    Apply(change);
    m_pending.push_back(std::move(change));
}

// The pointer leads into m_data and a later reload or change may invalidate it, so callers copy
// the value before they unlock.
const CSettingsStore::VALUE* CSettingsStore::Find(const CString& section, const CString& name)
{
    RefreshLocked();
    auto s = m_data.find(Fold(section));
    if (s == m_data.end())
        return nullptr;
    auto v = s->second.values.find(Fold(name));
    return v == s->second.values.end() ? nullptr : &v->second;
}

bool CSettingsStore::QueryValue(const CString& section, const CString& name, DWORD& type, std::string& data)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const VALUE* v = Find(section, name);
    if (!v)
        return false;
    type = v->type;
    data = v->data;
    return true;
}

bool CSettingsStore::SetValue(const CString& section, const CString& name, DWORD type, const void* data, size_t size)
{
    CHANGE c{CHANGE::setValue, section, {}};
    c.value.name = name;
    c.value.type = type;
    if (data && size)
        c.value.data.assign(static_cast<const char*>(data), size);
    // The size may include the terminating zero, as with registry functions; one is dropped, so
    // the bytes a, b, 0 are stored as ab.
    if (type == REG_SZ && !c.value.data.empty() && c.value.data.back() == '\0')
        c.value.data.pop_back();
    std::lock_guard<std::mutex> lock(m_mutex);
    Change(std::move(c));
    // In a batch, true means only that the change is in memory. Otherwise false means the save
    // failed, though the change stays applied and pending.
    return m_batch > 0 || WriteLocked();
}

bool CSettingsStore::DeleteValue(const CString& section, const CString& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A value that is not there counts as deleted, and nothing is written.
    if (!Find(section, name))
        return true;
    CHANGE c{CHANGE::deleteValue, section, {}};
    c.value.name = name;
    Change(std::move(c));
    return m_batch > 0 || WriteLocked();
}

bool CSettingsStore::DeleteSection(const CString& section)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    RefreshLocked();
    if (m_data.find(Fold(section)) == m_data.end())
        return true;
    Change(CHANGE{CHANGE::deleteSection, section, {}});
    return m_batch > 0 || WriteLocked();
}

bool CSettingsStore::SectionExists(const CString& section)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    RefreshLocked();
    return m_data.find(Fold(section)) != m_data.end();
}

bool CSettingsStore::QueryDword(const CString& section, const CString& name, DWORD& value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const VALUE* v = Find(section, name);
    // SetValue takes data of any size for REG_DWORD, so the size is checked before four bytes are
    // copied.
    if (!v || v->type != REG_DWORD || v->data.size() != 4)
        return false;
    std::memcpy(&value, v->data.data(), 4);
    return true;
}

bool CSettingsStore::QueryString(const CString& section, const CString& name, CString& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const VALUE* v = Find(section, name);
    if (!v || v->type != REG_SZ)
        return false;
    text = CString(v->data);
    return true;
}

bool CSettingsStore::SetDword(const CString& section, const CString& name, DWORD value)
{
    return SetValue(section, name, REG_DWORD, &value, 4);
}

bool CSettingsStore::SetString(const CString& section, const CString& name, const CString& text)
{
    return SetValue(section, name, REG_SZ, text.GetString(), size_t(text.GetLength()));
}

void CSettingsStore::BeginBatch()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_batch;
}

bool CSettingsStore::EndBatch()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Batches nest: with two open, the inner end lowers the count to 1 and leaves saving to the
    // outer one. An end without a begin keeps the count at zero and saves what is pending.
    if (m_batch > 0 && --m_batch > 0)
        return true;
    return m_pending.empty() || WriteLocked();
}

// Saves even inside an open batch, and retries changes left over from a failed save.
bool CSettingsStore::Flush()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.empty() || WriteLocked();
}
