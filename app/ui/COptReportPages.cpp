// The options pages of the reports: schedules, strips, breakdown pages, call sheets,
// day-out-of-days, the resource reports, cards and the budget.
#include "app/ui/COptPages.h"

#include "app/CTaviApp.h"
#include "app/OptionPageRules.h"
#include "app/OptionsDialog.h"
#include "app/ui/CMyCheckListBox.h"
#include "app/ui/COptDialog.h"
#include "app/ui/COptPageRows.h"
#include "common/CAppSettings.h"
#include "document/CTaviDoc.h"
#include "editor/CSpecialCharDlg.h"
#include "editor/ui/CSpecialCharWindow.h"
#include "platform/ui/WxStrings.h"

#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <cstdint>

using namespace optrows;

// The categories first..last of the document (none without one), each checked by its
// entry of a settings array. The page moves the checks both ways.
class COptCategoryList : public CMyCheckListBox {
public:
    // The array is held by reference, so it must outlive the list; the pages pass arrays that live
    // in g_Settings. Category numbers index it directly, so first and last must stay within 0 to
    // 19. The pages here use 0 to 16 and 0 to 12.
    COptCategoryList(wxWindow* parent, int id, CTaviDoc* doc, int first, int last, int (&shown)[20])
        : CMyCheckListBox(parent, id, AUTOCHECKBOX), m_doc(doc), m_first(first), m_last(last), m_shown(shown)
    {
        // Called from the constructor, this reaches the Fill of this very class, and it needs the
        // member initialisers to have run because it reads m_doc, m_first and m_last.
        Fill();
    }
    // Rebuilds the rows without setting their checks, so ShowChecks has to follow before the boxes
    // reflect the settings. Without a document the list stays empty, and TakeChecks then loops
    // over nothing and leaves the array as it was.
    void Fill() override
    {
        ResetContent();
        if (!m_doc)
            return;
        // Both ends are included, so 0 to 16 adds 17 rows. The category number goes into the item
        // data, which ties a row to its array entry whatever its position in the list.
        for (int c = m_first; c <= m_last; c++)
            AddString(m_doc->GetCategoryName(c), reinterpret_cast<void*>(intptr_t(c)));
    }
    // Document changes do not refill the list, since a refill would drop checks the user has set
    // and the page has not yet taken.
    void OnDocUpdate(LPARAM, void*) override {}
    void ShowChecks()
    {
        // Any nonzero entry shows as checked, while TakeChecks writes back plain 1 or 0.
        for (int i = 0; i < GetCount(); i++)
            SetCheck(i, m_shown[Category(i)] ? 1 : 0);
    }
    void TakeChecks()
    {
        for (int i = 0; i < GetCount(); i++)
            m_shown[Category(i)] = GetCheck(i) ? 1 : 0;
    }
    // The item data is the category number itself, cast through intptr_t, and not an address, so
    // it must not be dereferenced or freed.
    int Category(int index) const { return int(reinterpret_cast<intptr_t>(GetItemData(index))); }

private:
    CTaviDoc* m_doc;
    int m_first;
    int m_last;
    int (&m_shown)[20];
};

