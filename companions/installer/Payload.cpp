/*
 * Converts between the payload block and its entries in both directions, and holds the table
 * saying where each entry's file goes. BuildPayload writes the header, one item per part and then
 * the contents; Parse checks such a block and indexes it by number. Stored and Contents answer
 * from that index, so they find nothing until a Parse has succeeded. The index points into the
 * caller's bytes, which must therefore outlive its use. Table and block are joined by number
 * alone, and Parse does not consult the table.
 */
#include "companions/installer/Payload.h"

#include <cstring>

namespace {

// All 16 bytes are compared, the trailing zeros included.
const char kMagic[16] = {'T', 'A', 'V', 'I', 'P', 'A', 'Y', 'L', 'O', 'A', 'D', '1', 0, 0, 0, 0};
// HEADER is the 16 magic bytes plus the 4-byte count; ITEM_SIZE is 2 + 1 + 1 + 4 + 4. Both must
// match what BuildPayload writes, since Parse finds items by these sizes.
enum { HEADER = 20, ITEM_SIZE = 12, MAX_ITEMS = 1000 };

// Works at any alignment and on any host byte order. Each byte is widened before its shift,
// because a promoted int holding 0x80 or more would not fit after a shift by 24.
uint32_t Read32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
// The inverse of Read32, low byte first: 0x1234 is appended as 34 12 00 00.
void Put32(BYTES& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((unsigned char)(v >> (8 * i)));
}

} // namespace

// Built on the first call and kept until the program ends, so references and pointers into it stay
// good. The fonts are the rows whose source differs from the installed name, and the budgets are
// the ones marked read-only. The storage column does not steer Contents, which goes by the storage
// byte in the block.
const std::vector<PAYLOAD_ENTRY>& PayloadTable()
{
    // Names are the installed files' own. The programs all go to the install folder
    // (P/lib/tavistrel2), where the main program starts the report sender from.
    static const std::vector<PAYLOAD_ENTRY> table = {
        {RES_PROGRAM, "TAVISTREL2", PAYLOAD_COMPRESSED, FOLDER_INSTALL, WHEN_PROGRAM_FILES, false, "TAVISTREL2"},
        {RES_PROGRAM_VERSION, "TAVISTREL2.version", PAYLOAD_RAW, FOLDER_INSTALL, WHEN_PROGRAM_FILES, false, "TAVISTREL2.version"},
        {RES_HELP, "tavistrel.htb", PAYLOAD_RAW, FOLDER_INSTALL, WHEN_PROGRAM_FILES, false, "tavistrel.htb"},
        {RES_LICENSE, "License.rtf", PAYLOAD_RAW, FOLDER_INSTALL, WHEN_PROGRAM_FILES, false, "License.rtf"},
        {RES_REPORTER, "tavi_updater", PAYLOAD_COMPRESSED, FOLDER_INSTALL, WHEN_PROGRAM_FILES, false, "tavi_updater"},
        {RES_UNINSTALLER, "tavirem2", PAYLOAD_COMPRESSED, FOLDER_INSTALL, WHEN_PROGRAM_FILES, false, "tavirem2"},
        {138, "bucket.bin", PAYLOAD_COMPRESSED, FOLDER_DATA, WHEN_PROGRAM_FILES, false, "bucket.bin"},
        {181, "thes.bin", PAYLOAD_RAW, FOLDER_DATA, WHEN_PROGRAM_FILES, false, "thes.bin"},
        {182, "hash.bin", PAYLOAD_RAW, FOLDER_DATA, WHEN_PROGRAM_FILES, false, "hash.bin"},
        {145, "Main.dct", PAYLOAD_COMPRESSED, FOLDER_DATA, WHEN_PROGRAM_FILES, false, "Main.dct"},
        {163, "AMPAS_L.stp", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "AMPAS_L.stp"},
        {162, "AMPAS.stp", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "AMPAS.stp"},
        {164, "Brenlow.stp", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "Brenlow.stp"},
        {167, "Feature A4.stp", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "Feature A4.stp"},
        {166, "Feature A4 (tall).stp", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "Feature A4 (tall).stp"},
        {168, "Feature_Loose.stp", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "Feature_Loose.stp"},
        {165, "Feature.stp", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "Feature.stp"},
        {169, "Feature_Tight.stp", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "Feature_Tight.stp"},
        {171, "Play_Alternate.stp", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "Play_Alternate.stp"},
        {170, "Play.stp", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "Play.stp"},
        {172, "Proof_DblSpc.stp", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "Proof_DblSpc.stp"},
        {131, "Proof_Left.stp", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "Proof_Left.stp"},
        {132, "Proof_Right.stp", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "Proof_Right.stp"},
        {133, "Ostrade.stp", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "Ostrade.stp"},
        {134, "TV-Filmed.stp", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "TV-Filmed.stp"},
        {135, "TV-TapeLive.stp", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "TV-TapeLive.stp"},
        {183, "TV-ThreeCamera.stp", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "TV-ThreeCamera.stp"},
        {136, "TV-ThreeCamera2.stp", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "TV-ThreeCamera2.stp"},
        {154, "BlackWhite.scm", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "BlackWhite.scm"},
        {155, "Blue.scm", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "Blue.scm"},
        {156, "Brown.scm", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "Brown.scm"},
        {157, "Forest.scm", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "Forest.scm"},
        {159, "Salmon.scm", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "Salmon.scm"},
        {160, "White.scm", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "White.scm"},
        {161, "Yellow.scm", PAYLOAD_RAW, FOLDER_DATA, WHEN_DEFAULT_FORMATS, false, "Yellow.scm"},
        {149, "Sample Script.scp", PAYLOAD_COMPRESSED, FOLDER_SCRIPTS, WHEN_SAMPLE_SCRIPTS, false, "Sample Script.scp"},
        {150, "TV Three Cam Sample.scp", PAYLOAD_COMPRESSED, FOLDER_SCRIPTS, WHEN_SAMPLE_SCRIPTS, false, "TV Three Cam Sample.scp"},
        {151, "TV Tape Live Sample.scp", PAYLOAD_COMPRESSED, FOLDER_SCRIPTS, WHEN_SAMPLE_SCRIPTS, false, "TV Tape Live Sample.scp"},
        {152, "Default.bgt", PAYLOAD_RAW, FOLDER_BUDGET, WHEN_SAMPLE_BUDGETS, true, "Default.bgt"},
        {153, "Low Budget Digital.bgt", PAYLOAD_RAW, FOLDER_BUDGET, WHEN_SAMPLE_BUDGETS, true, "Low Budget Digital.bgt"},
        {184, "dour45w.ttf", PAYLOAD_COMPRESSED, FOLDER_FONTS, WHEN_ALWAYS, false, "f45w.ttf"},
        {185, "dour46w.ttf", PAYLOAD_COMPRESSED, FOLDER_FONTS, WHEN_ALWAYS, false, "f46w.ttf"},
        {186, "dour65w.ttf", PAYLOAD_COMPRESSED, FOLDER_FONTS, WHEN_ALWAYS, false, "f65w.ttf"},
        {187, "dour66w.ttf", PAYLOAD_COMPRESSED, FOLDER_FONTS, WHEN_ALWAYS, false, "f66w.ttf"},
        {RES_ICON, "tavistrel2.svg", PAYLOAD_RAW, FOLDER_ICONS, WHEN_PROGRAM_FILES, false, "tavistrel2.svg"},
    };
    return table;
}

