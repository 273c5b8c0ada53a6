/*
 * Checks how CTaviApp moves its settings between an ini file under the home folder and the global
 * g_Settings. The loading tests take a fresh home, put ini text there if they need it, call
 * LoadSettings and then compare g_Settings with what the file should give. One table of rows
 * drives the checks of defaults, of stored values and of a save followed by a load. g_Settings
 * outlives each app and is shared by the tests, so a test has to load before it relies on a value.
 * The other tests cover default folders, the last document, the colours, call sheet texts and
 * report keys.
 */
#include "app/CTaviApp.h"
#include "common/CAppSettings.h"
#include "common/Folders.h"
#include "platform/base/CSettingsStore.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

using testsupport::MessageRecorder;
using testsupport::ScopedValue;

namespace {

// These overloads turn each field type in the table into text, so one table of strings can check
// them all. The type of the field picks the overload, and the two char types are printed as
// numbers, not as characters.
std::string Str(int v) { return std::to_string(v); }
// Keeps the sign. DoodFill is stored as 0x181, its low byte is 0x81, and that reads as -127.
std::string Str(signed char v) { return std::to_string(int(v)); }
// Goes through BYTE so that a value above 127 prints the same whether char is signed or not: 0xE9
// gives 233, not -23.
std::string Str(char v) { return std::to_string(int(BYTE(v))); }
// %g keeps six significant digits and drops trailing zeros, so a stored 2.5e3 prints as 2500.
// Expected texts in the tables have to be written in that form.
std::string Str(double v) { return CString::Formatted("%g", v).Str(); }
std::string Str(const CString& v) { return v.Str(); }

// One setting with the results expected of it. The getter returns a std::string, so comparing it
// with these literals compares the characters and not the pointers.
struct SETTING_ROW {
    // Serves both as the key in the ini file and as the label of a failed check.
    const char* name;
    // Takes the settings as an argument, so the same row can read g_Settings after a load and also
    // a copy kept from before a save.
    std::function<std::string(const CAppSettings&)> get;
    const char* defaultValue; // read from an empty store
    const char* stored;       // the value's text in the settings file
    // Differs from the stored number where loading limits or cuts the value: AutoKeys is stored as
    // 0x32, which is 50, and reads as 100.
    const char* expected;     // read back from that text
};

// Builds the getter of a row. The argument is pasted after "s.", so an array element such as
// ShowOnStrip[3] works as well as a plain field.
#define M(member) [](const CAppSettings& s) { return Str(s.member); }

// Every value of the main table of section "Settings", in load order.
const std::vector<SETTING_ROW>& MainTable()
{
    // Built at the first call and kept, so the returned reference stays valid. Stored values
    // differ from the defaults in nearly every row, so that a load ignoring the file would fail.
    // Some rows show limits: AutoInterval 30 is raised to 120, StripHeight 5 is cut to 2,
    // StripHeadHeight 0.5 is raised to 1, and CardMrg 0.6 falls back to its default 0.125.
    // ShowOnStrip17 to 19 and CallOther13 to 19 read 0 although 1 is stored. In the text rows the
    // file holds a doubled backslash, which reads back as a single one.
    static const std::vector<SETTING_ROW> rows = {
        {"ShowMarks", M(ShowMarks), "1", "dword:00000008", "8"},
        {"AutoCapSentence", M(AutoCapSentence), "0", "dword:00000007", "7"},
        {"AutoContinuing", M(AutoContinuing), "0", "dword:00000007", "7"},
        {"ConString", M(ConString), "continuing", "sz:a\\\\b=c", "a\\b=c"},
        {"AutoSep", M(AutoSep), "1", "dword:00000008", "8"},
        {"DefSepString", M(DefSepString), " - ", "sz:a\\\\b=c", "a\\b=c"},
        {"MarkEmpty", M(MarkEmpty), "1", "dword:00000008", "8"},
        {"ShowSpellErr", M(ShowSpellErr), "1", "dword:00000008", "8"},
        {"PrintBookmarks", M(PrintBookmarks), "0", "dword:00000007", "7"},
        {"pdfoutline", M(pdfoutline), "1", "dword:00000008", "8"},
        {"DisType", M(DisType), "0", "dword:00000007", "7"},
        {"PrvMrgns", M(PrvMrgns), "1", "dword:00000008", "8"},
        {"PrvDlgMrgns", M(PrvDlgMrgns), "1", "dword:00000008", "8"},
        {"FudgeB", M(FudgeB), "1", "dword:00000008", "8"},
        {"FudgeR", M(FudgeR), "1", "dword:00000008", "8"},
        {"MarkWD", M(MarkWD), "1", "dword:00000008", "8"},
        {"SkipIO", M(SkipIO), "1", "dword:00000008", "8"},
        {"ScrVwRevClr", M(ScrVwRevClr), "1", "dword:00000008", "8"},
        {"UpdateDir", M(UpdateDir), "0", "dword:00000007", "7"},
        {"AutoLoad", M(AutoLoad), "1", "dword:00000008", "8"},
        {"AutoBackup", M(AutoBackup), "1", "dword:00000008", "8"},
        {"AutoSave", M(AutoSave), "0", "dword:00000007", "7"},
        {"AutoKeys", M(AutoKeys), "500", "dword:00000032", "100"},
        {"AutoInterval", M(AutoInterval), "300", "dword:0000001e", "120"},
        {"ActionBase", M(ActionBase), "1000", "dword:000003ef", "1007"},
        {"ActionPer", M(ActionPer), "1500", "dword:000005e3", "1507"},
        {"DialogBase", M(DialogBase), "2000", "dword:000007d7", "2007"},
        {"DialogPer", M(DialogPer), "2400", "dword:00000967", "2407"},
        {"SceneBase", M(SceneBase), "2000", "dword:000007d7", "2007"},
        {"ScenePer", M(ScenePer), "0", "dword:00000007", "7"},
        {"CustomBase", M(CustomBase), "0", "dword:00000007", "7"},
        {"CustomPer", M(CustomPer), "0", "dword:00000007", "7"},
        {"ScnMins", M(ScnMins), "0", "dword:00000007", "7"},
        {"SchedCons", M(SchedCons), "0", "dword:00000007", "7"},
        {"CompShoot", M(CompShoot), "0", "dword:00000007", "7"},
        {"SchedLoc", M(SchedLoc), "1", "dword:00000008", "8"},
        {"OneLineLoc", M(OneLineLoc), "1", "dword:00000008", "8"},
        {"CompOneline", M(CompOneline), "0", "dword:00000007", "7"},
        {"ShowOnStrip0", M(ShowOnStrip[0]), "1", "dword:00000000", "0"},
        {"ShowOnStrip1", M(ShowOnStrip[1]), "0", "dword:00000001", "1"},
        {"ShowOnStrip2", M(ShowOnStrip[2]), "1", "dword:00000000", "0"},
        {"ShowOnStrip3", M(ShowOnStrip[3]), "1", "dword:00000000", "0"},
        {"ShowOnStrip4", M(ShowOnStrip[4]), "1", "dword:00000000", "0"},
        {"ShowOnStrip5", M(ShowOnStrip[5]), "0", "dword:00000001", "1"},
        {"ShowOnStrip6", M(ShowOnStrip[6]), "0", "dword:00000001", "1"},
        {"ShowOnStrip7", M(ShowOnStrip[7]), "0", "dword:00000001", "1"},
        {"ShowOnStrip8", M(ShowOnStrip[8]), "1", "dword:00000000", "0"},
        {"ShowOnStrip9", M(ShowOnStrip[9]), "0", "dword:00000001", "1"},
        {"ShowOnStrip10", M(ShowOnStrip[10]), "0", "dword:00000001", "1"},
        {"ShowOnStrip11", M(ShowOnStrip[11]), "0", "dword:00000001", "1"},
        {"ShowOnStrip12", M(ShowOnStrip[12]), "1", "dword:00000000", "0"},
        {"ShowOnStrip13", M(ShowOnStrip[13]), "1", "dword:00000000", "0"},
        {"ShowOnStrip14", M(ShowOnStrip[14]), "1", "dword:00000000", "0"},
        {"ShowOnStrip15", M(ShowOnStrip[15]), "1", "dword:00000000", "0"},
        {"ShowOnStrip16", M(ShowOnStrip[16]), "1", "dword:00000000", "0"},
        {"ShowOnStrip17", M(ShowOnStrip[17]), "0", "dword:00000001", "0"},
        {"ShowOnStrip18", M(ShowOnStrip[18]), "0", "dword:00000001", "0"},
        {"ShowOnStrip19", M(ShowOnStrip[19]), "0", "dword:00000001", "0"},
        {"StripHeight", M(StripHeight), "0.375", "sz:5", "2"},
        {"StripHeadHeight", M(StripHeadHeight), "3.75", "sz:0.5", "1"},
        {"StripBG", M(StripBG), "0", "dword:00000007", "7"},
        {"DoubleCharHead", M(DoubleCharHead), "1", "dword:00000008", "8"},
        {"DoubleRescatHead", M(DoubleRescatHead), "1", "dword:00000008", "8"},
        {"StripDiv", M(StripDiv), "1", "dword:00000008", "8"},
        {"StripPad", M(StripPad), "2", "dword:00000009", "9"},
        {"StripFill", M(StripFill), "1", "dword:00000008", "8"},
        {"BkdnStyle", M(BkdnStyle), "1", "dword:00000008", "8"},
        {"CompactBkdn", M(CompactBkdn), "0", "dword:00000007", "7"},
        {"BkdnScPgs", M(BkdnScPgs), "0", "dword:00000007", "7"},
        {"BkdnBlkHdrs", M(BkdnBlkHdrs), "0", "dword:00000007", "7"},
        {"CallOther0", M(CallOther[0]), "1", "dword:00000000", "0"},
        {"CallOther1", M(CallOther[1]), "0", "dword:00000001", "1"},
        {"CallOther2", M(CallOther[2]), "1", "dword:00000000", "0"},
        {"CallOther3", M(CallOther[3]), "1", "dword:00000000", "0"},
        {"CallOther4", M(CallOther[4]), "1", "dword:00000000", "0"},
        {"CallOther5", M(CallOther[5]), "0", "dword:00000001", "1"},
        {"CallOther6", M(CallOther[6]), "0", "dword:00000001", "1"},
        {"CallOther7", M(CallOther[7]), "0", "dword:00000001", "1"},
        {"CallOther8", M(CallOther[8]), "1", "dword:00000000", "0"},
        {"CallOther9", M(CallOther[9]), "0", "dword:00000001", "1"},
        {"CallOther10", M(CallOther[10]), "0", "dword:00000001", "1"},
        {"CallOther11", M(CallOther[11]), "0", "dword:00000001", "1"},
        {"CallOther12", M(CallOther[12]), "1", "dword:00000000", "0"},
        {"CallOther13", M(CallOther[13]), "0", "dword:00000001", "0"},
        {"CallOther14", M(CallOther[14]), "0", "dword:00000001", "0"},
        {"CallOther15", M(CallOther[15]), "0", "dword:00000001", "0"},
        {"CallOther16", M(CallOther[16]), "0", "dword:00000001", "0"},
        {"CallOther17", M(CallOther[17]), "0", "dword:00000001", "0"},
        {"CallOther18", M(CallOther[18]), "0", "dword:00000001", "0"},
        {"CallOther19", M(CallOther[19]), "0", "dword:00000001", "0"},
        {"CallPickup", M(CallPickup), "1", "dword:00000008", "8"},
        {"CallHair", M(CallHair), "0", "dword:00000007", "7"},
        {"CallMakeup", M(CallMakeup), "1", "dword:00000008", "8"},
        {"CallWardrobe", M(CallWardrobe), "0", "dword:00000007", "7"},
        {"CallRemarks", M(CallRemarks), "1", "dword:00000008", "8"},
        {"DoodFill", M(DoodFill), "1", "dword:00000181", "-127"},
        {"DoodW", M(DoodW), "87", "dword:000000e9", "233"},
        {"DoodT", M(DoodT), "84", "dword:0000005b", "91"},
        {"DoodR", M(DoodR), "82", "dword:00000059", "89"},
        {"DoodS", M(DoodS), "83", "dword:0000005a", "90"},
        {"DoodF", M(DoodF), "70", "dword:0000004d", "77"},
        {"DoodD", M(DoodD), "68", "dword:0000004b", "75"},
        {"DoodP", M(DoodP), "80", "dword:00000057", "87"},
        {"DoodH", M(DoodH), "72", "dword:0000004f", "79"},
        {"RListGrid", M(RListGrid), "0", "dword:00000007", "7"},
        {"CompactResList", M(CompactResList), "0", "dword:00000007", "7"},
        {"UnitResList", M(UnitResList), "0", "dword:00000007", "7"},
        {"RBkdnGrid", M(RBkdnGrid), "0", "dword:00000007", "7"},
        {"CompactResBkdn", M(CompactResBkdn), "0", "dword:00000007", "7"},
        {"UnitResBkdn", M(UnitResBkdn), "0", "dword:00000007", "7"},
        {"RContGrid", M(RContGrid), "0", "dword:00000007", "7"},
        {"RIncEmpty", M(RIncEmpty), "1", "dword:00000008", "8"},
        {"CompactResCont", M(CompactResCont), "0", "dword:00000007", "7"},
        {"UnitResCont", M(UnitResCont), "0", "dword:00000007", "7"},
        {"CardMrg", M(CardMrg), "0.125", "sz:0.6", "0.125"},
        {"CardDiv", M(CardDiv), "1", "dword:00000008", "8"},
        {"CardSteps", M(CardSteps), "1", "dword:00000008", "8"},
        {"CardNotes", M(CardNotes), "1", "dword:00000008", "8"},
        {"CardColors", M(CardColors), "1", "dword:00000008", "8"},
        {"CardPgNums", M(CardPgNums), "0", "dword:00000007", "7"},
        {"BdgtDetail", M(BdgtDetail), "1", "dword:00000008", "8"},
        {"BdgtGrid", M(BdgtGrid), "1", "dword:00000008", "8"},
        {"BdgtPage", M(BdgtPage), "0", "dword:00000007", "7"},
        {"BdgtHideLogo", M(BdgtHideLogo), "1", "dword:00000008", "8"},
        {"BdgtPSW", M(BdgtPSW), "1", "dword:00000008", "8"},
        {"CrncySymb", M(CrncySymb), "36", "dword:000000e9", "233"},
        {"CrncyScalar", M(CrncyScalar), "1", "sz:2.5e3", "2500"},
        {"BdgtSpacing", M(BdgtSpacing), "0", "dword:00000007", "7"},
        {"BdgtExcess", M(BdgtExcess), "0", "dword:00000007", "7"},
        {"BdgtMin", M(BdgtMin), "3", "dword:0000000a", "10"},
        {"BdgtNumField", M(BdgtNumField), "ACCT", "sz:a\\\\b=c", "a\\b=c"},
        {"BdgtDescField", M(BdgtDescField), "DESCRIPTION", "sz:a\\\\b=c", "a\\b=c"},
        {"BdgtTotalField", M(BdgtTotalField), "TOTAL", "sz:a\\\\b=c", "a\\b=c"},
        {"BdgtAllow", M(BdgtAllow), "ALLOW", "sz:a\\\\b=c", "a\\b=c"},
        {"BdgtDays", M(BdgtDays), "0", "dword:00000007", "7"},
        {"BdgtUnits", M(BdgtUnits), "1", "dword:00000008", "8"},
        {"BdgtPages", M(BdgtPages), "1", "dword:00000008", "8"},
        {"BdgtTopSpacing", M(BdgtTopSpacing), "0", "dword:00000007", "7"},
        {"ExpStyles", M(ExpStyles), "520", "dword:0000020a", "520"},
        {"ExplorerStepColor", M(ExplorerStepColor), "1", "dword:00000008", "8"},
        {"ExplorerTimeMarkers", M(ExplorerTimeMarkers), "0", "dword:00000007", "7"},
        {"ExplrParClr", M(ExplrParClr), "0", "dword:00000007", "7"},
        {"HedExpCustom", M(HedExpCustom), "1", "dword:00000008", "8"},
        {"HedExpFirst", M(HedExpFirst), "0", "dword:00000007", "7"},
        {"HedExpAction", M(HedExpAction), "0", "dword:00000007", "7"},
        {"HedExpDialog", M(HedExpDialog), "0", "dword:00000007", "7"},
        {"HedExpNoOmit", M(HedExpNoOmit), "0", "dword:00000007", "7"},
        {"ExpLeftNums", M(ExpLeftNums), "1", "dword:00000008", "8"},
        {"TopTabs", M(TopTabs), "1", "dword:00000008", "8"},
        {"FancyTabs", M(FancyTabs), "1", "dword:00000008", "8"},
        {"Mute", M(Mute), "0", "dword:00000007", "7"},
        {"ShowOutOfSequence", M(ShowOutOfSequence), "0", "dword:00000007", "7"},
        {"StepColorMargins", M(StepColorMargins), "0", "dword:00000007", "7"},
        {"ShwNoPrnt", M(ShwNoPrnt), "1", "dword:00000008", "8"},

    };
    return rows;
}

#undef M

// False for a missing path as well as for a plain file. The mode is looked at only after stat has
// succeeded, since st is not filled in otherwise.
bool IsFolder(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Has to name the very file that CTaviApp uses for this home. With another path the loads would
// find no stored values and give defaults.
std::string IniPath(const std::string& home) { return home + "/.config/Korvane/Tavistrel2.ini"; }

// mkdir makes only the last folder of the path, so .config has to exist under home already. Its
// result is not looked at, because the Korvane folder may be there from an earlier call.
void WriteIni(const std::string& home, const std::string& text)
{
    ::mkdir((home + "/.config/Korvane").c_str(), 0700);
    testenv::WriteFile(IniPath(home), std::vector<unsigned char>(text.begin(), text.end()));
}

} // namespace

// Covers a first start, with no ini file written. Loading has to set every field of the table,
// replacing what g_Settings held before, and also create the folders it names.
TEST(CTaviAppSettings, EmptyStore_EveryValueReadsItsDefaultAndFoldersAreMade)
{
    const std::string home = testenv::FreshHome();
    MessageRecorder messages;
    CTaviApp app;
    g_Settings.AutoKeys = 1; // something to overwrite
    app.LoadSettings();
    for (const SETTING_ROW& row : MainTable()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.get(g_Settings), row.defaultValue);
    }
    // The paragraph layouts are not in the table, so they are compared with a newly constructed
    // CAppSettings, which holds the same defaults.
    const CAppSettings fresh;
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_Settings.ParaDisplay[i].caps, fresh.ParaDisplay[i].caps);
        EXPECT_EQ(g_Settings.ParaDisplay[i].left, fresh.ParaDisplay[i].left);
        EXPECT_EQ(g_Settings.ParaDisplay[i].maxLeft, fresh.ParaDisplay[i].maxLeft);
    }
    // Scripts and imports start in the same folder, while exports and budgets each get a subfolder
    // of it.
    const std::string scripts = home + "/Documents/Tavistrel Files";
    EXPECT_EQ(g_Settings.ScriptsInitialDir, scripts.c_str());
    EXPECT_EQ(g_Settings.ImportInitialDir, scripts.c_str());
    EXPECT_EQ(g_Settings.ExportInitialDir, (scripts + "/export").c_str());
    EXPECT_EQ(g_Settings.BudgetInitialDir, (scripts + "/budget").c_str());
    EXPECT_TRUE(IsFolder(scripts + "/export"));
    EXPECT_TRUE(IsFolder(scripts + "/budget"));
    // A first start is normal, so it must not show the user a message.
    EXPECT_TRUE(messages.texts.empty());
}

