/*
 * Finds the installed font file for a request and answers metrics from the file's own tables. Find
 * maps the face name to a family, looks in the cache and, on a miss, lists the family's files,
 * chooses the nearest and has CFontFaceLoader copy its metrics and advances. The FreeType face is
 * closed after loading, so scaling and widths later work from the copied font units alone. One
 * global lock covers the whole lookup and load, and each face guards its own table of widths with
 * a second lock.
 */
#include "platform/gdi/CFontFace.h"

#include "platform/base/Encoding.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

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

// Call with g_lock held. The library is started at first use; after a failure the pointer stays
// null, so the next call tries again.
FT_Library Library()
{
    if (!g_library && FT_Init_FreeType(&g_library) != 0)
        g_library = nullptr;
    return g_library;
}

// The outcome of one lookup: a face, or null with the reason in error.
struct CACHED_FACE {
    std::shared_ptr<const CFontFace> face;
    CString error;
};

// The reference may be used only while g_lock is held.
std::map<std::string, CACHED_FACE>& FaceCache()
{
    static std::map<std::string, CACHED_FACE> cache;
    return cache;
}

// Every family name the matched font carries, for the check that fontconfig did not
// substitute another family.
bool PatternHasFamily(FcPattern* pattern, const char* family)
{
    // The string belongs to the pattern and must not be freed.
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0)
            return true;
    }
    return false;
}

// Whether a word stands in a font file's name after the family's own words: the file name
// and the family compared without case, blanks, hyphens or underscores.
bool FileNameSays(const std::string& path, const char* family, const char* word)
{
    auto squeeze = [](std::string_view s) {
        std::string out;
        for (char c : s)
            if (c != ' ' && c != '-' && c != '_')
                out += char(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const size_t slash = path.rfind('/');
    std::string name = squeeze(std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1));
    const std::string prefix = squeeze(family);
    // Removing the family's words first keeps a family whose own name contains the word from
    // matching in every file. For "Courier Prime", CourierPrime-BoldItalic.ttf leaves
    // "bolditalic.ttf", which says both bold and italic. The word has to be given in lower case.
    if (name.compare(0, prefix.size(), prefix) == 0)
        name.erase(0, prefix.size());
    return name.find(word) != std::string::npos;
}

// One installed file of a family, with the weight and slant it is for.
struct FACE_FILE {
    std::string path;
    // Position of the face within the file, for collections that hold several.
    int index = 0;
    int weight = 400;
    bool italic = false;
};

// The weight and slant a font file is for, from its own tables: OS/2 usWeightClass and
// fsSelection, head macStyle, the post table's italic angle. Some packages label every
// file of a family alike (Debian's Courier Prime carries weight 300, "Regular" and an
// upright style in all four files, only the italic angle differs): where the tables say
// neither bold nor italic, the file's own name decides.
bool ReadFaceStyle(FT_Library lib, FACE_FILE& file, const char* family)
{
    FT_Face ft = nullptr;
    // A file FreeType cannot open is left out of the family by FamilyFiles.
    if (FT_New_Face(lib, file.path.c_str(), file.index, &ft) != 0)
        return false;
    bool bold = (ft->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    bool italic = (ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    file.weight = bold ? 700 : 400;
    // FreeType sets version 0xFFFF when the font has no OS/2 table; its fields then mean nothing.
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
        if (os2->usWeightClass >= 1 && os2->usWeightClass <= 1000)
            file.weight = os2->usWeightClass;
        bold = bold || (os2->fsSelection & 0x0020) != 0;
        italic = italic || (os2->fsSelection & 0x0201) != 0; // italic, oblique
    }
    if (auto* head = static_cast<TT_Header*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HEAD))) {
        bold = bold || (head->Mac_Style & 1) != 0;
        italic = italic || (head->Mac_Style & 2) != 0;
    }
    if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST)))
        italic = italic || post->italicAngle != 0;
    // The table pointers belong to the face, so nothing may read them after this.
    FT_Done_Face(ft);
    // The name is asked only when neither the style bits nor the weight say bold.
    if (!bold && file.weight < 600 && FileNameSays(file.path, family, "bold"))
        bold = true;
    if (!italic && (FileNameSays(file.path, family, "italic") || FileNameSays(file.path, family, "oblique")))
        italic = true;
    // Brings the weight in line with the decision, since ChooseFile compares only weights: a file
    // labelled 300 but named Bold counts as 700, while its regular sibling stays at 300.
    if (bold && file.weight < 600)
        file.weight = 700;
    file.italic = italic;
    return true;
}

