/*
 * Holds the colour tables behind the scheme dialog, moves a scheme to and from its file, and feeds
 * the program palette. Everything hangs on one numbering from 0 to 15: the item lists, the
 * built-in schemes, the samples and the order of colours in the file all use the same index for
 * the same element. Renumbering an element therefore means changing all of them, and files already
 * saved would load with their colours swapped. The palette is built from the scheme's colours
 * together with a text and background pair for each story thread.
 */
#include "app/ColorScheme.h"

#include "common/CProgramPalette.h"
#include "document/CTaviDoc.h"
#include "platform/base/Encoding.h"
#include "story/CThread.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

const std::vector<SCHEME_ITEM>& SchemeTextItems()
{
    static const std::vector<SCHEME_ITEM> items = {
        {"Action", 0},      {"Dialog", 1},          {"Character cue", 10},  {"Extensions", 8},  {"Transition in", 2},
        {"Transition out", 3}, {"Scene header", 4}, {"Sequence header", 7}, {"Act header", 6}, {"Custom paragraph", 9}};
    return items;
}

const std::vector<SCHEME_ITEM>& SchemeBackgroundItems()
{
    static const std::vector<SCHEME_ITEM> items = {
        {"Default", 11}, {"Scene", 14}, {"Sequence", 13}, {"Act", 12}, {"Locked text", 5}};
    return items;
}

void SetDefaultSchemeColors(COLORREF colors[SCHEME_COLORS])
{
    for (int i = 0; i < SCHEME_COLORS; i++)
        colors[i] = CProgramPalette::DefaultSchemeColor(i);
}

namespace {

// A scheme from the defaults with the backgrounds (default, scene, sequence, act, locked
// text) and the heading and cue colours of its own.
COLOR_SCHEME MakeScheme(const char* file, COLORREF background, COLORREF scene, COLORREF sequence, COLORREF act,
                        COLORREF locked, COLORREF heading, COLORREF cue)
{
    // Only the pointer to the name is kept, so it must outlive the scheme; the callers here pass
    // string literals.
    COLOR_SCHEME scheme{file, {}};
    SetDefaultSchemeColors(scheme.colors);
    scheme.colors[11] = background;
    scheme.colors[14] = scene;
    scheme.colors[13] = sequence;
    scheme.colors[12] = act;
    scheme.colors[5] = locked;
    scheme.colors[4] = heading;
    scheme.colors[10] = cue;
    return scheme;
}

} // namespace

const std::vector<COLOR_SCHEME>& BuiltInSchemes()
{
    // Built once, at the first call; later calls return the same list, so references to it stay
    // valid.
    static const std::vector<COLOR_SCHEME> schemes = [] {
        std::vector<COLOR_SCHEME> all = {
            MakeScheme("Blue.scm", PALETTERGB(230, 238, 255), PALETTERGB(230, 238, 255), PALETTERGB(204, 218, 245),
                       PALETTERGB(170, 190, 230), PALETTERGB(255, 255, 174), PALETTERGB(0, 40, 140), PALETTERGB(0, 0, 110)),
            MakeScheme("Brown.scm", PALETTERGB(250, 240, 225), PALETTERGB(250, 240, 225), PALETTERGB(232, 214, 190),
                       PALETTERGB(200, 175, 145), PALETTERGB(255, 250, 190), PALETTERGB(110, 50, 10), PALETTERGB(80, 40, 0)),
            MakeScheme("Forest.scm", PALETTERGB(235, 245, 232), PALETTERGB(235, 245, 232), PALETTERGB(210, 230, 205),
                       PALETTERGB(170, 200, 165), PALETTERGB(255, 255, 174), PALETTERGB(0, 90, 30), PALETTERGB(0, 60, 20)),
            MakeScheme("Salmon.scm", PALETTERGB(255, 236, 228), PALETTERGB(255, 236, 228), PALETTERGB(250, 212, 198),
                       PALETTERGB(235, 180, 160), PALETTERGB(255, 255, 174), PALETTERGB(150, 30, 20), PALETTERGB(90, 20, 40)),
            MakeScheme("White.scm", PALETTERGB(255, 255, 255), PALETTERGB(255, 255, 255), PALETTERGB(255, 255, 255),
                       PALETTERGB(255, 255, 255), PALETTERGB(255, 255, 174), PALETTERGB(138, 0, 0), PALETTERGB(0, 0, 85)),
            MakeScheme("Yellow.scm", PALETTERGB(255, 252, 222), PALETTERGB(255, 252, 222), PALETTERGB(250, 240, 190),
                       PALETTERGB(235, 220, 150), PALETTERGB(230, 240, 255), PALETTERGB(120, 60, 0), PALETTERGB(0, 0, 85)),
        };
        // Black on white, every text black and no shaded backgrounds but the locked text's.
        COLOR_SCHEME bw = MakeScheme("BlackWhite.scm", PALETTERGB(255, 255, 255), PALETTERGB(255, 255, 255),
                                     PALETTERGB(255, 255, 255), PALETTERGB(255, 255, 255), PALETTERGB(224, 224, 224),
                                     PALETTERGB(0, 0, 0), PALETTERGB(0, 0, 0));
        // The nine entries MakeScheme leaves at their defaults; with the seven it sets (4, 5 and
        // 10 to 14) they make up all sixteen.
        for (int i : {0, 1, 2, 3, 6, 7, 8, 9, 15})
            bw.colors[i] = PALETTERGB(0, 0, 0);
        // Put in front to keep the list in alphabetical order, BlackWhite before Blue.
        all.insert(all.begin(), bw);
        return all;
    }();
    return schemes;
}

