// CSettingsStore: the per-user settings in place of the registry. One INI-style file per
// settings key under XDG_CONFIG_HOME: the key Software\Korvane\Tavistrel2 lives in
// $XDG_CONFIG_HOME/Korvane/Tavistrel2.ini, its subkeys ("Settings", "report", ...) are the
// file's sections. Values are typed as registry values are (REG_DWORD, REG_SZ, other
// types as raw bytes); names of sections and values compare without regard to case.
//
// Several processes may share one file. Every write takes an exclusive lock (flock on
// "<file>.lock"), re-reads the file, applies only the names this process changed over what
// is on disk, writes a temporary file and renames it into place. Reads see another
// process's writes: the file is re-read whenever it has been replaced or changed.
// Writes between BeginBatch and EndBatch (or inside a CSettingsBatch) go to disk once.
//
// The file is UTF-8; texts are code page 1252 in memory and escaped on disk, so any
// byte string round-trips. Nothing here throws.
#pragma once

#include "platform/base/CString.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

enum : DWORD {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_MULTI_SZ = 7,
    REG_QWORD = 11,
};

class CSettingsStore {
public:
    // Which file was last read: device, inode, size and modification time.
    struct FILE_STAMP {
        unsigned long long dev = 0, ino = 0;
        long long size = -1, sec = 0, nsec = 0;
    };

    // The store of a key path such as "Software\\Korvane\\Tavistrel2"; the first component
    // "Software" is dropped. The same object serves every later call for the same file
    // (the file follows XDG_CONFIG_HOME at the moment of the call).
    static CSettingsStore& ForKey(const CString& keyPath);
    // Splits a full key path ("Software\\Korvane\\Tavistrel2\\Settings\\") into the key of
    // its file (the first three components) and the section (the rest, joined by '\').
    // False when the path names no file (fewer than three components).
    static bool SplitKeyPath(const CString& keyPath, CString& fileKey, CString& section);

    explicit CSettingsStore(std::string filePath);
    ~CSettingsStore();
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    const std::string& GetFilePath() const { return m_path; }

    // A value's type and data. For REG_SZ the data is the text without a terminating zero.
    bool QueryValue(const CString& section, const CString& name, DWORD& type, std::string& data);
    // Stores raw data of any type; REG_SZ data loses one terminating zero.
    bool SetValue(const CString& section, const CString& name, DWORD type, const void* data, size_t size);
    // Removing answers true when the value (or the section with all its values) is gone
    // afterwards, also when it never existed.
    bool DeleteValue(const CString& section, const CString& name);
    bool DeleteSection(const CString& section);
    bool SectionExists(const CString& section);

    // The typed forms: QueryDword is true only for a REG_DWORD of exactly 4 bytes,
    // QueryString only for a REG_SZ.
    bool QueryDword(const CString& section, const CString& name, DWORD& value);
    bool QueryString(const CString& section, const CString& name, CString& text);
    bool SetDword(const CString& section, const CString& name, DWORD value);
    bool SetString(const CString& section, const CString& name, const CString& text);

    // Batches nest; the outermost EndBatch writes everything at once and answers whether
    // that succeeded. Changes that could not be written stay pending for the next write.
    void BeginBatch();
    bool EndBatch();
    bool Flush();

    // The stored text forms, exposed for tests and tools.
    static std::string EscapeText(const CString& text, const char* alsoEscape);
    static CString UnescapeText(std::string_view text);

private:
    struct VALUE {
        CString name; // as first written
        DWORD type = REG_NONE;
        std::string data;
    };
    struct SECTION {
        CString name;
        std::map<std::string, VALUE> values; // by lower-case name
    };
    struct CHANGE {
        enum Kind { setValue, deleteValue, deleteSection } kind;
        CString section;
        VALUE value;
        std::string sectionKey, valueKey; // folded
        bool superseded = false; // a later change of the same value stands after it
    };
    using DATA = std::map<std::string, SECTION>; // by lower-case section name

    static std::string Fold(const CString& s);
    void RefreshLocked();
    bool LoadFromDisk();
    void PinWrittenFile();
    void Apply(const CHANGE& change);
    void Change(CHANGE change);
    bool WriteLocked();
    std::string Serialize() const;
    void Parse(const std::string& text, DATA& out) const;
    const VALUE* Find(const CString& section, const CString& name);

    std::string m_path;
    std::mutex m_mutex;
    DATA m_data;                  // the file as last read, with this process's pending changes
    std::vector<CHANGE> m_pending; // this process's changes not yet on disk
    // Where each value's standing change is in m_pending, by folded section and name.
    std::map<std::pair<std::string, std::string>, size_t> m_pendingAt;
    int m_batch = 0;
    FILE_STAMP m_loaded;
    int m_pinFd = -1; // the file as last read, kept open so its inode cannot be reused
    bool m_unreadable = false; // the file exists but could not be read: never overwrite it
};

// Holds a batch open for its lifetime.
class CSettingsBatch {
public:
    explicit CSettingsBatch(CSettingsStore& store) : m_store(store) { m_store.BeginBatch(); }
    ~CSettingsBatch() { m_store.EndBatch(); }
    CSettingsBatch(const CSettingsBatch&) = delete;
    CSettingsBatch& operator=(const CSettingsBatch&) = delete;

private:
    CSettingsStore& m_store;
};