// Every scalable file installed under the family, each with its style.
std::vector<FACE_FILE> FamilyFiles(const std::string& family)
{
    std::vector<FACE_FILE> files;
    FT_Library lib = Library();
    if (!lib)
        return files;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    for (int i = 0; set && i < set->nfont; i++) {
        FcPattern* font = set->fonts[i];
        FcChar8* path = nullptr;
        // FcFontList fills in the file names, which belong to the set; they are copied into
        // FACE_FILE before the set is destroyed.
        if (!PatternHasFamily(font, family.c_str()) || FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch)
            continue;
        FACE_FILE file;
        file.path = reinterpret_cast<const char*>(path);
        FcPatternGetInteger(font, FC_INDEX, 0, &file.index);
        if (ReadFaceStyle(lib, file, family.c_str()))
            files.push_back(std::move(file));
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // The same answer on every machine that has the same files.
    std::sort(files.begin(), files.end(), [](const FACE_FILE& a, const FACE_FILE& b) {
        return a.path != b.path ? a.path < b.path : a.index < b.index;
    });
    return files;
}

// The file nearest to the request: the slant first, then the weight.
const FACE_FILE* ChooseFile(const std::vector<FACE_FILE>& files, bool bold, bool italic)
{
    const int target = bold ? 700 : 400;
    const FACE_FILE* best = nullptr;
    int bestScore = 0;
    for (const FACE_FILE& f : files) {
        // A wrong slant costs 10000, more than any difference in weight, which is at most 699 for
        // weights of 1 to 1000. For bold italic, a regular italic scores 300 and beats an upright
        // bold at 10000.
        const int score = (f.italic != italic ? 10000 : 0) + std::abs(f.weight - target);
        // On equal scores the earlier file stays, so the sorted order of FamilyFiles decides. An
        // empty list answers null.
        if (!best || score < bestScore) {
            best = &f;
            bestScore = score;
        }
    }
    return best;
}

} // namespace

class CFontFaceLoader {
public:
    // Copies all that is needed from the file and closes it again. The error pointer must not be
    // null; it is written only on failure.
    static std::shared_ptr<CFontFace> Load(const FACE_FILE& file, bool wantSymbol, CString* error)
    {
        const char* path = file.path.c_str();
        const int index = file.index;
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
        // ReadMetrics has just stored the tables' own weight and slant; the ones ReadFaceStyle
        // settled on replace them, so these lines must come after it.
        face->m_metrics.weightClass = file.weight;
        face->m_metrics.italic = file.italic;
        // A style name that hides the style the file is for gives way to the plain name.
        const bool bold = file.weight >= 600;
        const bool namedBold = face->m_style.Find("Bold") >= 0;
        const bool namedItalic = face->m_style.Find("Italic") >= 0 || face->m_style.Find("Oblique") >= 0;
        if (bold != namedBold || file.italic != namedItalic)
            face->m_style = bold ? (file.italic ? "Bold Italic" : "Bold") : (file.italic ? "Italic" : "Regular");
        // The symbol encoding is used only if it was asked for and the font has it; otherwise the
        // characters go through Unicode.
        face->m_symbol = wantSymbol && FT_Select_Charmap(ft, FT_ENCODING_MS_SYMBOL) == 0;
        if (!face->m_symbol)
            FT_Select_Charmap(ft, FT_ENCODING_UNICODE);
        for (int ch = 0; ch < 256; ++ch) {
            // Symbol fonts keep their glyphs from 0xF000 up, so character 0x41 is looked for at
            // 0xF041 and, if that is missing, at 0x41 itself.
            const FT_ULong code = face->m_symbol ? FT_ULong(0xF000 + ch) : FT_ULong(Cp1252ToCodePoint(BYTE(ch)));
            // A character the font lacks gives glyph 0, and so gets the advance of the font's
            // missing-glyph shape.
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
    // Fills the metrics in layers: FreeType's general values, then hhea, then defaults derived
    // from those, then OS/2. A font lacking a table keeps the values of the layer before, so the
    // order of the blocks matters.
    static void ReadMetrics(FT_Face ft, FONT_FACE_METRICS& m)
    {
        m.unitsPerEm = ft->units_per_EM > 0 ? ft->units_per_EM : 2048;
        m.hheaAscender = ft->ascender;
        m.hheaDescender = ft->descender;
        // FreeType's height is the distance between baselines, so what exceeds ascender minus
        // descender is the gap.
        m.hheaLineGap = ft->height - (ft->ascender - ft->descender);
        m.advanceWidthMax = ft->max_advance_width;
        m.underlinePosition = ft->underline_position;
        m.underlineThickness = ft->underline_thickness;
        // Font units run upwards, so the top of this rectangle is the larger y.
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
        // The hhea descender is negative below the baseline, while the win descent counts
        // downwards as a positive number.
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
            // These two fields exist only from version 2 of the table on.
            if (os2->version >= 2) {
                m.capHeight = os2->sCapHeight;
                m.xHeight = os2->sxHeight;
            }
            for (int i = 0; i < 10; ++i)
                m.panose[i] = os2->panose[i];
        }
        if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST)))
            m.italicAngleTenths = int(std::lround(double(post->italicAngle) / 65536.0 * 10.0));
        // Stands in for a missing average, so it has to follow the OS/2 block.
        if (m.xAvgCharWidth == 0)
            m.xAvgCharWidth = m.advanceWidthMax / 2;
    }
};

