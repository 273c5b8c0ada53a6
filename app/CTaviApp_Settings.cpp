/*
 * Moves settings between the store and g_Settings, the record the whole program shares.
 * VisitMainTable names each value once, and the loader and the saver both walk it, so a name
 * cannot differ between reading and writing. LoadSettings then corrects values that are out of
 * range, which makes its order matter. Initial folders have their own getters and setters and are
 * also saved alone when UpdateDefaultFolder accepts a path. Colours and call-sheet texts skip
 * g_Settings and go straight to their own sections.
 */
#include "app/CTaviApp.h"
#include "common/CAppSettings.h"
#include "common/Folders.h"
#include "platform/base/CSettingsStore.h"

#include <algorithm>

namespace {

// Section name shared by the loader and the saver; the display table is not kept in "Settings".
const char* const kParaDisplay = "ParaDisplay";

// The main table of section "Settings" in the order it is read and written; `v` gets each
// value's name and member. The per-type display table comes after "ScrVwRevClr".
template <class VISITOR>
void VisitMainTable(VISITOR& v)
{
    // Each entry pairs a stored name with a pointer to a member, and the visitor applies that
    // pointer to its own settings object. A line added here is both loaded and saved; a changed
    // name makes values already stored under the old one fall back to the default.
    v.Int("ShowMarks", &CAppSettings::ShowMarks);
    v.Int("AutoCapSentence", &CAppSettings::AutoCapSentence);
    v.Int("AutoContinuing", &CAppSettings::AutoContinuing);
    v.Text("ConString", &CAppSettings::ConString);
    v.Int("AutoSep", &CAppSettings::AutoSep);
    v.Text("DefSepString", &CAppSettings::DefSepString);
    v.Int("MarkEmpty", &CAppSettings::MarkEmpty);
    v.Int("ShowSpellErr", &CAppSettings::ShowSpellErr);
    v.Int("PrintBookmarks", &CAppSettings::PrintBookmarks);
    v.Int("pdfoutline", &CAppSettings::pdfoutline);
    v.Int("DisType", &CAppSettings::DisType);
    v.Int("PrvMrgns", &CAppSettings::PrvMrgns);
    v.Int("PrvDlgMrgns", &CAppSettings::PrvDlgMrgns);
    v.Int("FudgeB", &CAppSettings::FudgeB);
    v.Int("FudgeR", &CAppSettings::FudgeR);
    v.Int("MarkWD", &CAppSettings::MarkWD);
    v.Int("SkipIO", &CAppSettings::SkipIO);
    v.Int("ScrVwRevClr", &CAppSettings::ScrVwRevClr);
    // A single call covers the whole display table; the visitors build its names themselves.
    v.ParaDisplayTable();
    v.Int("UpdateDir", &CAppSettings::UpdateDir);
    v.Int("AutoLoad", &CAppSettings::AutoLoad);
    v.Int("AutoBackup", &CAppSettings::AutoBackup);
    v.Int("AutoSave", &CAppSettings::AutoSave);
    v.Int("AutoKeys", &CAppSettings::AutoKeys);
    v.Int("AutoInterval", &CAppSettings::AutoInterval);
    v.Int("ActionBase", &CAppSettings::ActionBase);
    v.Int("ActionPer", &CAppSettings::ActionPer);
    v.Int("DialogBase", &CAppSettings::DialogBase);
    v.Int("DialogPer", &CAppSettings::DialogPer);
    v.Int("SceneBase", &CAppSettings::SceneBase);
    v.Int("ScenePer", &CAppSettings::ScenePer);
    v.Int("CustomBase", &CAppSettings::CustomBase);
    v.Int("CustomPer", &CAppSettings::CustomPer);
    v.Int("ScnMins", &CAppSettings::ScnMins);
    v.Int("SchedCons", &CAppSettings::SchedCons);
    v.Int("CompShoot", &CAppSettings::CompShoot);
    v.Int("SchedLoc", &CAppSettings::SchedLoc);
    v.Int("OneLineLoc", &CAppSettings::OneLineLoc);
    v.Int("CompOneline", &CAppSettings::CompOneline);
    // The index replaces %d, giving "ShowOnStrip0" to "ShowOnStrip16". The member has 20 slots,
    // and the last three are not stored.
    v.IntArray("ShowOnStrip%d", &CAppSettings::ShowOnStrip, 17);
    v.Double("StripHeight", &CAppSettings::StripHeight);
    v.Double("StripHeadHeight", &CAppSettings::StripHeadHeight);
    v.Int("StripBG", &CAppSettings::StripBG);
    v.Int("DoubleCharHead", &CAppSettings::DoubleCharHead);
    v.Int("DoubleRescatHead", &CAppSettings::DoubleRescatHead);
    v.Int("StripDiv", &CAppSettings::StripDiv);
    v.Int("StripPad", &CAppSettings::StripPad);
    v.Int("StripFill", &CAppSettings::StripFill);
    v.Int("BkdnStyle", &CAppSettings::BkdnStyle);
    v.Int("CompactBkdn", &CAppSettings::CompactBkdn);
    v.Int("BkdnScPgs", &CAppSettings::BkdnScPgs);
    v.Int("BkdnBlkHdrs", &CAppSettings::BkdnBlkHdrs);
    // Uses the names "CallOther0" to "CallOther12"; slots 13 to 19 are not stored.
    v.IntArray("CallOther%d", &CAppSettings::CallOther, 13);
    v.Int("CallPickup", &CAppSettings::CallPickup);
    v.Int("CallHair", &CAppSettings::CallHair);
    v.Int("CallMakeup", &CAppSettings::CallMakeup);
    v.Int("CallWardrobe", &CAppSettings::CallWardrobe);
    v.Int("CallRemarks", &CAppSettings::CallRemarks);
    // Goes through SignedByte so that a negative value keeps its sign.
    v.SignedByte("DoodFill", &CAppSettings::DoodFill);
    // A Char entry is stored as the number of the character, so the letter W is kept as 87.
    v.Char("DoodW", &CAppSettings::DoodW);
    v.Char("DoodT", &CAppSettings::DoodT);
    v.Char("DoodR", &CAppSettings::DoodR);
    v.Char("DoodS", &CAppSettings::DoodS);
    v.Char("DoodF", &CAppSettings::DoodF);
    v.Char("DoodD", &CAppSettings::DoodD);
    v.Char("DoodP", &CAppSettings::DoodP);
    v.Char("DoodH", &CAppSettings::DoodH);
    v.Int("RListGrid", &CAppSettings::RListGrid);
    v.Int("CompactResList", &CAppSettings::CompactResList);
    v.Int("UnitResList", &CAppSettings::UnitResList);
    v.Int("RBkdnGrid", &CAppSettings::RBkdnGrid);
    v.Int("CompactResBkdn", &CAppSettings::CompactResBkdn);
    v.Int("UnitResBkdn", &CAppSettings::UnitResBkdn);
    v.Int("RContGrid", &CAppSettings::RContGrid);
    v.Int("RIncEmpty", &CAppSettings::RIncEmpty);
    v.Int("CompactResCont", &CAppSettings::CompactResCont);
    v.Int("UnitResCont", &CAppSettings::UnitResCont);
    v.Double("CardMrg", &CAppSettings::CardMrg);
    v.Int("CardDiv", &CAppSettings::CardDiv);
    v.Int("CardSteps", &CAppSettings::CardSteps);
    v.Int("CardNotes", &CAppSettings::CardNotes);
    v.Int("CardColors", &CAppSettings::CardColors);
    v.Int("CardPgNums", &CAppSettings::CardPgNums);
    v.Int("BdgtDetail", &CAppSettings::BdgtDetail);
    v.Int("BdgtGrid", &CAppSettings::BdgtGrid);
    v.Int("BdgtPage", &CAppSettings::BdgtPage);
    v.Int("BdgtHideLogo", &CAppSettings::BdgtHideLogo);
    v.Int("TLogo", &CAppSettings::TLogo);
    v.Int("BdgtPSW", &CAppSettings::BdgtPSW);
    v.Char("CrncySymb", &CAppSettings::CrncySymb);
    v.Double("CrncyScalar", &CAppSettings::CrncyScalar);
    v.Int("BdgtSpacing", &CAppSettings::BdgtSpacing);
    v.Int("BdgtExcess", &CAppSettings::BdgtExcess);
    v.Int("BdgtMin", &CAppSettings::BdgtMin);
    v.Text("BdgtNumField", &CAppSettings::BdgtNumField);
    v.Text("BdgtDescField", &CAppSettings::BdgtDescField);
    v.Text("BdgtTotalField", &CAppSettings::BdgtTotalField);
    v.Text("BdgtAllow", &CAppSettings::BdgtAllow);
    v.Int("BdgtDays", &CAppSettings::BdgtDays);
    v.Int("BdgtUnits", &CAppSettings::BdgtUnits);
    v.Int("BdgtPages", &CAppSettings::BdgtPages);
    v.Int("BdgtTopSpacing", &CAppSettings::BdgtTopSpacing);
    v.Int("ExpStyles", &CAppSettings::ExpStyles);
    v.Int("ExplorerStepColor", &CAppSettings::ExplorerStepColor);
    v.Int("ExplorerTimeMarkers", &CAppSettings::ExplorerTimeMarkers);
    v.Int("ExplrParClr", &CAppSettings::ExplrParClr);
    v.Int("HedExpCustom", &CAppSettings::HedExpCustom);
    v.Int("HedExpFirst", &CAppSettings::HedExpFirst);
    v.Int("HedExpAction", &CAppSettings::HedExpAction);
    v.Int("HedExpDialog", &CAppSettings::HedExpDialog);
    v.Int("HedExpNoOmit", &CAppSettings::HedExpNoOmit);
    v.Int("ExpLeftNums", &CAppSettings::ExpLeftNums);
    v.Int("TopTabs", &CAppSettings::TopTabs);
    v.Int("FancyTabs", &CAppSettings::FancyTabs);
    v.Int("Mute", &CAppSettings::Mute);
    v.Int("ShowOutOfSequence", &CAppSettings::ShowOutOfSequence);
    v.Int("StepColorMargins", &CAppSettings::StepColorMargins);
    v.Int("ShwNoPrnt", &CAppSettings::ShwNoPrnt);
}

// Reads each value with the default of a fresh settings object.
class CSettingsLoader {
public:
    // Both objects are held by reference; the loader is a short-lived helper inside LoadSettings.
    CSettingsLoader(CTaviApp& app, CAppSettings& s) : m_app(app), m_s(s) {}

