/*
 * Holds the option pages' choices as static tables and their checks as functions that need no
 * window. The checks answer with messages or a corrected value and leave showing or applying it to
 * the caller. The default tables pair a control id with a pointer to a CAppSettings member,
 * through which RestoreDefaults copies from a fresh settings object.
 */
#include "app/OptionPageRules.h"

#include <algorithm>

const std::vector<PARA_TYPE_CHOICE>& OptionParagraphTypes()
{
    // The codes don't follow the list order, and 5 and 8 are absent, so a position in the
    // drop-down must be translated through type.
    static const std::vector<PARA_TYPE_CHOICE> types = {
        {"Action", 0},    {"Dialogue", 1}, {"Cue", 10},     {"Trans In", 2}, {"Trans Out", 3},
        {"Scene", 4},     {"Sequence", 7}, {"Act", 6},      {"Custom", 9},
    };
    return types;
}

// Writes `fixed` only when it answers true: 50 beside 30 makes 80, so fixed becomes 40, while a
// sum of exactly 70 passes.
bool MarginsTooWide(int value, int other, int& fixed)
{
    other = std::max(other, 0);
    if (std::max(value, 0) + other <= 70)
        return false;
    fixed = 70 - other;
    return true;
}

CString CheckConvString(const CStringList& present, const CString& typed, CString& added)
{
    // Emptied first, so that each refusal leaves it empty. Blank input gives no message either, so
    // a caller has to look at `added` as well before adding.
    added.Empty();
    CString text = typed;
    text.Trim();
    if (text.IsEmpty())
        return CString();
    // Comes before the duplicate test, so a full list gives this message even for a string it
    // already holds.
    if (present.GetCount() >= ConvListMax)
        return "Only 20 strings are allowed per paragraph type.";
    text.MakeLower();
    for (const CString& word : present)
        if (word.CompareNoCase(text) == 0)
            return "String already present in list";
    for (const CString& word : present) {
        // Strings of equal length could only clash by being the same, which the loop above has
        // ruled out.
        if (word.GetLength() == text.GetLength())
            continue;
        const CString& shorter = word.GetLength() < text.GetLength() ? word : text;
        const CString& longer = word.GetLength() < text.GetLength() ? text : word;
        // Works in both directions: "int" in the list refuses "int.", and "int." in the list
        // refuses "int". The message names the shorter one in either case.
        if (longer.Left(shorter.GetLength()).CompareNoCase(shorter) == 0)
            return "A string beginning with \"" + shorter + "\" is already present in the list.";
    }
    added = text;
    return CString();
}

const std::vector<HEADER_LIST_BUTTON>& HeaderListButtons()
{
    static const std::vector<HEADER_LIST_BUTTON> buttons = {
        {1827, "INT...", HDR_INT, "INT. Strings", true, true},
        {1828, "EXT...", HDR_EXT, "EXT. Strings", true, true},
        {1826, "DAY...", HDR_DAY, "DAY Strings", false, true},
        {1825, "NIGHT...", HDR_NIGHT, "NIGHT Strings", false, true},
        {1831, "DAWN...", HDR_DAWN, "DAWN Strings", false, true},
        {1832, "DUSK...", HDR_DUSK, "DUSK Strings", false, true},
        {1830, "CONTINUOUS...", HDR_CONTINUITY, "CONTINUOUS Strings", false, true},
        {1829, "VO...", HDR_VO, "V.O. Strings", true, false},
    };
    return buttons;
}

// headerLists must be an array that can be indexed by the HDR_ codes used here. Each pair is
// visited once, 21 pairs for the seven lists, so a word in three lists gives three messages. The
// voice-over list is not compared.
std::vector<CString> HeaderListDuplicates(const CStringList* headerLists)
{
    struct NAMED {
        int list;
        const char* name;
    };
    static const NAMED lists[] = {{HDR_INT, "INTERIOR"}, {HDR_EXT, "EXTERIOR"},   {HDR_DAY, "DAY"},
                                  {HDR_NIGHT, "NIGHT"},   {HDR_DAWN, "DAWN"},      {HDR_DUSK, "DUSK"},
                                  {HDR_CONTINUITY, "CONTINUOUS"}};
    std::vector<CString> messages;
    const int n = int(std::size(lists));
    for (int a = 0; a < n; a++)
        for (int b = a + 1; b < n; b++)
            for (const CString& word : headerLists[lists[a].list])
                if (headerLists[lists[b].list].Find(word) >= 0)
                    messages.push_back("Duplicate string detected:  \"" + word + "\" appears in both the " +
                                       lists[a].name + " and " + lists[b].name + " lists.");
    return messages;
}

CString IntExtListNote()
{
    return "Note: If you change the INT. or EXT. strings, you should also update the auto-convert strings for scene "
           "headers.  To do so, select \"Auto-Convert\" on the left, then select \"Scene Header\" in the drop-down "
           "box.";
}

const std::vector<DEFAULTED_SETTING<int>>& TimingDefaults()
{
    // Pointers to members belong to no particular object, so the same entry reads the fresh
    // settings and writes the live ones.
    static const std::vector<DEFAULTED_SETTING<int>> settings = {
        {1314, &CAppSettings::ActionBase}, {1315, &CAppSettings::ActionPer}, {1316, &CAppSettings::DialogBase},
        {1317, &CAppSettings::DialogPer},  {1318, &CAppSettings::SceneBase}, {1319, &CAppSettings::ScenePer},
        {1322, &CAppSettings::CustomBase}, {1323, &CAppSettings::CustomPer},
    };
    return settings;
}

const std::vector<DEFAULTED_SETTING<char>>& DoodLetterDefaults()
{
    // These settings are single characters, hence a table type apart from the timing values.
    static const std::vector<DEFAULTED_SETTING<char>> settings = {
        {1644, &CAppSettings::DoodW}, {1645, &CAppSettings::DoodT}, {1646, &CAppSettings::DoodR},
        {1647, &CAppSettings::DoodS}, {1648, &CAppSettings::DoodF}, {1649, &CAppSettings::DoodD},
        {1650, &CAppSettings::DoodP}, {1651, &CAppSettings::DoodH},
    };
    return settings;
}
