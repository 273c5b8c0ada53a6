// The form builder in a real dialog: every kind of control bound to a field or a setting,
// walked by its table (OK takes every value, Cancel writes nothing); refused values with
// their messages and the focus kept; the two-column layout, groups, rows beside and
// below, the growing row; Help and F1.
#include "app/ui/CMyDialog.h"
#include "tests/support/UiRecorder.h"
#include "tests/ui/FormWalk.h"
#include "tests/ui/ShellFixture.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

struct SAMPLE {
    CString name = "Joe";
    int keystrokes = 500;
    double height = 0.375;
    bool wrap = false;
    int mode = 2;
    CString theme = "Two";
    int pick = 0;
    short pages = 3;
    COLORREF colour = 0x02000000u | RGB(10, 20, 30);
    COleDateTime day{2024, 3, 1};
    CString combo = "alpha";
};

class CSampleDlg : public CMyDialog {
public:
    CSampleDlg(wxWindow* parent, CWinAppEx& app, SAMPLE& s) : CMyDialog(parent, 9001, "Sample", app)
    {
        const std::vector<CString> three = {"One", "Two", "Three"};
        BuildForm({
                      {.id = 101, .kind = FK_EDIT, .label = "Name:", .bind = FormBind(s.name), .width = 200},
                      {.id = 102,
                       .kind = FK_EDIT,
                       .label = "Keystrokes:",
                       .bind = FormBind(s.keystrokes),
                       .range = {100, 5000, "Keystroke value must be between 100 and 5000."}},
                      {.id = 103,
                       .kind = FK_EDIT,
                       .label = "Height:",
                       .bind = FormBind(s.height),
                       .range = {0.1, 2},
                       .flags = FF_SAME_ROW},
                      {.id = 104, .kind = FK_CHECK, .label = "Wrap lines", .bind = FormBind(s.wrap)},
                      {.id = 110,
                       .kind = FK_RADIO,
                       .bind = FormBind(s.mode),
                       .group = "Mode",
                       .choices = three,
                       .values = {1, 2, 3}},
                      {.id = 120, .kind = FK_CHOICE, .label = "Theme:", .bind = FormBind(s.theme), .group = "Mode", .choices = three},
                      {.id = 121,
                       .kind = FK_LIST,
                       .label = "Pick:",
                       .bind = FormBind(s.pick),
                       .choices = three,
                       .flags = FF_GROW,
                       .height = 70},
                      {.id = 122, .kind = FK_SPIN, .label = "Pages:", .bind = FormBind(s.pages), .range = {0, 9}},
                      {.id = 123, .kind = FK_COLOUR, .label = "Colour:", .bind = FormBind(s.colour)},
                      {.id = 124, .kind = FK_DATE, .label = "Day:", .bind = FormBind(s.day), .flags = FF_SAME_ROW},
                      {.id = 125, .kind = FK_COMBO, .label = "Combo:", .bind = FormBind(s.combo), .choices = {"alpha", "beta"}},
                      {.id = 126, .kind = FK_STATIC, .label = "Under the combo", .flags = FF_BELOW},
                      {.id = 130, .kind = FK_EDIT, .label = "Stored:", .bind = FormSetting(app, "Settings", "SampleText", "none")},
                      {.id = 131, .kind = FK_CHECK, .label = "Stored flag", .bind = FormSetting(app, "Settings", "SampleFlag", 0)},
                      {.id = 132,
                       .kind = FK_EDIT,
                       .label = "Stored inches:",
                       .bind = FormSetting(app, "Settings", "SampleInches", 0.5)},
                  },
                  {{wxID_OK}, {wxID_CANCEL}, {wxID_HELP}});
        OnInitDialog();
    }
};

wxStaticText* LabelOf(wxWindow& parent, const char* text)
{
    for (wxWindow* w : parent.GetChildren())
        if (auto* label = dynamic_cast<wxStaticText*>(w); label && label->GetLabel() == text)
            return label;
    return nullptr;
}

} // namespace

TEST_F(ShellTest, FormBuilder_TableWalkOkTakesEveryValueAndCancelWritesNothing)
{
    CTaviApp& app = shell->GetApp();
    SAMPLE s;
    int result = 0;
    auto open = [&] {
        CSampleDlg dlg(frame, app, s);
        result = dlg.ShowModal();
    };
    const std::vector<uitest::FORM_CHANGE> changes = uitest::WalkDialog<CSampleDlg>(wxID_OK, open);
    ASSERT_EQ(result, wxID_OK);
    std::vector<int> walked;
    for (const auto& c : changes)
        walked.push_back(c.id);
    EXPECT_EQ(walked, (std::vector<int>{101, 102, 103, 104, 110, 120, 121, 122, 123, 124, 125, 130, 131, 132}))
        << "every bound control but the static";
    EXPECT_EQ(uitest::BindingsDiffer(changes), std::vector<std::string>{});
    // What the conversions give: the radio's value, the choice's text, the colour without
    // its palette bit, a setting in its stored form.
    EXPECT_EQ(s.mode, 3);
    EXPECT_EQ(s.theme, CString("Three"));
    EXPECT_EQ(s.colour, COLORREF(0x102030));
    EXPECT_EQ(s.day, COleDateTime(2024, 3, 2));
    EXPECT_EQ(app.GetSettingString("SampleText"), CString("noneX"));
    EXPECT_EQ(app.GetSettingInt("SampleFlag", 0), 1);
    EXPECT_EQ(app.GetSettingString("SampleInches"), CString("1"));

    // Cancel after changing everything again: no field and no settings file changes.
    const auto files = uitest::SettingsFiles();
    ASSERT_FALSE(files.empty());
    const std::vector<uitest::FORM_CHANGE> cancelled = uitest::WalkDialog<CSampleDlg>(wxID_CANCEL, open);
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(cancelled.size(), changes.size());
    EXPECT_EQ(uitest::BindingsDiffer(cancelled, true), std::vector<std::string>{});
    EXPECT_EQ(uitest::SettingsFiles(), files);
}

