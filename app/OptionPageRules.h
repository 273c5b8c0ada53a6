// The rules of the options pages that are more than a value bound to a setting: the
// auto-convert strings, the script view's paragraph margins, the scene-header lists of
// the General page and the pages' defaults. Headless; the pages (app/ui) show what these
// answer.
#pragma once

#include "common/CAppSettings.h"

#include <vector>

// ---- Paragraphs
struct PARA_TYPE_CHOICE {
    const char* name;
    int type; // the paragraph type code
};
// The types of the Paragraphs page's drop-down, in its order.
const std::vector<PARA_TYPE_CHOICE>& OptionParagraphTypes();
// Cues and scene headers always show in capitals.
inline bool IsAlwaysCaps(int type) { return type == 4 || type == 10; }
// Leaving a margin whose percentage and the other's (negative read as 0) add up to more
// than 70: true, with the value the margin must take (70 less the other).
bool MarginsTooWide(int value, int other, int& fixed);

// ---- Auto-Convert
enum { ConvStringMax = 20, ConvListMax = 20 };
// A string typed for an auto-convert list (present: the list as it stands): the refusal's
// message, or empty with `added` the string to add (trimmed, in lower case).
CString CheckConvString(const CStringList& present, const CString& typed, CString& added);

// ---- General: the scene-header lists
struct HEADER_LIST_BUTTON {
    int id;            // the button
    const char* text;  // its label
    int list;          // HDR_ list
    const char* title; // the string-list dialog's title
    bool noSpaces;
    bool noPunctuation;
};
const std::vector<HEADER_LIST_BUTTON>& HeaderListButtons();
enum { HeaderListMaxStrings = 8 };
// A word two lists share, for every ordered pair of the lists interior, exterior, day,
// night, dawn, dusk and continuity: the messages, in order.
std::vector<CString> HeaderListDuplicates(const CStringList* headerLists);
// Shown once per opening of the page after the interior or exterior list changed.
CString IntExtListNote();

// ---- The pages' Default buttons: the settings each puts back, each with its box.
template <class T>
struct DEFAULTED_SETTING {
    int id;
    T CAppSettings::*field;
};
// Timing: the eight values (per paragraph and per 50 characters).
const std::vector<DEFAULTED_SETTING<int>>& TimingDefaults();
// Day-Out-of-Days: the eight letters, in the page's order (W T R S F D P H).
const std::vector<DEFAULTED_SETTING<char>>& DoodLetterDefaults();

// Puts the settings back to the values a new settings object has.
template <class T>
void RestoreDefaults(CAppSettings& s, const std::vector<DEFAULTED_SETTING<T>>& settings)
{
    const CAppSettings defaults;
    for (const DEFAULTED_SETTING<T>& d : settings)
        s.*d.field = defaults.*d.field;
}
