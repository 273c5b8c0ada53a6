/*
 * Builds a table of the usable font families with their point sizes, sorted by face. Enumerate
 * counts the families, allocates the table, fills it in a second pass, asks for the sizes of
 * raster fonts, adds Courier if it is missing and sorts last.
 */
#include "format/CFontEnumerator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Character sets with bit 1 (the symbol set among them) are never offered.
bool Usable(const CFontFamilySource::FAMILY& family) { return (family.charSet & 2) == 0; }

// strncpy writes no terminator when the face has FaceLength characters or more, so the last place
// is set by hand and longer names are cut.
void SetFace(CFontEnumerator::FONT_ENTRY& entry, const char* face)
{
    std::strncpy(entry.face, face, CFontEnumerator::FaceLength);
    entry.face[CFontEnumerator::FaceLength] = '\0';
}

} // namespace

void CFontEnumerator::Clear()
{
    m_entries.reset();
    m_count = 0;
    m_capacity = 0;
    m_trueTypeCount = 0;
}

// Ignores letter case and returns -1 if nothing matches. The index holds only until the next
// Enumerate or Clear.
int CFontEnumerator::FindFont(const char* face) const
{
    for (int i = 0; i < m_count; i++)
        if (CString(m_entries[size_t(i)].face).CompareNoCase(face) == 0)
            return i;
    return -1;
}

void CFontEnumerator::Enumerate(CFontFamilySource& source)
{
    int found = 0;
    source.EnumFamilies([&](const CFontFamilySource::FAMILY& family) {
        if (Usable(family))
            found++;
        return true;
    });
    // If the source suddenly offers nothing, the earlier table is kept.
    if (found == 0 && m_count > 0)
        return;

    Clear();
    // The 32 spare rows leave room for Courier and for families that turn up between the two
    // passes.
    const int capacity = std::max(found, int(MaxSizes)) + 32;
    m_entries.reset(new (std::nothrow) FONT_ENTRY[size_t(capacity)]);
    // After a failed allocation the table is empty, with a count of 0.
    if (!m_entries)
        return;
    m_capacity = capacity;

    source.EnumFamilies([&](const CFontFamilySource::FAMILY& family) {
        if (!Usable(family))
            return true;
        if (m_count >= m_capacity)
            return false;
        FONT_ENTRY& entry = m_entries[size_t(m_count++)];
        entry = FONT_ENTRY();
        SetFace(entry, family.face);
        if (family.trueType) {
            entry.kind = KIND_TRUETYPE;
            m_trueTypeCount++;
            // Gives 15 sizes, 6 to 20, without asking the source.
            for (int size = 6; size <= 20; size++)
                entry.sizes[entry.sizeCount++] = size;
        }
        return m_count < m_capacity;
    });

    for (int i = 0; i < m_count; i++) {
        FONT_ENTRY& entry = m_entries[size_t(i)];
        if (entry.kind != KIND_RASTER)
            continue;
        source.EnumFaceFonts(entry.face, [&](int height) {
            // Integer division drops the remainder and abs the sign: 250 and -240 both give 12.
            const int points = std::abs(height / 20);
            // The first size above 20 ends the enumeration for this face, so sizes reported after
            // it are not seen.
            if (points > 20)
                return false;
            // Different heights can give the same size, as 240 and 250 do; it is stored once.
            if (std::find(entry.sizes, entry.sizes + entry.sizeCount, points) != entry.sizes + entry.sizeCount)
                return true;
            entry.sizes[entry.sizeCount++] = points;
            return entry.sizeCount < MaxSizes;
        });
        std::sort(entry.sizes, entry.sizes + entry.sizeCount);
    }

    // Must come before the sort, which then moves the new row into place.
    if ((m_count == 0 || FindFont("Courier") < 0) && m_count < m_capacity) {
        // With no fonts at all there is still a plain Courier; otherwise it is marked
        // as added.
        FONT_ENTRY& courier = m_entries[size_t(m_count)];
        courier = FONT_ENTRY();
        SetFace(courier, "Courier");
        courier.kind = m_count == 0 ? KIND_RASTER : KIND_ADDED_COURIER;
        courier.sizes[0] = 12;
        courier.sizeCount = 1;
        m_count++;
    }

    // Selection sort by face, letter case respected (upper case first).
    for (int i = 0; i < m_count; i++) {
        int smallest = i;
        for (int j = i + 1; j < m_count; j++)
            if (std::strcmp(m_entries[size_t(j)].face, m_entries[size_t(smallest)].face) < 0)
                smallest = j;
        if (smallest != i)
            std::swap(m_entries[size_t(i)], m_entries[size_t(smallest)]);
    }
}