namespace {

// A check list of categories as a form row, the list kept by the page.
FORM_ROW CategoryRow(int id, CTaviDoc* doc, int first, int last, int (&shown)[20], COptCategoryList*& list)
{
    // The control is made later, when the form runs the make function. Both shown and list are
    // captured by reference and must therefore still exist then: one is a settings array, the
    // other a member of the page.
    return {.id = id,
            .kind = FK_STATIC,
            .flags = FF_GROW | FF_WIDE,
            .width = 260,
            .height = 150,
            .make = [doc, first, last, &shown, &list](wxWindow* parent, const FORM_ROW& row) -> wxWindow* {
                // The wx parent window owns the new control. The page keeps a plain pointer to it,
                // for moving the checks, and must not delete it.
                list = new COptCategoryList(parent, row.id, doc, first, last, shown);
                return list;
            }};
}

// A text that may not be left empty: an emptied box stores the default.
FORM_BIND BindDefaulted(CString& field, const char* fallback)
{
    // The fallback is kept as a bare pointer, so pass a string literal or something else that
    // outlives the form. For example, clearing the "Account column" box of the budget page stores
    // "ACCT".
    return FormBind([&field] { return FORM_VALUE(field); },
                    [&field, fallback](const FORM_VALUE& v) {
                        // A value that holds no text at all is treated like an empty one and also
                        // stores the default.
                        const CString* text = std::get_if<CString>(&v);
                        field = text && !text->IsEmpty() ? *text : CString(fallback);
                    });
}

// The resource reports' pages: grid-style tables, (for the continuity report the empty
// days,) the compact header and each unit on a page of its own.
std::vector<FORM_ROW> ResourceReportRows(int& grid, int& compact, int& unitPages, int* includeEmpty = nullptr)
{
    // The three resource pages share these row ids. That works because each page looks its
    // controls up in its own form. The settings are taken by reference so that the rows can bind
    // to the caller's fields.
    std::vector<FORM_ROW> rows = {Check(1653, "Grid-style tables", grid)};
    // A null pointer leaves the row out; the continuity page is the one caller that passes a
    // field.
    if (includeEmpty)
        rows.push_back(Check(1654, "Include days with no scheduled items", *includeEmpty));
    rows.push_back(Check(1656, "Compact header", compact));
    rows.push_back(Check(1657, "Start each unit on new page", unitPages));
    return rows;
}

} // namespace

// ---- pages with categories

CMyCheckListBox* COptCategoryPage::GetCategories() const { return m_categories; }

// The form rows know nothing of the category checks, so these are copied to the list in a second
// step. The result is that of the base transfer alone.
bool COptCategoryPage::TransferDataToWindow()
{
    const bool done = COptPage::TransferDataToWindow();
    if (m_categories)
        m_categories->ShowChecks();
    return done;
}

// The checks are taken after the base class has accepted the form. If it refuses a value, the
// settings array keeps its old entries.
bool COptCategoryPage::TransferDataFromWindow()
{
    if (!COptPage::TransferDataFromWindow())
        return false;
    if (m_categories)
        m_categories->TakeChecks();
    return true;
}

// ---- schedules

COptShootingScheduleDlg::COptShootingScheduleDlg() : COptPage(OPT_SHOOTING_SCHEDULE) {}

// The rows bind straight to fields of g_Settings, so the page needs no transfer code of its own.
void COptShootingScheduleDlg::OnCreatePage()
{
    CAppSettings& s = g_Settings;
    BuildForm({
        Check(1632, "Consolidate resources by day", s.SchedCons),
        Check(1656, "Compact header", s.CompShoot),
        Check(1633, "Only show location name when location changes", s.SchedLoc),
    });
}

COptOnelineScheduleDlg::COptOnelineScheduleDlg() : COptPage(OPT_ONELINE_SCHEDULE) {}

void COptOnelineScheduleDlg::OnCreatePage()
{
    CAppSettings& s = g_Settings;
    BuildForm({
        Check(1633, "Only show location name when location changes", s.OneLineLoc),
        Check(1656, "Compact header", s.CompOneline),
    });
}

// ---- strips

COptStripsDlg::COptStripsDlg() : COptCategoryPage(OPT_STRIPS) {}