    // The expression m_s.*m is the member of the live settings and Defaults().*m the same member
    // of a fresh object, so one pointer serves both the target and the fallback.
    void Int(const char* name, int CAppSettings::*m) { m_s.*m = m_app.GetSettingInt(name, Defaults().*m); }
    // The default passes through BYTE so that a character above 127 is a positive number, as the
    // saver writes it: 0xA3 is 163, not -93.
    void Char(const char* name, char CAppSettings::*m) { m_s.*m = char(m_app.GetSettingInt(name, BYTE(Defaults().*m))); }
    void SignedByte(const char* name, signed char CAppSettings::*m)
    {
        // There is no BYTE here, unlike in Char: a default of -1 must stay -1 and not become 255.
        m_s.*m = static_cast<signed char>(m_app.GetSettingInt(name, Defaults().*m));
    }
    void Text(const char* name, CString CAppSettings::*m) { m_s.*m = m_app.GetSettingString(name, Defaults().*m); }
    void Double(const char* name, double CAppSettings::*m) { m_s.*m = m_app.GetSettingDouble(name, Defaults().*m); }
    // The parameter type accepts only arrays of exactly 20 ints, which is what the fixed loop
    // below relies on.
    void IntArray(const char* format, int (CAppSettings::*m)[20], int count)
    {
        // All 20 slots are set. Those from count on become 0 without a lookup, so with count 17
        // the slots 17, 18 and 19 are cleared.
        for (int d = 0; d < 20; ++d)
            (m_s.*m)[d] = d < count ? m_app.GetSettingInt(CString::Formatted(format, d), (Defaults().*m)[d]) : 0;
    }
    void ParaDisplayTable()
    {
        // Has to come first, because Take leaves a field alone when nothing usable is stored;
        // without it an old value would survive the load.
        m_s.DefaultParaDisplay();
        // Eleven rows with five values each, named from "Caps0" to "MaxRight10".
        for (int i = 0; i < 11; ++i) {
            PARA_DISPLAY& d = m_s.ParaDisplay[i];
            Take(CString::Formatted("Caps%i", i), d.caps);
            Take(CString::Formatted("Left%i", i), d.left);
            Take(CString::Formatted("Right%i", i), d.right);
            Take(CString::Formatted("MaxLeft%i", i), d.maxLeft);
            Take(CString::Formatted("MaxRight%i", i), d.maxRight);
        }
    }

private:
    static const CAppSettings& Defaults()
    {
        // Built once, at the first lookup, and separate from g_Settings, so values changed during
        // the run never turn into defaults.
        static const CAppSettings defaults;
        return defaults;
    }
    // A display value counts only when it is 0 or more.
    void Take(const CString& name, int& field)
    {
        // The fallback -1 marks a missing value, and the test below treats a stored negative
        // number the same way.
        const int value = m_app.GetProfileInt(kParaDisplay, name, -1);
        if (value >= 0)
            field = value;
    }

