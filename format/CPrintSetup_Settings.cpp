// The parts of the format that are also the user's defaults: the revision settings and
// the header and footer font records, kept in the settings section "Settings".
#include "common/CWinAppEx.h"
#include "format/CPrintSetup.h"

#include <algorithm>

namespace {

// Like the two readers below, answers the given default when there is no application object, so a
// format can be filled without one.
int ReadInt(const char* name, int defaultValue)
{
    const CWinAppEx* app = GetWinAppEx();
    return app ? app->GetSettingInt(name, defaultValue) : defaultValue;
}

CString ReadString(const char* name, const char* defaultValue)
{
    const CWinAppEx* app = GetWinAppEx();
    return app ? app->GetSettingString(name, defaultValue) : CString(defaultValue);
}

double ReadDouble(const char* name, double defaultValue)
{
    const CWinAppEx* app = GetWinAppEx();
    return app ? app->GetSettingDouble(name, defaultValue) : defaultValue;
}

int InRangeOr(int value, int low, int high, int fallback) { return value >= low && value <= high ? value : fallback; }

} // namespace

// Builds the settings names from the prefix and a suffix, so "Header" reads "HeaderPos",
// "HeaderFlags" and so on. The suffixes must match those in SaveHeaderFont.
HEADER_FONT CPrintSetup::ReadHeaderFont(const char* prefix)
{
    HEADER_FONT font;
    const CString p(prefix);
    const double position = ReadDouble(p + "Pos", 0.25);
    // A NaN is unequal to itself and is replaced by 0.25 first, because std::clamp would let it
    // through. Other values move to the nearer limit, so 3.0 becomes 1.5.
    font.position = float(std::clamp(position == position ? position : 0.25, 0.1, 1.5));
    font.printFlags = ReadInt(p + "Flags", 2);
    font.face = ReadString(p + "Face", "Arial");
    // Trimming comes before the empty test, so that a name made of blanks also becomes Arial.
    font.face.Trim();
    if (font.face.IsEmpty())
        font.face = "Arial";
    font.points = std::clamp(ReadInt(p + "Pnts", 9), 4, 32);
    // Keeps just the bits 0x800 and 0x2 of the stored number; the default 2048 is 0x800 alone.
    font.codes = ReadInt(p + "Codes", 2048) & 0x802;
    return font;
}

void CPrintSetup::SaveHeaderFont(const char* prefix, const HEADER_FONT& font)
{
    CWinAppEx* app = GetWinAppEx();
    if (!app)
        return;
    const CString p(prefix);
    app->WriteSettingDouble(p + "Pos", font.position);
    app->WriteSettingInt(p + "Flags", font.printFlags);
    app->WriteSettingString(p + "Face", font.face);
    app->WriteSettingInt(p + "Pnts", font.points);
    app->WriteSettingInt(p + "Codes", font.codes);
}

void CPrintSetup::SetDefaults()
{
    // The order matters: the stored settings are read last and so replace the factory values of
    // the revision fields.
    SetFactoryDefaults();
    LoadRevisionDefaults();
}

void CPrintSetup::LoadRevisionDefaults()
{
    // Unlike the clamped font values, an out-of-range number is dropped for the fallback, not
    // moved to the nearer limit. Here a missing entry gives 12, while a stored 20 gives 8.
    m_pageIntegrityWeight = InRangeOr(ReadInt("PgIntegWgt", 12), 0, 16, 8);
    m_revisionFudge = InRangeOr(ReadInt("RevFdg", 2), 0, 4, 2);
    m_revisionDepth = InRangeOr(ReadInt("RevNumDepth", 2), 1, 3, 2);
    m_preSubNumbers = ReadInt("PreSubNums", 1);
    m_dialogueConsolidation = ReadInt("RvConDlg", 101);
    m_sceneConsolidation = ReadInt("RvConSc", 101);
    m_pageConsolidation = ReadInt("RvConPg", 101);
    m_boldSceneNumbers = ReadInt("RvConBN", 0);
    m_rightSceneNumbers = ReadInt("RvRgtNum", 1);
    m_slugAlign = ReadInt("RevStrngLft", 1);
    m_omittedString = ReadString("OmitStr", "(OMITTED)");
    m_andString = ReadString("AndStr", "AND");
    m_thruString = ReadString("ThruStr", "THRU");
    m_revisionMark = ReadString("RevMark", "*");
}

void CPrintSetup::SaveRevisionDefaults() const
{
    CWinAppEx* app = GetWinAppEx();
    if (!app)
        return;
    // Pairs settings names with fields. The names must stay equal to those in
    // LoadRevisionDefaults, or a saved value is not found again.
    const struct {
        const char* name;
        int value;
    } ints[] = {
        {"PgIntegWgt", m_pageIntegrityWeight}, {"RevFdg", m_revisionFudge},      {"RevNumDepth", m_revisionDepth},
        {"PreSubNums", m_preSubNumbers},       {"RvConDlg", m_dialogueConsolidation}, {"RvConSc", m_sceneConsolidation},
        {"RvConPg", m_pageConsolidation},      {"RvConBN", m_boldSceneNumbers},   {"RvRgtNum", m_rightSceneNumbers},
        {"RevStrngLft", m_slugAlign},
    };
    for (const auto& v : ints)
        app->WriteSettingInt(v.name, v.value);
    app->WriteSettingString("OmitStr", m_omittedString);
    app->WriteSettingString("AndStr", m_andString);
    app->WriteSettingString("ThruStr", m_thruString);
    app->WriteSettingString("RevMark", m_revisionMark);
}

void CPrintSetup::LoadHeaderFooterFonts()
{
    m_headerFont = ReadHeaderFont("Header");
    m_footerFont = ReadHeaderFont("Footer");
}