// Writes every row of the table into one file and loads it once, so a value stored under one key
// cannot hide a mistake in reading another.
TEST(CTaviAppSettings, StoredValues_ReadBackWithTheTableRules)
{
    const std::string home = testenv::FreshHome();
    // The section line has to come first, since the keys below it belong to it.
    std::string ini = "[Settings]\n";
    for (const SETTING_ROW& row : MainTable())
        ini += std::string(row.name) + "=" + row.stored + "\n";
    WriteIni(home, ini);
    CTaviApp app;
    app.LoadSettings();
    for (const SETTING_ROW& row : MainTable()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.get(g_Settings), row.expected);
    }
}

// Each case stores a single line that is malformed, of the wrong type or out of range, and checks
// what the load makes of it.
TEST(CTaviAppSettings, OddStoredForms_FollowTheReadRules)
{
    // Here the getter has no argument and reads g_Settings itself, so it may be called only after
    // the load of its own case.
    struct Case {
        const char* line;
        std::function<std::string()> get;
        const char* expected;
    };
    // Wrong types and wrong sizes give the default, while a readable value is limited. AutoKeys
    // shows the difference: 50 as a DWORD would be raised to 100, but as a text or in two bytes it
    // gives the default 500. For StripHeight the text abc counts as 0 and is raised to the minimum
    // 0.1, as is nan. CardMrg has no such raising: 0.05 goes back to the default 0.125 and 0.3 is
    // kept. The DWORD ffffffff is -1 as a signed int, so AutoInterval becomes 120.
    const Case cases[] = {
        {"StripHeight=sz:abc", [] { return Str(g_Settings.StripHeight); }, "0.1"}, // no number gives 0
        {"StripHeight=sz:", [] { return Str(g_Settings.StripHeight); }, "0.375"},  // empty gives the default
        {"StripHeight=sz:0.05", [] { return Str(g_Settings.StripHeight); }, "0.1"},
        {"StripHeight=sz:nan", [] { return Str(g_Settings.StripHeight); }, "0.1"},
        {"StripHeight=dword:00000001", [] { return Str(g_Settings.StripHeight); }, "0.375"}, // not a text
        {"StripHeadHeight=sz:9", [] { return Str(g_Settings.StripHeadHeight); }, "8"},
        {"CardMrg=sz:0.05", [] { return Str(g_Settings.CardMrg); }, "0.125"},
        {"CardMrg=sz:0.3", [] { return Str(g_Settings.CardMrg); }, "0.3"},
        {"CrncyScalar=sz:  -1.5xyz", [] { return Str(g_Settings.CrncyScalar); }, "-1.5"}, // as atof reads it
        {"AutoKeys=sz:50", [] { return Str(g_Settings.AutoKeys); }, "500"},             // not a DWORD
        {"AutoKeys=hex(4):32,00", [] { return Str(g_Settings.AutoKeys); }, "500"},      // DWORD of 2 bytes
        {"AutoInterval=dword:ffffffff", [] { return Str(g_Settings.AutoInterval); }, "120"},
        {"ConString=dword:00000001", [] { return Str(g_Settings.ConString); }, "continuing"},
        {"ExpStyles=dword:00000002", [] { return Str(g_Settings.ExpStyles); }, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new home and a new app for each case keep the line stored by the case before from
        // being read again.
        const std::string home = testenv::FreshHome();
        WriteIni(home, std::string("[Settings]\n") + c.line + "\n");
        CTaviApp app;
        app.LoadSettings();
        EXPECT_EQ(c.get(), c.expected);
    }
}

// These values have their own section, and the number at the end of a key is the index: Right1
// fills ParaDisplay[1].right.
TEST(CTaviAppSettings, ParaDisplay_TakesOnlyValuesOfZeroOrMore)
{
    const std::string home = testenv::FreshHome();
    // Zero is a legal value and has to be taken, so Caps4 reads 0. MaxLeft3 is -1 as a signed int,
    // is not taken, and leaves the default 100.
    WriteIni(home, "[ParaDisplay]\nRight1=dword:00000005\nCaps4=dword:00000000\nMaxLeft3=dword:ffffffff\n");
    CTaviApp app;
    g_Settings.ParaDisplay[1].left = 99; // a stale value is put back to the default first
    app.LoadSettings();
    EXPECT_EQ(g_Settings.ParaDisplay[1].left, 15);
    EXPECT_EQ(g_Settings.ParaDisplay[1].right, 5);
    EXPECT_EQ(g_Settings.ParaDisplay[4].caps, 0);
    EXPECT_EQ(g_Settings.ParaDisplay[3].maxLeft, 100);
}

// Changes values of each kind, saves them, wipes the global and loads again. The loop over the
// table then shows that the fields not changed here survive as well.
TEST(CTaviAppSettings, SaveThenLoad_KeepsEveryValueInOneFileWrite)
{
    const std::string home = testenv::FreshHome();
    CTaviApp app;
    app.LoadSettings();
    // A reference to the global, not a copy, so the changes below are what SaveSettings writes and
    // s shows the result of the later load.
    CAppSettings& s = g_Settings;
    s.AutoKeys = 777;
    // The equals sign and the line break would split or end an ini line if they were written as
    // they are, so this text shows that they are escaped and restored.
    s.ConString = "cont'd = more\nlines";
    // The spaces at both ends belong to the value and must not be trimmed on the way.
    s.DefSepString = " - ";
    s.StripHeight = 1.25;
    // Has its high bit set, so it also shows that the sign of char does no harm on the way through
    // a DWORD.
    s.DoodW = char(0xE9);
    s.DoodFill = -3;
    // Index 16 is the last slot of ShowOnStrip that keeps a stored 1, and 12 is the last of
    // CallOther. Both default to 1, so 0 has to come from the file.
    s.ShowOnStrip[16] = 0;
    s.CallOther[12] = 0;
    s.ParaDisplay[10].maxRight = 61;
    s.BdgtAllow = ""; // an empty text removes the value: it reads as the default again
    // A copy by value, needed because s is about to be wiped and loaded again.
    const CAppSettings saved = s;

    struct stat before{};
    ::stat(IniPath(home).c_str(), &before);
    app.SaveSettings();
    // Puts the constructor's values back, so that the changed values seen below can only have come
    // from the file.
    s = CAppSettings();
    app.LoadSettings();
    EXPECT_EQ(s.AutoKeys, 777);
    EXPECT_EQ(s.ConString, saved.ConString);
    EXPECT_EQ(s.DefSepString, " - ");
    EXPECT_DOUBLE_EQ(s.StripHeight, 1.25);
    EXPECT_EQ(s.DoodW, char(0xE9));
    EXPECT_EQ(s.DoodFill, -3);
    EXPECT_EQ(s.ShowOnStrip[16], 0);
    EXPECT_EQ(s.CallOther[12], 0);
    EXPECT_EQ(s.ParaDisplay[10].maxRight, 61);
    EXPECT_EQ(s.BdgtAllow, "ALLOW");
    for (const SETTING_ROW& row : MainTable()) {
        // BdgtAllow is left out because saved holds the empty text while the load gives ALLOW.
        if (std::string(row.name) != "BdgtAllow") {
            EXPECT_EQ(row.get(s), row.get(saved)) << row.name;
        }
    }

    // Integers and letters are stored as DWORDs; the 6 texts and the 4 numbers are texts.
    CSettingsStore reader(IniPath(home));
    // Each name found as a DWORD adds 1. The value in v is not used, as the call is made only to
    // learn the type.
    int dwords = 0;
    for (const SETTING_ROW& row : MainTable()) {
        DWORD v = 0;
        dwords += reader.QueryDword("Settings", row.name, v);
    }
    // The table has 154 rows. The ten slots that read 0 despite a stored 1 are not part of the
    // 144, and taking off the 6 texts and 4 numbers leaves 134. A new row of the table changes
    // this sum.
    EXPECT_EQ(dwords, 144 - 6 - 4);
}

// The first argument is the kind of folder: 0 for scripts, 1 for imports, 3 for budgets. Each
// refused call below breaks one condition, and the calls at the end meet them all.
TEST(CTaviAppSettings, UpdateDefaultFolder_FollowsTheKindAndTheSwitch)
{
    const std::string home = testenv::FreshHome();
    CTaviApp app;
    app.LoadSettings();
    // Created for real, because an update is taken only if the folder of the given file exists.
    const std::string other = home + "/elsewhere";
    ::mkdir(other.c_str(), 0700);
    // A copy, so it still holds the first folder after the setting has changed.
    const CString scripts = g_Settings.ScriptsInitialDir;

    // With UpdateDir at 0 even a valid script path in an existing folder changes nothing.
    ScopedValue updateDir(g_Settings.UpdateDir, 0);
    app.UpdateDefaultFolder(0, (other + "/a.scp").c_str());
    EXPECT_EQ(app.GetInitialFolder(0), scripts);

    updateDir.Set(1);
    app.UpdateDefaultFolder(0, (other + "/a.txt").c_str()); // scripts count only as .SCP
    EXPECT_EQ(app.GetInitialFolder(0), scripts);
    // A script opened while the program starts does not move the folder. The flag has to go back
    // to 0 before the next calls, or they would be refused for this reason instead of their own.
    app.m_openingAtStartup = 1;
    app.UpdateDefaultFolder(0, (other + "/a.scp").c_str());
    EXPECT_EQ(app.GetInitialFolder(0), scripts);
    app.m_openingAtStartup = 0;
    app.UpdateDefaultFolder(1, (home + "/missing/a.fdx").c_str()); // fails the folder check
    EXPECT_EQ(app.GetInitialFolder(1), scripts);

    // The mixed case shows that the extension is compared without regard to case.
    app.UpdateDefaultFolder(0, (other + "/a.Scp").c_str());
    app.UpdateDefaultFolder(3, (other + "/b.bdg").c_str());
    EXPECT_EQ(app.GetInitialFolder(0), other.c_str());
    EXPECT_EQ(app.GetInitialFolder(3), other.c_str());
    // No SaveSettings call comes before these reads, so the update itself must have stored the
    // folders.
    EXPECT_EQ(GetScriptsInitialDir(), other.c_str()); // written at once
    EXPECT_EQ(GetBudgetInitialDir(), other.c_str());
    // Kind 4 is the data folder of the program, which the updates above leave alone.
    EXPECT_EQ(app.GetInitialFolder(4), (home + "/.local/share/Tavistrel2").c_str());
}

// The extension is checked without regard to case, and a refused backup leaves the earlier entry
// in place instead of clearing it.
TEST(CTaviAppSettings, LastDoc_IsNeverABackup)
{
    testenv::FreshHome();
    CTaviApp app;
    app.SetLastDoc("/x/script.scp");
    app.SetLastDoc("/x/script.SCB");
    EXPECT_EQ(app.GetSettingString("LastDoc"), "/x/script.scp");
}

// The top byte of a loaded colour is always 0x02, the mark that PALETTERGB sets. It is put on
// while loading and replaces whatever the file has there.
TEST(CTaviAppSettings, ColorScheme_ReadsOnlyWhenPresentAndAlwaysPaletteRelative)
{
    const std::string home = testenv::FreshHome();
    CTaviApp app;
    // Starts at zero so that the check after the failed load shows the array was not touched.
    COLORREF colors[16] = {};
    EXPECT_FALSE(app.LoadColorScheme(colors));
    EXPECT_EQ(colors[1], 0u);

    // Written after the app has already looked for the colours once, so the next load must notice
    // the new file. Present is what makes the section count.
    WriteIni(home, "[Colors]\nPresent=dword:00000001\nc5=dword:00123456\nc6=dword:ff000000\n");
    ASSERT_TRUE(app.LoadColorScheme(colors));
    EXPECT_EQ(colors[5], 0x02123456u);
    // The stored ff in the top byte is dropped, leaving black with the mark.
    EXPECT_EQ(colors[6], 0x02000000u);
    // c1 and c15 are not in the file, so a scheme that is present but incomplete is filled up with
    // default colours.
    EXPECT_EQ(colors[1], 0x02000000u | RGB(32, 255, 32)); // the default
    EXPECT_EQ(colors[15], 0x02000000u | RGB(0, 0, 96));

    COLORREF saved[16] = {};
    saved[3] = 0x00ABCDEF;
    app.SaveColorScheme(saved);
    // The mark is not added while saving, so the file keeps the plain colour and only the load
    // below turns it into 0x02ABCDEF.
    EXPECT_EQ(app.GetProfileInt("Colors", "c3", 0), 0x00ABCDEF); // stored as it is
    ASSERT_TRUE(app.LoadColorScheme(colors));
    EXPECT_EQ(colors[3], 0x02ABCDEFu);
}

// The key is built from the two numbers and, if one is given, the name. Without a name the last
// underscore is left out too.
TEST(CTaviAppSettings, CallSheetTextsAndReportKeys)
{
    testenv::FreshHome();
    CTaviApp app;
    const CString key = CTaviApp::CallSheetKey(3, 1, "JOHN");
    EXPECT_EQ(key, "call3_u1_JOHN");
    EXPECT_EQ(CTaviApp::CallSheetKey(3, 1), "call3_u1");
    app.SaveCallSheetKey(key, "Bring the hat");
    EXPECT_EQ(app.LoadCallSheetKey(key), "Bring the hat");
    app.SaveCallSheetKey(key, "");
    EXPECT_EQ(app.LoadCallSheetKey(key), "");
    DWORD type = 0;
    std::string data;
    // Loading gives an empty text both for a missing value and for an empty one, so the store is
    // asked directly to show that saving an empty text removes the value.
    EXPECT_FALSE(app.GetSettingsStore().QueryValue("Call", key, type, data));

    struct Case {
        int type, subtype;
        const char* key;
    };
    // Types 7 and 8 carry the subtype in the key, even when it is 0. Type 0 does so for subtype 2
    // but not for 1, and type 5 ignores it.
    const Case cases[] = {{0, 1, "RC0"}, {0, 2, "RC0RP2"}, {7, 0, "RC7RP0"}, {8, 3, "RC8RP3"}, {5, 2, "RC5"}};
    for (const Case& c : cases)
        EXPECT_EQ(ReportProfileKey(c.type, c.subtype), c.key);
}