    CTaviApp& m_app;
    CAppSettings& m_s;
};

class CSettingsSaver {
public:
    // The counterpart of the loader, with the same method names so that VisitMainTable accepts
    // either. It writes every entry, including those still at their default.
    CSettingsSaver(CTaviApp& app, const CAppSettings& s) : m_app(app), m_s(s) {}

    void Int(const char* name, int CAppSettings::*m) { m_app.WriteSettingInt(name, m_s.*m); }
    // Written as 0 to 255, matching the BYTE default on the loading side.
    void Char(const char* name, char CAppSettings::*m) { m_app.WriteSettingInt(name, BYTE(m_s.*m)); }
    void SignedByte(const char* name, signed char CAppSettings::*m) { m_app.WriteSettingInt(name, m_s.*m); }
    void Text(const char* name, CString CAppSettings::*m) { m_app.WriteSettingString(name, m_s.*m); }
    void Double(const char* name, double CAppSettings::*m) { m_app.WriteSettingDouble(name, m_s.*m); }
    void IntArray(const char* format, int (CAppSettings::*m)[20], int count)
    {
        // Stops at count, where the loader goes on to clear the remaining slots.
        for (int d = 0; d < count; ++d)
            m_app.WriteSettingInt(CString::Formatted(format, d), (m_s.*m)[d]);
    }
    void ParaDisplayTable()
    {
        // These names are spelled out here and again in the loader, outside the shared table, so a
        // change has to be made in both places.
        for (int i = 0; i < 11; ++i) {
            const PARA_DISPLAY& d = m_s.ParaDisplay[i];
            m_app.WriteProfileInt(kParaDisplay, CString::Formatted("Caps%i", i), d.caps);
            m_app.WriteProfileInt(kParaDisplay, CString::Formatted("Left%i", i), d.left);
            m_app.WriteProfileInt(kParaDisplay, CString::Formatted("Right%i", i), d.right);
            m_app.WriteProfileInt(kParaDisplay, CString::Formatted("MaxLeft%i", i), d.maxLeft);
            m_app.WriteProfileInt(kParaDisplay, CString::Formatted("MaxRight%i", i), d.maxRight);
        }
    }

private:
    CTaviApp& m_app;
    const CAppSettings& m_s;
};

// The folder part of a path, without the trailing separator.
CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind('/');
    // A bare file name has no folder and gives an empty string.
    if (slash < 0)
        return CString();
    // The root keeps its slash: "/a.scp" gives "/", while "/docs/a.scp" gives "/docs".
    return slash == 0 ? CString("/") : path.Left(slash);
}