// Compares the whole name without case, so "arial" becomes "Liberation Sans"; a name not in the
// table is answered unchanged. The face must not be null.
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
    // Weights are reduced to two classes here, so a request for 500 is served as a normal weight.
    const bool bold = request.lfWeight >= FW_SEMIBOLD;
    const bool italic = request.lfItalic != 0;
    const bool symbol = request.lfCharSet == SYMBOL_CHARSET;
    // The key uses the mapped family, so "Arial" and "Liberation Sans" share one entry; bold Arial
    // gives "liberation sans|100".
    CString key(family);
    key.MakeLower();
    key.AppendFormat("|%d%d%d", int(bold), int(italic), int(symbol));

    // Held until the entry is stored, so two threads cannot load the same face twice and Library
    // and FaceCache are used under the lock they need.
    std::lock_guard<std::mutex> lock(g_lock);
    auto& cache = FaceCache();
    if (auto it = cache.find(key.Str()); it != cache.end()) {
        if (error)
            *error = it->second.error;
        return it->second.face;
    }

    CACHED_FACE entry;
    const std::vector<FACE_FILE> files = FamilyFiles(OsPath(family));
    if (const FACE_FILE* file = ChooseFile(files, bold, italic))
        entry.face = CFontFaceLoader::Load(*file, symbol, &entry.error);
    else
        entry.error = "Font not installed: " + face;

    // Failures are stored too, so a missing font is searched for once and later requests get the
    // same error from the cache.
    cache[key.Str()] = entry;
    if (error)
        *error = entry.error;
    return entry.face;
}

// Derives the family from the PANOSE bytes, the first match deciding: a script or decorative font
// is reported as such even when its pitch is fixed. A variable-pitch font whose bytes match no
// case stays FF_ROMAN.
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

// Rounds to the nearest pixel with halves away from zero, the same for both signs because negative
// values are negated first. With 2048 units per em at 10 pixels, 1229 gives 6 and -434 gives -2.
// The product is formed in 64 bits so that it cannot overflow.
int CFontFace::Scale(int fontUnits, int ppem) const
{
    const long long n = (long long)fontUnits * ppem;
    const long long d = m_metrics.unitsPerEm;
    return int(n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d));
}

// Each width is rounded to whole pixels by itself and the table is kept per size. The reference is
// used after the lock is released, so an entry must not be changed or removed once added.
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

// A character height already is the em size. A cell height covers ascent plus descent and is
// scaled down by em over cell: with 2048 units per em and a cell of 2288, a height of 16 gives 14.
int CFontFace::PpemForHeight(int height, bool cellHeight) const
{
    if (!cellHeight)
        return height;
    const int cell = m_metrics.winAscent + m_metrics.winDescent;
    // Without a usable cell the height is taken as the em size, which also avoids dividing by
    // zero.
    if (cell <= 0)
        return height;
    return int(((long long)height * m_metrics.unitsPerEm + cell / 2) / cell);
}
