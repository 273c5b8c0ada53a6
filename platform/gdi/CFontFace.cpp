#include "platform/gdi/CFontFace.h"

#include "platform/base/Encoding.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <strings.h>

#include <cmath>

namespace {

struct FACE_ALIAS {
    const char* face;
    const char* family;
};

// Faces the documents name, served by metric-compatible families.
const FACE_ALIAS kAliases[] = {
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Dark Courier", "Courier Prime"},
};

std::mutex g_lock; // guards the library, fontconfig and the face cache
FT_Library g_library = nullptr;

FT_Library Library()
{
    if (!g_library && FT_Init_FreeType(&g_library) != 0)
        g_library = nullptr;
    return g_library;
}

struct CACHED_FACE {
    std::shared_ptr<const CFontFace> face;
    CString error;
};

std::map<std::string, CACHED_FACE>& FaceCache()
{
    static std::map<std::string, CACHED_FACE> cache;
    return cache;
}

// Every family name the matched font carries, for the check that fontconfig did not
// substitute another family.
bool PatternHasFamily(FcPattern* pattern, const char* family)
{
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0)
            return true;
    }
    return false;
}

} // namespace

class CFontFaceLoader {
public:
    static std::shared_ptr<CFontFace> Load(const char* path, int index, bool wantSymbol, CString* error)
    {
        FT_Library lib = Library();
        FT_Face ft = nullptr;
        if (!lib || FT_New_Face(lib, path, index, &ft) != 0) {
            *error = CString("Font file cannot be read: ") + FromOsPath(path);
            return nullptr;
        }
        auto face = std::make_shared<CFontFace>();
        face->m_path = path;
        face->m_index = index;
        face->m_family = FromOsPath(ft->family_name ? ft->family_name : "");
        face->m_style = FromOsPath(ft->style_name ? ft->style_name : "");
        ReadMetrics(ft, face->m_metrics);
        face->m_symbol = wantSymbol && FT_Select_Charmap(ft, FT_ENCODING_MS_SYMBOL) == 0;
        if (!face->m_symbol)
            FT_Select_Charmap(ft, FT_ENCODING_UNICODE);
        for (int ch = 0; ch < 256; ++ch) {
            const FT_ULong code = face->m_symbol ? FT_ULong(0xF000 + ch) : FT_ULong(Cp1252ToCodePoint(BYTE(ch)));
            FT_UInt glyph = FT_Get_Char_Index(ft, code);
            if (face->m_symbol && glyph == 0)
                glyph = FT_Get_Char_Index(ft, FT_ULong(ch));
            FT_Fixed advance = 0;
            // Without scaling and hinting the advance is the font's own hmtx value.
            if (FT_Get_Advance(ft, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING, &advance) != 0)
                advance = 0;
            face->m_advances[size_t(ch)] = int(advance);
        }
        FT_Done_Face(ft);
        return face;
    }

private:
    static void ReadMetrics(FT_Face ft, FONT_FACE_METRICS& m)
    {
        m.unitsPerEm = ft->units_per_EM > 0 ? ft->units_per_EM : 2048;
        m.hheaAscender = ft->ascender;
        m.hheaDescender = ft->descender;
        m.hheaLineGap = ft->height - (ft->ascender - ft->descender);
        m.advanceWidthMax = ft->max_advance_width;
        m.underlinePosition = ft->underline_position;
        m.underlineThickness = ft->underline_thickness;
        m.bbox = CRect(int(ft->bbox.xMin), int(ft->bbox.yMax), int(ft->bbox.xMax), int(ft->bbox.yMin));
        m.fixedPitch = FT_IS_FIXED_WIDTH(ft);
        m.italic = (ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        m.weightClass = (ft->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
        if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA))) {
            m.hheaAscender = hhea->Ascender;
            m.hheaDescender = hhea->Descender;
            m.hheaLineGap = hhea->Line_Gap;
            m.advanceWidthMax = hhea->advance_Width_Max;
        }
        m.winAscent = m.hheaAscender;
        m.winDescent = -m.hheaDescender;
        m.typoAscender = m.hheaAscender;
        m.typoDescender = m.hheaDescender;
        m.typoLineGap = m.hheaLineGap;
        m.strikeoutSize = m.underlineThickness;
        m.strikeoutPosition = m.unitsPerEm / 4;
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
            m.winAscent = os2->usWinAscent;
            m.winDescent = os2->usWinDescent;
            m.typoAscender = os2->sTypoAscender;
            m.typoDescender = os2->sTypoDescender;
            m.typoLineGap = os2->sTypoLineGap;
            m.xAvgCharWidth = os2->xAvgCharWidth;
            m.weightClass = os2->usWeightClass;
            m.fsSelection = os2->fsSelection;
            m.fsType = os2->fsType;
            m.strikeoutSize = os2->yStrikeoutSize;
            m.strikeoutPosition = os2->yStrikeoutPosition;
            if (os2->version >= 2) {
                m.capHeight = os2->sCapHeight;
                m.xHeight = os2->sxHeight;
            }
            for (int i = 0; i < 10; ++i)
                m.panose[i] = os2->panose[i];
        }
        if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST)))
            m.italicAngleTenths = int(std::lround(double(post->italicAngle) / 65536.0 * 10.0));
        if (m.xAvgCharWidth == 0)
            m.xAvgCharWidth = m.advanceWidthMax / 2;
    }
};