bool EndsWithNoCase(const CString& text, const char* tail)
{
    const int n = int(std::char_traits<char>::length(tail));
    // The length is tested first, so a text shorter than the tail is refused without a comparison.
    // A text equal to the tail matches.
    return text.GetLength() >= n && text.Right(n).CompareNoCase(tail) == 0;
}

} // namespace

void CTaviApp::LoadSettings()
{
    CAppSettings& s = g_Settings;
    CSettingsLoader loader(*this, s);
    VisitMainTable(loader);
    // The corrections follow the table because they act on what was just read. These two have only
    // a lower limit: a stored 20 becomes 100 here, and an AutoInterval of 60 becomes 120 below.
    if (s.AutoKeys < 100)
        s.AutoKeys = 100;
    if (s.AutoInterval < 120)
        s.AutoInterval = 120;
    // Heights move to the nearest limit, so a StripHeight of 5 becomes 2.0.
    s.StripHeight = std::clamp(s.StripHeight, 0.1, 2.0);
    s.StripHeadHeight = std::clamp(s.StripHeadHeight, 1.0, 8.0);
    // Unlike the heights, a card margin out of range does not go to the nearest limit: 0.6 becomes
    // 0.125, not 0.5.
    if (s.CardMrg < 0.1 || s.CardMrg > 0.5)
        s.CardMrg = 0.125;
    // Clears one style bit and keeps the others: 0x0007 becomes 0x0005.
    s.ExpStyles &= ~0x0002;
    // This value and the next are read outside the main table, so SaveSettings does not write
    // them. Only the low 16 bits count: 0x12345 is taken as 0x2345.
    s.TextKeyMultiplier = DWORD(GetSettingInt("TextKeyMultiplier", int(s.TextKeyMultiplier))) & 0xFFFFu;
    s.TextKeyAddend = DWORD(GetSettingInt("TextKeyAddend", int(s.TextKeyAddend))) & 0xFFFFu;

    s.ScriptsInitialDir = GetScriptsInitialDir();
    s.ImportInitialDir = GetImportInitialDir();
    s.ExportInitialDir = GetExportInitialDir();
    s.BudgetInitialDir = GetBudgetInitialDir();
}

