// A font file cut down to the characters a document shows, for embedding in a PDF.
#pragma once

#include <string>
#include <vector>

class CFontFace;

// The face cut down to the glyphs of the code points (and the .notdef glyph): for a
// TrueType face the font file with a Unicode character map; for a face of PostScript
// outlines (cff set) the bare CFF font, with its glyph names. Empty when the face cannot
// be subset.
std::string SubsetFontFile(const CFontFace& face, const std::vector<char32_t>& codePoints, bool* cff = nullptr);
