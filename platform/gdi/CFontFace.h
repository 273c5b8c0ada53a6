// CFontFace: one installed font file as the device-context layer measures it, read once
// through fontconfig and FreeType and cached for the life of the process.
//
// Faces are asked for by the names the program uses; "Courier New" and "Courier" are
// served by Liberation Mono, "Arial" by Liberation Sans, "Times New Roman" by Liberation
// Serif and "Dark Courier" by Courier Prime, which have the same metrics as the fonts the
// documents were laid out with. Any other name must be installed under that family name:
// a missing face is an error, never a silent stand-in.
//
// Of a family's files, the one for the weight and slant asked for is chosen by what each
// file's own tables say it is (OS/2 weight class and selection bits, head style bits, the
// italic angle), and by its file name where the tables label every file alike, as
// Debian's Courier Prime does: fontconfig then answers its Bold file for every request.
//
// Widths are the font's unhinted advances scaled exactly to a whole em size in device
// pixels, so that layout is the same on every machine.
#pragma once

#include "platform/base/CRect.h"
#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// The typographic values of a face, in font units.
struct FONT_FACE_METRICS {
    int unitsPerEm = 2048;
    int winAscent = 0;
    int winDescent = 0;
    int hheaAscender = 0;
    int hheaDescender = 0; // negative below the base line
    int hheaLineGap = 0;
    int typoAscender = 0;
    int typoDescender = 0;
    int typoLineGap = 0;
    int xAvgCharWidth = 0;
    int advanceWidthMax = 0;
    int weightClass = 400;
    int fsSelection = 0;
    int fsType = 0;
    int capHeight = 0;
    int xHeight = 0;
    int underlinePosition = 0;
    int underlineThickness = 0;
    int strikeoutSize = 0;
    int strikeoutPosition = 0;
    int italicAngleTenths = 0;
    bool italic = false;
    bool fixedPitch = false;
    BYTE panose[10] = {};
    CRect bbox; // xMin, yMax, xMax, yMin
};

class CFontFace {
public:
    // The face that serves a request (face name, weight, italic, character set), or null
    // with the reason in error ("Font not installed: Symbol").
    static std::shared_ptr<const CFontFace> Find(const LOGFONT& request, CString* error);
    // The family that serves a face name of the program ("Courier New" -> "Liberation Mono").
    static CString MapFaceName(const char* face);

    const std::string& GetFilePath() const { return m_path; }
    int GetFaceIndex() const { return m_index; }
    // The family and style as installed ("Liberation Mono", "Bold"); a style name that
    // hides the weight or slant the file is for reads "Regular", "Bold", "Italic" or
    // "Bold Italic" instead. The metrics' weight class and italic flag are the chosen ones.
    const CString& GetFamilyName() const { return m_family; }
    const CString& GetStyleName() const { return m_style; }
    const FONT_FACE_METRICS& GetMetrics() const { return m_metrics; }
    // True when the characters are looked up as symbols (0xF000 + byte), not by code page 1252.
    bool IsSymbolEncoded() const { return m_symbol; }
    BYTE GetPitchAndFamily() const;

    // Advances of the characters 0 to 255 of code page 1252, in font units.
    const std::array<int, 256>& GetAdvances() const { return m_advances; }
    // Advances at an em size in device pixels, rounded to whole pixels (cached).
    const std::array<int, 256>& GetWidths(int ppem) const;
    // The em size for a height in device pixels: the character height, or with cellHeight
    // the cell height (ascent + descent).
    int PpemForHeight(int height, bool cellHeight) const;
    // A font-unit value scaled to an em size, rounded to the nearest pixel.
    int Scale(int fontUnits, int ppem) const;

    // Use Find; public for the cache.
    CFontFace() = default;

private:
    friend class CFontFaceLoader;
    std::string m_path;
    int m_index = 0;
    CString m_family;
    CString m_style;
    bool m_symbol = false;
    FONT_FACE_METRICS m_metrics;
    std::array<int, 256> m_advances{};
    mutable std::mutex m_widthsLock;
    mutable std::map<int, std::array<int, 256>> m_widths;
};
