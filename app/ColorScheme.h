// The colour scheme: sixteen palette-relative colours (top byte 0x02) for the text of
// every paragraph type and the backgrounds of scenes, sequences, acts and locked text.
// The main frame keeps one and builds the program palette from it and the document's
// story threads; the scheme dialog edits it and exchanges it as a ".scm" file: exactly
// the 16 colours as 32-bit little-endian values (red, green, blue, 0x02), no header.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CTaviDoc;

enum { SCHEME_COLORS = 16, SCHEME_FILE_BYTES = 64 };

// One entry of the scheme dialog's lists: its label and scheme index.
struct SCHEME_ITEM {
    const char* label;
    int index;
};
// The text list and the background list, in the dialog's order.
const std::vector<SCHEME_ITEM>& SchemeTextItems();
const std::vector<SCHEME_ITEM>& SchemeBackgroundItems();

void SetDefaultSchemeColors(COLORREF colors[SCHEME_COLORS]);

// The schemes that ship with the program as ".scm" files in the data folder, for the
// scheme dialog's Load: each the defaults with its own text and background colours.
struct COLOR_SCHEME {
    const char* file; // "Blue.scm"
    COLORREF colors[SCHEME_COLORS];
};
const std::vector<COLOR_SCHEME>& BuiltInSchemes();

// What the sample of a selected element shows: its background entry and the text entries
// of the upper left, upper right, lower left and lower right "Sample".
struct SCHEME_SAMPLE {
    int background;
    int texts[4];
};
SCHEME_SAMPLE SchemeSample(int element);

// Reads up to 16 colours from the file into colors (each forced palette-relative); the
// colours past what was read stay. Answers how many were read, or -1 when the file cannot
// be opened (nothing changes then). Fewer than 16 means the file is damaged.
int ReadSchemeFile(const CString& path, COLORREF colors[SCHEME_COLORS]);
// Writes the 64-byte file, atomically; false when it cannot be written.
bool WriteSchemeFile(const CString& path, const COLORREF colors[SCHEME_COLORS]);

// The palette pairs of the document's threads in list order (text, background, ...).
std::vector<COLORREF> ThreadPaletteColors(CTaviDoc& doc);
// Rebuilds the program palette from the scheme and the document's threads.
void BuildProgramPalette(const COLORREF colors[SCHEME_COLORS], CTaviDoc& doc);