void CTaviApp::SaveSettings()
{
    // One write of the file for the whole table.
    CSettingsBatch batch(GetSettingsStore());
    // Walks the same table as LoadSettings, in the same order.
    CSettingsSaver saver(*this, g_Settings);
    VisitMainTable(saver);
    SaveInitialFolders();
}

void CTaviApp::SaveInitialFolders()
{
    // Has a batch of its own because UpdateDefaultFolder calls this without SaveSettings around
    // it.
    CSettingsBatch batch(GetSettingsStore());
    SetScriptsInitialDir(g_Settings.ScriptsInitialDir);
    SetImportInitialDir(g_Settings.ImportInitialDir);
    SetExportInitialDir(g_Settings.ExportInitialDir);
    SetBudgetInitialDir(g_Settings.BudgetInitialDir);
}

CString CTaviApp::GetInitialFolder(int kind) const
{
    switch (kind) {
    case 0: return g_Settings.ScriptsInitialDir;
    case 1: return g_Settings.ImportInitialDir;
    case 2: return g_Settings.ExportInitialDir;
    case 3: return g_Settings.BudgetInitialDir;
    // The data folder is answered only; UpdateDefaultFolder accepts kinds 0 to 3 and so never
    // replaces it.
    case 4: return GetDataFolderOrFallback();
    default: return CString();
    }
}

