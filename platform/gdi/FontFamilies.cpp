/*
 * Builds the list of faces to choose from in two passes. The fixed names come first, each kept
 * only if CFontFace finds a font to serve it; then fontconfig's fonts are gathered by family name
 * and appended in name order.
 */
#include "platform/gdi/FontFamilies.h"

#include "platform/gdi/CFontFace.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>

std::vector<FONT_FAMILY_INFO> GetInstalledFontFamilies()
{
    std::vector<FONT_FAMILY_INFO> families;
    for (const char* face : {"Courier New", "Arial", "Times New Roman", "Dark Courier"}) {
        LOGFONT request;
        request.SetFaceName(face);
        if (CFontFace::Find(request, nullptr))
            families.push_back({face, 0, true, {}});
    }

    // Without fontconfig the list holds just the fixed names found above.
    if (!FcInit())
        return families;
    FcConfig* config = FcConfigGetCurrent();
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SCALABLE, FC_SIZE, FC_CHARSET, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    // Fontconfig lists each style and bitmap size separately; the map folds them into one entry
    // per family.
    std::map<CString, FONT_FAMILY_INFO> found;
    for (int i = 0; set && i < set->nfont; i++) {
        FcPattern* font = set->fonts[i];
        FcChar8* family = nullptr;
        if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch || !family)
            continue;
        FONT_FAMILY_INFO& info = found[CString(reinterpret_cast<const char*>(family))];
        info.face = reinterpret_cast<const char*>(family);
        FcBool scalable = FcTrue;
        // One bitmap font marks the whole family as not scalable, and a later outline font does
        // not undo it. Sizes are rounded, so 9.6 becomes 10, and repeats are kept.
        if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) {
            info.scalable = false;
            double size = 0;
            if (FcPatternGetDouble(font, FC_SIZE, 0, &size) == FcResultMatch)
                info.points.push_back(int(std::lround(size)));
        }
        FcCharSet* chars = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch && chars && !FcCharSetHasChar(chars, 'A'))
            info.charSet = 2;
    }
    // The family strings belong to the set, so it is destroyed only after they have been copied.
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    for (auto& [name, info] : found)
        families.push_back(std::move(info));
    return families;
}