// Building the category row sets m_categories, which the transfers of the base class use to move
// the checks. The document is fetched while the page is being created, so the names listed are
// those of that moment.
void COptStripsDlg::OnCreatePage()
{
    CAppSettings& s = g_Settings;
    BuildForm({
        Static("Show these categories on strips:"),
        CategoryRow(1641, GetDoc(), 0, 16, s.ShowOnStrip, m_categories),
        Number(1634, "Strip height:", FormBind(s.StripHeight),
               {0.1, 2.0, "The strip height must be between 0.1 and 2.0 inches"}),
        Static("inches", "", FF_SAME_ROW),
        Number(1638, "Header height:", FormBind(s.StripHeadHeight),
               {1.0, 8.0, "The header height must be between 1.0 and 8.0 inches"}),
        Static("inches", "", FF_SAME_ROW),
        {.id = 1635, .kind = FK_CHOICE, .label = "Cell padding:", .bind = FormBind(s.StripPad),
         .choices = {"Very tight", "Tight", "Standard", "Loose", "Very loose"}},
        Check(1636, "Print horizontal divider lines between strips", s.StripDiv),
        Check(1637, "Print strip background color", s.StripBG),
        Check(1642, "Color-fill occupied cells", s.StripFill),
        Check(1639, "Allow doubling of characters", s.DoubleCharHead),
        Check(1640, "Allow doubling of resource categories", s.DoubleRescatHead),
    });
}

// ---- breakdown pages

COptBreakdownSheetDlg::COptBreakdownSheetDlg() : COptPage(OPT_BREAKDOWN_PAGES) {}

// The choices and values of the radio row run in parallel: "Grid-style pages" stands for 1 and
// "List-style pages" for 0. Its two buttons take the ids 1615 and 1616, which the loop below
// relies on.
void COptBreakdownSheetDlg::OnCreatePage()
{
    CAppSettings& s = g_Settings;
    BuildForm({
        {.id = 1615, .kind = FK_RADIO, .bind = FormBind(s.BkdnStyle),
         .choices = {"Grid-style pages", "List-style pages"}, .values = {1, 0}},
        Button(1617, "&Customize Grid...",
               [this] {
                   if (OptionsDialogHooks().customizeGrid)
                       OptionsDialogHooks().customizeGrid(this);
               }),
        Check(1656, "Compact header", s.CompactBkdn),
        Check(1182, "Show script page number", s.BkdnScPgs),
        Check(1183, "Black cell headers", s.BkdnBlkHdrs),
    });
    // A style takes effect at once, so that the grid's button follows it.
    for (int style : {1, 0})
        GetForm().FindControl(style ? 1615 : 1616)->Bind(wxEVT_RADIOBUTTON, [this, style](wxCommandEvent& e) {
            // The style comes from the capture and not from the event, so each button must be
            // bound with its own value: 1 for 1615, 0 for 1616.
            OnStyleClicked(style);
            e.Skip();
        });
}

// Filling the form does not click a radio button, so the state of the grid button is set here by
// hand. Any nonzero stored style is brought to 1 on the way, because OnStyleClicked compares with
// exactly 1.
bool COptBreakdownSheetDlg::TransferDataToWindow()
{
    const bool done = COptPage::TransferDataToWindow();
    OnStyleClicked(g_Settings.BkdnStyle ? 1 : 0);
    return done;
}

// Writes the setting directly, without waiting for the page's transfer.
void COptBreakdownSheetDlg::OnStyleClicked(int style)
{
    g_Settings.BkdnStyle = style;
    // The grid can be customized only while the grid style is chosen and a customizeGrid hook is
    // installed. The button's own action tests the hook again before calling it.
    if (wxWindow* grid = GetForm().FindControl(1617))
        grid->Enable(style == 1 && OptionsDialogHooks().customizeGrid != nullptr);
}

// ---- call sheets

COptCallSheetDlg::COptCallSheetDlg() : COptCategoryPage(OPT_CALL_SHEETS) {}

// The category range ends at 12 here, not at 16 as for the strips, so entries of CallOther above
// 12 are neither shown nor changed by this page.
void COptCallSheetDlg::OnCreatePage()
{
    CAppSettings& s = g_Settings;
    const char* columns = " Columns ";
    BuildForm({
        Static("Show these categories as \"other resources\":"),
        CategoryRow(1212, GetDoc(), 0, 12, s.CallOther, m_categories),
        Check(1658, "Pickup", s.CallPickup, columns),
        Check(1659, "Hair", s.CallHair, columns),
        Check(1660, "Makeup", s.CallMakeup, columns),
        Check(1661, "Wardrobe", s.CallWardrobe, columns),
        Check(1662, "Remarks", s.CallRemarks, columns),
    });
}