// A heading and the background of its level share one sample, so 4 and 14 both show heading text
// on the scene background. Locked text and the default background show four different texts, since
// any of these may stand on them. Other text elements fill all four places on the default
// background: 10 gives background 11 and texts 10, 10, 10, 10.
SCHEME_SAMPLE SchemeSample(int element)
{
    switch (element) {
    case 4:
    case 14: return {14, {4, 4, 4, 4}};
    case 6:
    case 12: return {12, {6, 6, 6, 6}};
    case 7:
    case 13: return {13, {7, 7, 7, 7}};
    case 5: return {5, {4, 10, 0, 1}};
    case 11: return {11, {4, 10, 0, 1}};
    case 15: return {15, {0, 0, 0, 0}};
    default: return {11, {element, element, element, element}};
    }
}

int ReadSchemeFile(const CString& path, COLORREF colors[SCHEME_COLORS])
{
    FILE* file = std::fopen(OsPath(path).c_str(), "rb");
    if (!file)
        return -1;
    unsigned char bytes[SCHEME_FILE_BYTES];
    const size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    // Only whole colours count: 10 bytes give 2 colours and the last two bytes are dropped. At
    // most 64 bytes are read, so a longer file also answers 16.
    const int count = int(got / 4);
    // The fourth byte of each colour is ignored, as PALETTERGB supplies the top byte itself.
    for (int i = 0; i < count; i++)
        colors[i] = PALETTERGB(bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2]);
    return count;
}

bool WriteSchemeFile(const CString& path, const COLORREF colors[SCHEME_COLORS])
{
    unsigned char bytes[SCHEME_FILE_BYTES];
    // Written byte by byte, so the layout in the file does not depend on the machine's byte order.
    // Colour i starts at byte 4 * i, which puts the last one at bytes 60 to 63.
    for (int i = 0; i < SCHEME_COLORS; i++) {
        bytes[4 * i] = GetRValue(colors[i]);
        bytes[4 * i + 1] = GetGValue(colors[i]);
        bytes[4 * i + 2] = GetBValue(colors[i]);
        bytes[4 * i + 3] = 0x02;
    }
    // Beside the target, then renamed: a failed write keeps the file that was there.
    const std::string target = OsPath(path);
    const std::string temp = target + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0)
        return false;
    // A short write counts as a failure. The fsync comes before the rename, so that the new name
    // does not point to data that has not reached the disk.
    const bool written = ::write(fd, bytes, sizeof bytes) == ssize_t(sizeof bytes) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even after a failed write. The rename
    // is reached only when both the write and the close succeeded; on any failure the temporary
    // file is removed.
    if (::close(fd) != 0 || !written || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

std::vector<COLORREF> ThreadPaletteColors(CTaviDoc& doc)
{
    std::vector<COLORREF> colors;
    CElementList& threads = doc.GetThreadList();
    for (int i = 0; i < threads.GetCount(); i++) {
        // An element that is not a CThread still adds this black on white pair, which keeps the
        // pair of element i at 2 * i and 2 * i + 1.
        COLORREF text = RGB(0, 0, 0), back = RGB(255, 255, 255);
        if (auto* thread = dynamic_cast<CThread*>(threads.GetElementAt(i)))
            thread->GetColors(text, back);
        colors.push_back(text);
        colors.push_back(back);
    }
    return colors;
}

// The thread colours are collected anew as plain values, so this must run again after a thread's
// colours or the thread list change.
void BuildProgramPalette(const COLORREF colors[SCHEME_COLORS], CTaviDoc& doc)
{
    GetProgramPalette().Build(colors, ThreadPaletteColors(doc));
}
