// The installer's payload: the files it installs, each by its number, stored raw or SZDD
// compressed, in one block built at build time (tavipayload) and linked into taviinstall.
//
// Block layout (little-endian): "TAVIPAYLOAD1" and 4 zero bytes, a 32-bit entry count,
// then per entry a 16-bit number, a storage byte (0 raw, 1 SZDD), a zero byte, a 32-bit
// offset from the start of the block and a 32-bit size; then the entries' bytes.
#pragma once

#include "companions/installer/Szdd.h"
#include "platform/base/CString.h"

#include <map>

enum PAYLOAD_STORAGE { PAYLOAD_RAW = 0, PAYLOAD_COMPRESSED = 1 };

// Where an entry goes and when.
enum PAYLOAD_FOLDER { FOLDER_INSTALL, FOLDER_DATA, FOLDER_SCRIPTS, FOLDER_BUDGET, FOLDER_FONTS, FOLDER_ICONS };
enum PAYLOAD_OPTION { WHEN_PROGRAM_FILES, WHEN_DEFAULT_FORMATS, WHEN_SAMPLE_SCRIPTS, WHEN_SAMPLE_BUDGETS, WHEN_ALWAYS };

struct PAYLOAD_ENTRY {
    WORD id;
    const char* name; // the installed file's name
    PAYLOAD_STORAGE storage;
    PAYLOAD_FOLDER folder;
    PAYLOAD_OPTION option;
    bool readOnly;
    const char* source; // the build's file name for it (tavipayload's --source names)
};

// The table, in the order files are written within each step.
const std::vector<PAYLOAD_ENTRY>& PayloadTable();
const PAYLOAD_ENTRY* FindPayloadEntry(WORD id);

enum : WORD {
    RES_PROGRAM = 148,
    RES_PROGRAM_VERSION = 200, // the program's version text, for the downgrade check
    RES_HELP = 144,
    RES_LICENSE = 175,
    RES_REPORTER = 147,
    RES_UNINSTALLER = 146,
    RES_ICON = 190,
};

// A parsed block; the bytes stay the caller's.
class CPayload {
public:
    // FALSE for a damaged block (bad magic, counts or ranges); the payload is then empty.
    bool Parse(const unsigned char* data, size_t size);
    bool Has(WORD id) const { return m_entries.count(id) != 0; }
    // The stored bytes and storage of an entry; FALSE when absent.
    bool Stored(WORD id, const unsigned char*& data, size_t& size, PAYLOAD_STORAGE& storage) const;
    // The entry's file contents, expanded when compressed.
    bool Contents(WORD id, BYTES& out) const;

private:
    struct ITEM {
        const unsigned char* data;
        size_t size;
        PAYLOAD_STORAGE storage;
    };
    std::map<WORD, ITEM> m_entries;
};

// Builds a block from (number, storage, contents) triples in the given order.
struct PAYLOAD_PART {
    WORD id;
    PAYLOAD_STORAGE storage;
    BYTES contents; // as stored (already compressed for PAYLOAD_COMPRESSED)
};
BYTES BuildPayload(const std::vector<PAYLOAD_PART>& parts);