void CTaviApp::UpdateDefaultFolder(int kind, const CString& path)
{
    // Does nothing when the user turned the following of folders off or while the start-up
    // document opens. The range check on kind also keeps the index into targets within its four
    // entries.
    if (!g_Settings.UpdateDir || m_openingAtStartup || kind < 0 || kind > 3)
        return;
    // For scripts only a ".scp" path in either case counts, so opening a ".scb" backup does not
    // move the scripts folder. The other kinds take a path with any ending.
    if (kind == 0 && !EndsWithNoCase(path, ".SCP"))
        return;
    const CString folder = FolderOf(path);
    // A folder that fails validation leaves the current one in place.
    if (!ValidateFolder(folder, FALSE))
        return;
    // The order must match the kinds in GetInitialFolder: scripts, import, export, budget.
    CString* targets[] = {&g_Settings.ScriptsInitialDir, &g_Settings.ImportInitialDir, &g_Settings.ExportInitialDir,
                          &g_Settings.BudgetInitialDir};
    *targets[kind] = folder;
    // Stored at once, without waiting for the next SaveSettings.
    SaveInitialFolders();
}

void CTaviApp::SetLastDoc(const CString& path)
{
    // A backup never becomes the last document; the path noted before it stays.
    if (!EndsWithNoCase(path, ".scb"))
        WriteSettingString("LastDoc", path);
}

void CTaviApp::NoteUnsavedBackup(const CString& path)
{
    // Compared first, so noting the same path again does not write to the store.
    if (GetSettingString("UnsavedBackup", "") != path)
        WriteSettingString("UnsavedBackup", path);
}

BOOL CTaviApp::LoadColorScheme(COLORREF colors[16])
{
    // On FALSE the caller's array is untouched, so it must already hold usable colours.
    if (GetProfileInt("Colors", "Present", 0) == 0)
        return FALSE;
    // Stand in for single entries missing from a scheme that is present, one default per slot.
    static const COLORREF defaults[16] = {
        RGB(0, 0, 0),       RGB(32, 255, 32),    RGB(255, 255, 0),   RGB(0, 255, 255),
        RGB(0, 0, 0),       RGB(255, 0, 0),      RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(0, 255, 0),      RGB(255, 255, 255), RGB(0, 64, 32),
        RGB(0, 0, 0),       RGB(0, 0, 0),        RGB(0, 96, 0),      RGB(0, 0, 96),
    };
    for (int i = 0; i < 16; ++i) {
        const COLORREF value = COLORREF(GetProfileInt("Colors", CString::Formatted("c%d", i), int(defaults[i])));
        // The stored top byte is dropped and 0x02 put in its place: RGB(255, 0, 0) is 0x000000FF
        // and becomes 0x020000FF.
        colors[i] = (value & 0x00FFFFFF) | 0x02000000; // palette-relative
    }
    return TRUE;
}

void CTaviApp::SaveColorScheme(const COLORREF colors[16])
{
    // The mark and the sixteen colours are written as one batch.
    CSettingsBatch batch(GetSettingsStore());
    WriteProfileInt("Colors", "Present", 1);
    // Colours are written with whatever top byte they carry; LoadColorScheme replaces it, so both
    // forms read back alike.
    for (int i = 0; i < 16; ++i)
        WriteProfileInt("Colors", CString::Formatted("c%d", i), int(colors[i]));
}

CString CTaviApp::CallSheetKey(int item, int unit, const CString& elementName)
{
    // Item 3 of unit 1 gives "call3_u1"; with the element name "Anna" it becomes "call3_u1_Anna".
    // Texts already stored are found only while this form stays the same.
    CString key = CString::Formatted("call%d_u%d", item, unit);
    if (!elementName.IsEmpty())
        key += "_" + elementName;
    return key;
}

// A missing key reads as an empty text, so a text removed by SaveCallSheetKey loads as empty.
CString CTaviApp::LoadCallSheetKey(const CString& key) { return GetProfileString("Call", key, ""); }

void CTaviApp::SaveCallSheetKey(const CString& key, const CString& text)
{
    // A null value is what removes the entry, which is why an empty text is not passed on as a
    // string.
    WriteProfileString("Call", key, text.IsEmpty() ? nullptr : text.GetString());
}