// ---- day-out-of-days

COptDoodDlg::COptDoodDlg() : COptPage(OPT_DOOD) {}

void COptDoodDlg::OnCreatePage()
{
    CAppSettings& s = g_Settings;
    // Makes a narrow box for one character. BindLetter keeps the old letter when the box is left
    // empty, so a code cannot be erased here, only replaced.
    auto letter = [](int id, const char* label, char& field, unsigned flags = 0) {
        return Text(id, label, BindLetter(field), "", flags | FF_FIXED, 34);
    };
    BuildForm({
        Check(1643, "Color-code cells", s.DoodFill),
        letter(1644, "Work / Travel / Rehearse:", s.DoodW),
        letter(1645, "", s.DoodT, FF_SAME_ROW),
        letter(1646, "", s.DoodR, FF_SAME_ROW),
        letter(1647, "Start / Finish:", s.DoodS),
        letter(1648, "", s.DoodF, FF_SAME_ROW),
        letter(1649, "Drop / Pickup / Hold:", s.DoodD),
        letter(1650, "", s.DoodP, FF_SAME_ROW),
        letter(1651, "", s.DoodH, FF_SAME_ROW),
        Button(1367, "Default", [this] { ShowDefaults(DoodLetterDefaults()); }),
    });
    // The eight letter boxes have consecutive ids, and the loop depends on it. A letter box added
    // outside 1644 to 1651 would accept longer text, of which BindLetter stores just the first
    // character. An id in the range without a text box would make Find's result unusable.
    for (int id = 1644; id <= 1651; id++)
        GetForm().Find<wxTextCtrl>(id)->SetMaxLength(1);
}

// ---- resource reports and cards

COptResListDlg::COptResListDlg() : COptPage(OPT_RESOURCE_LIST) {}

void COptResListDlg::OnCreatePage()
{
    BuildForm(ResourceReportRows(g_Settings.RListGrid, g_Settings.CompactResList, g_Settings.UnitResList));
}

COptResBreakdownDlg::COptResBreakdownDlg() : COptPage(OPT_RESOURCE_BREAKDOWN) {}

void COptResBreakdownDlg::OnCreatePage()
{
    BuildForm(ResourceReportRows(g_Settings.RBkdnGrid, g_Settings.CompactResBkdn, g_Settings.UnitResBkdn));
}

COptResContinuityDlg::COptResContinuityDlg() : COptPage(OPT_RESOURCE_CONTINUITY) {}

void COptResContinuityDlg::OnCreatePage()
{
    // The extra argument adds the row for empty days, bound to RIncEmpty.
    BuildForm(ResourceReportRows(g_Settings.RContGrid, g_Settings.CompactResCont, g_Settings.UnitResCont,
                                 &g_Settings.RIncEmpty));
}

COptCardsDlg::COptCardsDlg() : COptPage(OPT_CARDS) {}

// Several ids here also occur on other pages with another meaning, such as 1656 for story steps
// instead of the compact header. Look them up through this page's form.
void COptCardsDlg::OnCreatePage()
{
    CAppSettings& s = g_Settings;
    BuildForm({
        Check(1636, "Draw divider lines", s.CardDiv),
        Check(1656, "Include story steps", s.CardSteps),
        Check(1657, "Indicate step colors", s.CardColors),
        Check(1181, "Include story notes", s.CardNotes),
        Check(1182, "Indicate page numbers", s.CardPgNums),
        Number(1654, "Interior card margin:", FormBind(s.CardMrg),
               {0.1, 0.5, "The interior margin must be between 0.1 and 0.5 inches"}),
        Static("inches", "", FF_SAME_ROW),
    });
}

// ---- budget

COptBudgetDlg::COptBudgetDlg() : COptPage(OPT_BUDGET) {}