TEST_F(ShellTest, FormBuilder_RefusedValueShowsItsMessageKeepsTheFocusAndCommitsNothing)
{
    CTaviApp& app = shell->GetApp();
    SAMPLE s;
    const struct {
        int id;
        const char* text;
        const char* message;
    } refused[] = {
        {102, "50", "Keystroke value must be between 100 and 5000."},
        {102, "5x", "Please enter an integer."},
        {102, "99999999999", "Please enter an integer."},
        {103, "3", "Please enter a number between 0.1 and 2."},
        {103, "", "Please enter a number."},
    };
    std::vector<std::string> seen;
    int result = 0;
    uitest::DriveModal<CSampleDlg>(
        [&](CSampleDlg& dlg) {
            dlg.GetForm().SetControlValue(130, CString("typed"));
            for (const auto& r : refused) {
                auto* edit = dlg.GetForm().Find<wxTextCtrl>(r.id);
                edit->ChangeValue(r.text);
                boxes->texts.clear();
                uitest::ClickAt(dlg.FindWindow(wxID_OK), 10, 10);
                seen.push_back(std::string(r.text) + ": " + (dlg.IsShown() ? "open" : "closed") + ", " +
                               boxes->Last() + (wxWindow::FindFocus() == edit ? ", focus kept" : ", focus lost"));
                edit->ChangeValue(r.id == 102 ? "500" : "0.375");
            }
            seen.push_back(app.GetSettingString("SampleText", "unset").Str());
            // A disabled control is not checked, and its field keeps its value.
            dlg.GetForm().Find<wxTextCtrl>(102)->ChangeValue("abc");
            dlg.GetForm().FindControl(102)->Disable();
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] {
            CSampleDlg dlg(frame, app, s);
            result = dlg.ShowModal();
        });
    std::vector<std::string> expected;
    for (const auto& r : refused)
        expected.push_back(std::string(r.text) + ": open, " + r.message + ", focus kept");
    expected.push_back("unset");
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(s.keystrokes, 500);
    EXPECT_EQ(app.GetSettingString("SampleText"), CString("typed"));
}