// Returns a pointer into the static table, which the caller must not free, or null for an unknown
// number.
const PAYLOAD_ENTRY* FindPayloadEntry(WORD id)
{
    for (const PAYLOAD_ENTRY& entry : PayloadTable())
        if (entry.id == id)
            return &entry;
    return nullptr;
}

bool CPayload::Parse(const unsigned char* data, size_t size)
{
    // Cleared before any check, so a refused block leaves nothing from an earlier one, and a
    // second Parse does not take old numbers for duplicates.
    m_entries.clear();
    // The size test comes before memcmp, which would otherwise read past the end of a short block.
    if (!data || size < HEADER || std::memcmp(data, kMagic, 16) != 0)
        return false;
    const uint32_t count = Read32(data + 16);
    // The subtraction cannot wrap, as size is at least HEADER here. Three items need 36 bytes, so
    // such a block must have at least 56.
    if (count > MAX_ITEMS || size_t(count) * ITEM_SIZE > size - HEADER)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        const unsigned char* item = data + HEADER + size_t(i) * ITEM_SIZE;
        const WORD id = WORD(item[0] | item[1] << 8);
        const unsigned storage = item[2];
        const size_t offset = Read32(item + 4), length = Read32(item + 8);
        // Testing offset first keeps size - offset from wrapping, and no sum is formed that could
        // overflow. With size 100 and offset 90, a length of 10 passes and 11 fails; an empty
        // entry may start at the very end. A repeated number refuses the whole block.
        if (storage > PAYLOAD_COMPRESSED || offset > size || length > size - offset || m_entries.count(id)) {
            // Drops the items accepted before the bad one, so a failed Parse is never partial.
            m_entries.clear();
            return false;
        }
        m_entries[id] = ITEM{data + offset, length, PAYLOAD_STORAGE(storage)};
    }
    return true;
}

// The three outputs are left untouched when the number is absent.
bool CPayload::Stored(WORD id, const unsigned char*& data, size_t& size, PAYLOAD_STORAGE& storage) const
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return false;
    data = it->second.data;
    size = it->second.size;
    storage = it->second.storage;
    return true;
}

bool CPayload::Contents(WORD id, BYTES& out) const
{
    const unsigned char* data;
    size_t size;
    PAYLOAD_STORAGE storage;
    // Stored sets all three locals whenever it returns true, so they are not read uninitialised.
    if (!Stored(id, data, size, storage))
        return false;
    if (storage == PAYLOAD_COMPRESSED)
        return SzddExpand(data, size, out);
    // Replaces whatever out held; an entry of length zero gives an empty result.
    out.assign(data, data + size);
    return true;
}

BYTES BuildPayload(const std::vector<PAYLOAD_PART>& parts)
{
    BYTES out(kMagic, kMagic + 16);
    Put32(out, uint32_t(parts.size()));
    // The contents start after the last item. With two parts that is 20 + 24 = 44, and if the
    // first holds 10 bytes the second starts at 54. No parts gives a 20-byte block, which Parse
    // accepts as empty.
    size_t offset = HEADER + parts.size() * ITEM_SIZE;
    for (const PAYLOAD_PART& part : parts) {
        out.push_back((unsigned char)(part.id & 0xFF));
        out.push_back((unsigned char)(part.id >> 8));
        out.push_back((unsigned char)part.storage);
        out.push_back(0);
        Put32(out, uint32_t(offset));
        Put32(out, uint32_t(part.contents.size()));
        offset += part.contents.size();
    }
    // Must keep the order of the loop above and add no padding, or the offsets already written
    // would point at the wrong bytes.
    for (const PAYLOAD_PART& part : parts)
        out.insert(out.end(), part.contents.begin(), part.contents.end());
    return out;
}