// Emptied boxes behave in two ways here: the currency symbol keeps its previous character through
// BindLetter, while the three column names and the allow string go back to their defaults through
// BindDefaulted.
void COptBudgetDlg::OnCreatePage()
{
    CAppSettings& s = g_Settings;
    const char* table = " Table Options ";
    const char* top = " Top Sheet Options ";
    // Shared by the two row spacing choices, for the tables and for the top sheet, so that both
    // offer the same steps in the same order.
    const std::vector<CString> spacing = {"Single", "Double", "Triple"};
    BuildForm({
        Check(1673, "Include detail tables", s.BdgtDetail, table),
        Check(1674, "Grid-style tables", s.BdgtGrid, table),
        Check(1179, "Start each table on a new page", s.BdgtPage, table),
        Check(1676, "Hide Tavistrel logo", s.BdgtHideLogo, table),
        Check(1686, "PSW Legend", s.BdgtPSW, table),
        Text(1692, "Currency symbol:", BindLetter(s.CrncySymb), table, FF_FIXED, 34),
        SmallButton(1820, "...", [this] { PickCurrencySymbol(); }, table),
        Number(1693, "Currency scalar:", FormBind(s.CrncyScalar), {}, table),
        {.id = 1675, .kind = FK_CHOICE, .label = "Row spacing:", .bind = FormBind(s.BdgtSpacing), .group = table,
         .choices = spacing},
        Number(1679, "Extra rows:", FormBind(s.BdgtExcess), {0, 50, "The \"excess rows\" value must be between 0 and 50"},
               table),
        Number(1680, "Minimum rows:", FormBind(s.BdgtMin),
               {0, 100, "The \"minimum rows\" value must be between 0 and 100"}, table),
        Text(1682, "Account column:", BindDefaulted(s.BdgtNumField, "ACCT"), table, 0, 160),
        Text(1683, "Description column:", BindDefaulted(s.BdgtDescField, "DESCRIPTION"), table, 0, 160),
        Text(1684, "Total column:", BindDefaulted(s.BdgtTotalField, "TOTAL"), table, 0, 160),
        Text(1685, "Allow string:", BindDefaulted(s.BdgtAllow, "ALLOW"), table, 0, 160),
        Check(1180, "Show production days table", s.BdgtDays, top),
        Check(1677, "Show unit headers", s.BdgtUnits, top),
        Check(1678, "Include page number column", s.BdgtPages, top),
        {.id = 1681, .kind = FK_CHOICE, .label = "Row spacing:", .bind = FormBind(s.BdgtTopSpacing), .group = top,
         .choices = spacing},
    });
    // Pairs of control id and greatest text length. The currency symbol is limited to 1 because
    // its setting is a single char. The boxes must exist already, so this runs after BuildForm.
    const std::pair<int, int> limits[] = {{1692, 1}, {1682, 20}, {1683, 50}, {1684, 30}, {1685, 10}};
    for (const auto& [id, limit] : limits)
        GetForm().Find<wxTextCtrl>(id)->SetMaxLength(unsigned(limit));
}

// Works on the text box alone. The setting follows when the page transfers its data, so a picked
// symbol is treated just like a typed one.
void COptBudgetDlg::PickCurrencySymbol()
{
    CTaviApp& app = GetOptions()->GetApp();
    auto* box = GetForm().Find<wxTextCtrl>(1692);
    const CString shown = FromWx(box->GetValue());
    CSpecialCharDlg model;
    // The cast to BYTE keeps characters above 127 positive: with a signed char, 0xA3 would
    // otherwise arrive as -93 and not 163. An empty box starts with 0, meaning no selection.
    model.m_selected = shown.IsEmpty() ? 0 : BYTE(shown.GetAt(0));
    // The picker uses the typeface stored for this report profile, or Arial if none is stored.
    model.m_typeface = app.GetSettingString("ReportFace" + ReportProfileKey(9, 0), "Arial");
    CSpecialCharWindow window(wxGetTopLevelParent(this), model, app);
    // Cancelling, or confirming with nothing selected, leaves the box as it was.
    if (window.ShowModal() == wxID_OK && model.m_selected)
        box->SetValue(ToWx(CString(char(model.m_selected), 1)));
}