TEST_F(ShellTest, FormBuilder_LaysOutLabelsControlsGroupsAndButtonsAndOpensItsHelp)
{
    testsupport::UiRecorder ui;
    SAMPLE s;
    auto* dlg = new CSampleDlg(frame, shell->GetApp(), s);
    dlg->SetHelpTopic(77);
    dlg->Show();
    uitest::RunLoopFor(300);
    CFormBuilder& form = dlg->GetForm();
    auto rect = [&](int id) { return form.FindControl(id)->GetScreenRect(); };
    const wxRect client(dlg->ClientToScreen(wxPoint(0, 0)), dlg->GetClientSize());
    const wxRect nameLabel = LabelOf(*dlg, "Name:")->GetScreenRect();
    const wxRect keysLabel = LabelOf(*dlg, "Keystrokes:")->GetScreenRect();

    // Labels in one column inside the margin, controls in the next.
    EXPECT_GE(nameLabel.x - client.x, dlg->FromDIP(int(DLG_MARGIN)));
    EXPECT_EQ(nameLabel.x, keysLabel.x);
    EXPECT_LT(nameLabel.GetRight(), rect(101).x);
    EXPECT_EQ(rect(101).x, rect(102).x);
    // Beside: the height edit on the keystrokes line, to its right.
    EXPECT_GT(rect(103).x, rect(102).GetRight());
    EXPECT_NEAR(rect(103).GetTop() + rect(103).height / 2, rect(102).GetTop() + rect(102).height / 2, 2);
    // A check box spans both columns, from the labels' edge.
    EXPECT_EQ(rect(104).x, nameLabel.x);
    // The radio group, ids from the row's up, and the choice stand in the "Mode" box.
    wxStaticBox* box = nullptr;
    for (wxWindow* w : dlg->GetChildren())
        if (auto* b = dynamic_cast<wxStaticBox*>(w))
            box = b;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLabel(), "Mode");
    for (int id : {110, 111, 112, 120}) {
        SCOPED_TRACE(id);
        ASSERT_NE(form.FindControl(id), nullptr);
        EXPECT_TRUE(box->GetScreenRect().Contains(rect(id)));
    }
    EXPECT_EQ(form.Find<wxRadioButton>(111)->GetLabel(), "Two");
    EXPECT_TRUE(form.Find<wxRadioButton>(111)->GetValue()) << "mode 2 shown";
    EXPECT_EQ(form.FindControl(113), nullptr);
    EXPECT_EQ(form.FindRow(112), form.FindRow(110));
    // Below: the static under the combo, in its column, without a gap.
    EXPECT_EQ(rect(126).x, rect(125).x);
    EXPECT_GE(rect(126).y, rect(125).GetBottom());
    EXPECT_LE(rect(126).y - rect(125).GetBottom(), 2);
    // The buttons under the form, OK the default.
    EXPECT_GT(dlg->FindWindow(wxID_OK)->GetScreenRect().y, rect(132).GetBottom());
    EXPECT_EQ(dlg->GetDefaultItem(), dlg->FindWindow(wxID_OK));
    uitest::SaveScreenshot("form-builder-sample");

    // Statics take the size of their text, and follow a text set later (a static row's and
    // a label's alike).
    for (wxStaticText* text : {form.Find<wxStaticText>(126), LabelOf(*dlg, "Name:")}) {
        SCOPED_TRACE(text->GetLabel().ToStdString());
        EXPECT_EQ(text->GetSize(), text->GetBestSize());
        const wxString shown = text->GetLabel();
        const int before = text->GetSize().x;
        text->SetLabel(shown + " and a good deal more text after it");
        EXPECT_GT(text->GetSize().x, before + 50);
        EXPECT_EQ(text->GetSize(), text->GetBestSize());
        text->SetLabel(shown);
    }

    // The list's row takes the height added to the dialog; the rows above stay.
    const wxRect list = rect(121), name = rect(101);
    dlg->SetSize(dlg->GetSize() + wxSize(0, 100));
    uitest::RunLoopFor(200);
    EXPECT_GE(rect(121).height, list.height + 90);
    EXPECT_EQ(rect(101), name);

    // Help and F1 open the dialog's topic.
    uitest::ClickAt(dlg->FindWindow(wxID_HELP), 10, 10);
    uitest::PointAt(form.FindControl(101));
    form.FindControl(101)->SetFocus();
    uitest::PressKey(WXK_F1);
    EXPECT_EQ(ui.events, (std::vector<std::string>{"help:77", "help:77"}));
    dlg->Destroy();
    uitest::RunLoopFor(50);
}

// Without its page Help is made hidden: the dialog is fitted without it, its buttons stand
// where they stand beside Help, and Help comes back, fitted in, once the page is there.
TEST_F(ShellTest, FormBuilder_HelpWithoutItsPageIsHiddenAndComesBackWithIt)
{
    // A dialog as wide as its button row.
    class CTinyDlg : public CMyDialog {
    public:
        CTinyDlg(wxWindow* parent, CWinAppEx& app) : CMyDialog(parent, 9002, "Tiny", app)
        {
            BuildForm({{.kind = FK_STATIC, .label = "x"}}, {{wxID_OK}, {wxID_CANCEL}, {wxID_HELP}});
            OnInitDialog();
        }
    };
    testsupport::UiRecorder ui;
    auto places = [](CMyDialog& dlg) {
        std::vector<wxRect> out{wxRect(wxPoint(), dlg.GetSize())};
        for (int id : {wxID_OK, wxID_CANCEL, wxID_HELP})
            out.push_back(dlg.FindWindow(id)->GetRect());
        return out;
    };
    auto* withPage = new CTinyDlg(frame, shell->GetApp());
    ui.helpPages = false;
    auto* without = new CTinyDlg(frame, shell->GetApp());
    withPage->Show();
    without->Show();
    uitest::RunLoopFor(200);
    ASSERT_NE(without->FindWindow(wxID_HELP), nullptr) << "callers find the button";
    EXPECT_FALSE(without->FindWindow(wxID_HELP)->IsShown());
    EXPECT_TRUE(withPage->FindWindow(wxID_HELP)->IsShown());
    const std::vector<wxRect> shown = places(*withPage), hidden = places(*without);
    EXPECT_LT(hidden[0].width, shown[0].width) << "no room kept for Help";
    EXPECT_EQ(hidden[0].height, shown[0].height);
    for (int i : {1, 2}) {
        SCOPED_TRACE(i == 1 ? "OK" : "Cancel");
        EXPECT_EQ(hidden[0].width - hidden[i].x, shown[0].width - shown[i].x) << "as far from the right edge";
        EXPECT_EQ(hidden[i].y, shown[i].y);
        EXPECT_EQ(hidden[i].GetSize(), shown[i].GetSize());
    }

    ui.helpPages = true;
    without->OnInitDialog();
    uitest::RunLoopFor(100);
    EXPECT_TRUE(without->FindWindow(wxID_HELP)->IsShown()) << "the page is there now";
    EXPECT_EQ(places(*without), places(*withPage));
    withPage->Destroy();
    without->Destroy();
    uitest::RunLoopFor(50);
}