CString CFontFace::MapFaceName(const char* face)
{
    for (const auto& alias : kAliases) {
        if (strcasecmp(face, alias.face) == 0)
            return alias.family;
    }
    return face;
}

std::shared_ptr<const CFontFace> CFontFace::Find(const LOGFONT& request, CString* error)
{
    const CString face(request.lfFaceName[0] ? request.lfFaceName : "Arial");
    const CString family = MapFaceName(face);
    const bool bold = request.lfWeight >= FW_SEMIBOLD;
    const bool italic = request.lfItalic != 0;
    const bool symbol = request.lfCharSet == SYMBOL_CHARSET;
    CString key(family);
    key.MakeLower();
    key.AppendFormat("|%d%d%d", int(bold), int(italic), int(symbol));

    std::lock_guard<std::mutex> lock(g_lock);
    auto& cache = FaceCache();
    if (auto it = cache.find(key.Str()); it != cache.end()) {
        if (error)
            *error = it->second.error;
        return it->second.face;
    }

    CACHED_FACE entry;
    const std::string familyUtf8 = OsPath(family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    int index = 0;
    if (!match || !PatternHasFamily(match, familyUtf8.c_str()) ||
        FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
        entry.error = "Font not installed: " + face;
    } else {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        entry.face = CFontFaceLoader::Load(reinterpret_cast<const char*>(file), index, symbol, &entry.error);
    }
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);

    cache[key.Str()] = entry;
    if (error)
        *error = entry.error;
    return entry.face;
}

BYTE CFontFace::GetPitchAndFamily() const
{
    BYTE family = FF_ROMAN;
    const BYTE* p = m_metrics.panose;
    if (p[0] == 3)
        family = FF_SCRIPT;
    else if (p[0] == 4 || p[0] == 5)
        family = FF_DECORATIVE;
    else if (m_metrics.fixedPitch || p[3] == 9)
        family = FF_MODERN;
    else if (p[1] >= 11 && p[1] <= 13)
        family = FF_SWISS;
    // The pitch bit is set for variable-pitch fonts.
    return BYTE(family | TMPF_TRUETYPE | TMPF_VECTOR | (m_metrics.fixedPitch ? 0 : TMPF_FIXED_PITCH));
}

int CFontFace::Scale(int fontUnits, int ppem) const
{
    const long long n = (long long)fontUnits * ppem;
    const long long d = m_metrics.unitsPerEm;
    return int(n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d));
}

const std::array<int, 256>& CFontFace::GetWidths(int ppem) const
{
    std::lock_guard<std::mutex> lock(m_widthsLock);
    auto it = m_widths.find(ppem);
    if (it != m_widths.end())
        return it->second;
    std::array<int, 256> widths{};
    for (size_t i = 0; i < 256; ++i)
        widths[i] = Scale(m_advances[i], ppem);
    return m_widths.emplace(ppem, widths).first->second;
}

int CFontFace::PpemForHeight(int height, bool cellHeight) const
{
    if (!cellHeight)
        return height;
    const int cell = m_metrics.winAscent + m_metrics.winDescent;
    if (cell <= 0)
        return height;
    return int(((long long)height * m_metrics.unitsPerEm + cell / 2) / cell);
}
