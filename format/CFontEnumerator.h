// CFontEnumerator: the font families a device offers, each with the point sizes it can
// be used in, sorted by name and always holding an entry "Courier". The format sheet's
// font lists are filled from it and the script format checks faces against it.
#pragma once

#include "platform/base/CString.h"

#include <functional>
#include <memory>

class CDC;

// What the enumerator asks of a device: its font families, and the fonts of one face.
class CFontFamilySource {
public:
    struct FAMILY {
        CString face;
        BYTE charSet = 0;
        bool trueType = false;
    };
    virtual ~CFontFamilySource() = default;
    // Calls back once per family; the callback answers false to stop.
    virtual void EnumFamilies(const std::function<bool(const FAMILY&)>& callback) = 0;
    // Calls back once per font of the face with its text height in twips.
    virtual void EnumFaceFonts(const CString& face, const std::function<bool(int height)>& callback) = 0;
};

class CFontEnumerator {
public:
    enum { FaceLength = 32, MaxSizes = 32 };
    enum : BYTE { KIND_RASTER = 0, KIND_TRUETYPE = 1, KIND_ADDED_COURIER = 2 };

    struct FONT_ENTRY {
        char face[FaceLength + 1] = {};
        BYTE kind = KIND_RASTER; // also the image index of the face in the font lists
        int sizeCount = 0;
        int sizes[MaxSizes] = {}; // points, ascending
    };

    CFontEnumerator() = default;
    virtual ~CFontEnumerator() = default;
    CFontEnumerator(const CFontEnumerator&) = delete;
    CFontEnumerator& operator=(const CFontEnumerator&) = delete;

    // Rebuilds the list from the device's fonts, measured in twips (the device's mapping
    // mode is restored afterwards).
    void Enumerate(CDC* dc);
    // Rebuilds the list from a source of families. A source that now reports no usable
    // family keeps the previous list.
    void Enumerate(CFontFamilySource& source);
    // Index of the first entry of that face, case-blind; -1 when none.
    int FindFont(const char* face) const;
    void Clear();

    int GetCount() const { return m_count; }
    int GetTrueTypeCount() const { return m_trueTypeCount; }
    const FONT_ENTRY& GetEntry(int i) const { return m_entries[size_t(i)]; }

private:
    std::unique_ptr<FONT_ENTRY[]> m_entries;
    int m_count = 0;
    int m_capacity = 0;
    int m_trueTypeCount = 0;
};
