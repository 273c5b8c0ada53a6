/*
 * Edits the title page as five rich text boxes plus margins, a logo switch and the place of the
 * revision block. The constructor fills the boxes from a CTitlePageModel, converting its coded
 * text to RICH_TEXT, a string with one byte of effects per character, and TransferDataFromWindow
 * converts it back on OK. Tool bar commands and keys act on m_current, the box that last had the
 * focus. A corner chosen for the revision block shows the model's history, greyed and disabled,
 * and its contents are never read back into the block. EditTitlePage stores the model only after
 * OK.
 */
#include "format/ui/CTitlePageDlg.h"

#include "app/ui/CDlgToolBar.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "document/CTitlePageModel.h"
#include "editor/CSpecialCharDlg.h"
#include "editor/ui/CSpecialCharWindow.h"
#include "platform/ui/CIdleLoop.h"
#include "platform/ui/WxStrings.h"
#include "resources/CommandIds.h"

#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/statbox.h>

namespace {

// Indexed by block: 0 is the title block and 1 to 4 are the corners, numbered like the revision
// block locations. ApplyLocation relies on this when it uses a location as an index into m_edits,
// so the two orders must stay the same.
const int kBoxIds[5] = {CTitlePageDlg::IDC_TITLE, CTitlePageDlg::IDC_LEFT_HEADER, CTitlePageDlg::IDC_RIGHT_HEADER,
                        CTitlePageDlg::IDC_LEFT_FOOTER, CTitlePageDlg::IDC_RIGHT_FOOTER};
const char* const kBoxTitles[5] = {"Title Block", "Left Header", "Right Header", "Left Footer", "Right Footer"};

// The model's numbers are 1 left, 2 right and 3 centre; anything else falls back to left.
// GetAlignment is the reverse.
wxTextAttrAlignment ToolkitAlignment(int alignment)
{
    return alignment == 2 ? wxTEXT_ALIGNMENT_RIGHT : alignment == 3 ? wxTEXT_ALIGNMENT_CENTRE : wxTEXT_ALIGNMENT_LEFT;
}

BYTE EffectsOf(const wxTextAttr& attr)
{
    // Each Has test comes first because an attribute without that flag says nothing about the
    // effect.
    BYTE effects = 0;
    if (attr.HasFontWeight() && attr.GetFontWeight() >= wxFONTWEIGHT_BOLD)
        effects |= RICH_BOLD;
    if (attr.HasFontUnderlined() && attr.GetFontUnderlined())
        effects |= RICH_UNDERLINE;
    if (attr.HasFontItalic() && attr.GetFontStyle() == wxFONTSTYLE_ITALIC)
        effects |= RICH_ITALIC;
    return effects;
}

} // namespace

// Reads the box one character at a time, asking for the style at each position. A line break takes
// the effects of the character before it, so two bold lines stay one bold run instead of being
// split at the break; a break at the very start has none.
RICH_TEXT CTitlePageDlg::ReadRich(wxRichTextCtrl& edit)
{
    RICH_TEXT rich;
    const wxString value = edit.GetValue();
    BYTE previous = 0;
    for (size_t i = 0; i < value.length(); i++) {
        const wxUniChar ch = value[i];
        BYTE effects = previous;
        if (ch != '\n') {
            wxTextAttr attr;
            edit.GetStyle(long(i), attr);
            effects = EffectsOf(attr);
        }
        const CString byte = FromWx(wxString(ch));
        // A character that converts to nothing becomes '?', so that the text does not fall behind
        // the effects list, which gets an entry on each pass.
        rich.text += byte.IsEmpty() ? CString('?') : byte;
        rich.effects.push_back(effects);
        previous = effects;
    }
    return rich;
}

// Replaces the box's text and then styles it run by run. With effects bold, bold, none, bold it
// sets positions 0 to 2 and 3 to 4, the end being exclusive, and passes over the plain run
// between. Undo is suppressed so that the user cannot undo back to the box's state before the text
// was loaded.
void CTitlePageDlg::ShowRich(wxRichTextCtrl& edit, const RICH_TEXT& rich)
{
    edit.Freeze();
    edit.BeginSuppressUndo();
    edit.SetValue(ToWx(rich.text));
    for (size_t start = 0; start < rich.effects.size();) {
        size_t end = start;
        while (end < rich.effects.size() && rich.effects[end] == rich.effects[start])
            end++;
        const BYTE effects = rich.effects[start];
        if (effects) {
            wxTextAttr attr;
            if (effects & RICH_BOLD)
                attr.SetFontWeight(wxFONTWEIGHT_BOLD);
            if (effects & RICH_UNDERLINE)
                attr.SetFontUnderlined(true);
            if (effects & RICH_ITALIC)
                attr.SetFontStyle(wxFONTSTYLE_ITALIC);
            edit.SetStyle(long(start), long(end), attr);
        }
        start = end;
    }
    edit.EndSuppressUndo();
    edit.SetInsertionPoint(0);
    edit.SelectNone();
    edit.Thaw();
}

int CTitlePageDlg::GetAlignment(wxRichTextCtrl& edit)
{
    // The first paragraph speaks for the whole block, because the model keeps one justification
    // per block; a box without paragraphs counts as left.
    const wxRichTextParagraph* first = edit.GetBuffer().GetParagraphAtPosition(0);
    if (!first)
        return 1;
    const wxTextAttrAlignment a = first->GetAttributes().GetAlignment();
    return a == wxTEXT_ALIGNMENT_RIGHT ? 2 : a == wxTEXT_ALIGNMENT_CENTRE ? 3 : 1;
}

void CTitlePageDlg::SetAlignment(wxRichTextCtrl& edit, int alignment)
{
    wxRichTextAttr attr;
    attr.SetAlignment(ToolkitAlignment(alignment));
    // The range ends at 1 at the least, so an empty box still gives its paragraph a range to be
    // styled.
    edit.SetStyleEx(wxRichTextRange(0, std::max(edit.GetLastPosition(), 1L)), attr,
                    wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY | wxRICHTEXT_SETSTYLE_WITH_UNDO);
    // What is typed into an empty box takes it too.
    wxRichTextAttr basic = edit.GetBasicStyle();
    basic.SetAlignment(ToolkitAlignment(alignment));
    edit.SetBasicStyle(basic);
}

CTitlePageDlg::CTitlePageDlg(wxWindow* parent, CWinAppEx& app, CTitlePageModel& model, const CString& face)
    : CMyDialog(parent, IDD, "Title Page Editor", app), m_model(model), m_face(face)
{
    // The script's face ("Courier", or none, shows as "Courier New"), at 8 points.
    CString shownFace = face.Left(31);
    if (shownFace.IsEmpty() || shownFace == "Courier")
        shownFace = "Courier New";
    const wxFont font(wxFontInfo(8).FaceName(ToWx(shownFace)));

    m_bar = new CDlgToolBar(this, IDC_TOOLBAR);
    m_bar->AddCommand(ID_TEXT_UNDERLINE, "Underline (Ctrl+U)", true);
    m_bar->AddCommand(ID_TEXT_BOLD, "Bold (Ctrl+B)", true);
    m_bar->AddCommand(ID_TEXT_ITALIC, "Italic", true);
    m_bar->AddSeparator();
    m_bar->AddCommand(ID_PARA_LEFT, "Left", true);
    m_bar->AddCommand(ID_PARA_CENTER, "Center Paragraph  (Alt+C)", true);
    m_bar->AddCommand(ID_PARA_RIGHT, "Right", true);
    m_bar->AddSeparator();
    m_bar->AddCommand(ID_INSERT_COPYRIGHT, "Copyright");
    m_bar->AddSeparator();
    m_bar->AddCommand(ID_REVBLOCK_LEFT_HEADER, "Revision block at left header", true);
    m_bar->AddCommand(ID_REVBLOCK_RIGHT_HEADER, "Revision block at right header", true);
    m_bar->AddCommand(ID_REVBLOCK_LEFT_FOOTER, "Revision block at left footer", true);
    m_bar->AddCommand(ID_REVBLOCK_RIGHT_FOOTER, "Revision block at right footer", true);
    m_bar->AddCommand(ID_REVBLOCK_NONE, "No revision block", true);
    m_bar->AddSeparator();
    m_bar->AddCommand(ID_TITLE_LOGO, "Logo", true);
    m_bar->Realize();

    const int gap = FromDIP(int(DLG_GAP));
    // Makes one titled box and records it in m_edits under its block number, whatever the order of
    // the layout. Its parent is the static box, as wxStaticBoxSizer expects of the controls inside
    // it.
    auto box = [&](int block, int width, int height) {
        auto* sizer = new wxStaticBoxSizer(wxVERTICAL, this, kBoxTitles[block]);
        auto* edit = new wxRichTextCtrl(sizer->GetStaticBox(), kBoxIds[block], wxEmptyString, wxDefaultPosition,
                                        FromDIP(wxSize(width, height)), wxRE_MULTILINE | wxBORDER_SUNKEN);
        // The rich edit lays its text out and places its caret from idle events.
        WantIdleEvents(edit);
        edit->SetFont(font);
        wxRichTextAttr basic;
        basic.SetFont(font);
        edit->SetBasicStyle(basic);
        edit->Bind(wxEVT_SET_FOCUS, [this, edit](wxFocusEvent& e) {
            // Nothing resets this when the focus leaves, so a click on the tool bar still finds
            // the box the user was working in.
            m_current = edit;
            e.Skip();
        });
        m_edits[block] = edit;
        sizer->Add(edit, 1, wxEXPAND | wxALL, gap / 2);
        return sizer;
    };
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(m_bar, 0, wxEXPAND | wxBOTTOM, gap);
    auto* headers = new wxBoxSizer(wxHORIZONTAL);
    headers->Add(box(TITLE_PAGE::LEFT_HEADER, 260, 80), 1, wxEXPAND | wxRIGHT, gap);
    headers->Add(box(TITLE_PAGE::RIGHT_HEADER, 260, 80), 1, wxEXPAND);
    content->Add(headers, 0, wxEXPAND);
    content->Add(box(TITLE_PAGE::TITLE, 540, 130), 1, wxEXPAND | wxTOP | wxBOTTOM, gap);
    auto* footers = new wxBoxSizer(wxHORIZONTAL);
    footers->Add(box(TITLE_PAGE::LEFT_FOOTER, 260, 80), 1, wxEXPAND | wxRIGHT, gap);
    footers->Add(box(TITLE_PAGE::RIGHT_FOOTER, 260, 80), 1, wxEXPAND);
    content->Add(footers, 0, wxEXPAND);

    const CString margins = "Margins (inches)";
    auto margin = [&](int id, const char* label, int index, unsigned flags) {
        // The index picks the entry of m_margins: left, right, top, bottom, then the title block's
        // distance down.
        return FORM_ROW{.id = id, .kind = FK_EDIT, .label = label, .bind = FormBind(m_model.m_margins[index]),
                        .group = margins, .flags = flags | FF_FIXED, .width = 50};
    };
    content->Add(m_form.Build(this, {margin(IDC_LEFT_MARGIN, "Left", 0, 0), margin(IDC_RIGHT_MARGIN, "Right", 1, FF_SAME_ROW),
                                     margin(IDC_TOP_MARGIN, "Top", 2, FF_SAME_ROW),
                                     margin(IDC_BOTTOM_MARGIN, "Bottom", 3, FF_SAME_ROW),
                                     margin(IDC_TITLE_DOWN, "Title block, inches down", 4, FF_SAME_ROW)}),
                 0, wxEXPAND | wxTOP, gap);
    SetContent(content, {{wxID_OK}, {wxID_CANCEL}, {wxID_HELP}});
    m_form.TransferDataToWindow();

    for (int block = 0; block < CTitlePageModel::BLOCKS; block++)
        ShowBlock(block);
    if (m_model.m_revisedDraft && m_model.m_location >= 1 && m_model.m_location <= 4) {
        const int location = m_model.m_location;
        // The location is put back to none and chosen again, so the opening state is built by the
        // same steps as a click on the tool bar. This must follow the ShowBlock loop, which would
        // otherwise overwrite the history and enable the box again.
        m_model.m_location = CTaviDoc::NoRevisionBlock;
        ApplyLocation(location);
    }
    BindCommands();

    // The bar's keys.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        const int key = e.GetKeyCode();
        UINT command = 0;
        if (e.GetModifiers() == wxMOD_CONTROL && key == 'B')
            command = ID_TEXT_BOLD;
        else if (e.GetModifiers() == wxMOD_CONTROL && key == 'U')
            command = ID_TEXT_UNDERLINE;
        else if (e.GetModifiers() == wxMOD_CONTROL && key == 'I')
            command = ID_TEXT_ITALIC;
        else if (e.GetModifiers() == wxMOD_ALT && key == 'C')
            command = ID_PARA_CENTER;
        CCommandRouter router;
        router.route = [this] { return std::vector<CCmdTarget*>{this}; };
        // A key with no command, or one the router does not carry out, is passed on to the focused
        // control.
        if (!command || !router.Execute(command))
            e.Skip();
    });
    OnInitDialog();
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->SetFocus();
}

void CTitlePageDlg::ShowBlock(int block)
{
    wxRichTextCtrl& edit = *m_edits[block];
    ShowRich(edit, CodedToRich(m_model.m_text[block]));
    SetAlignment(edit, m_model.m_justify[block]);
    // This and the window colour undo the grey, disabled look that ApplyLocation gives a box, so a
    // block leaving the history can be edited again.
    edit.Enable(true);
    edit.SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    edit.Refresh();
}

int CTitlePageDlg::BlockOf(const wxRichTextCtrl* edit) const
{
    for (int block = 0; block < CTitlePageModel::BLOCKS; block++)
        if (m_edits[block] == edit)
            return block;
    // The control is none of the boxes.
    return -1;
}

void CTitlePageDlg::ApplyLocation(int location)
{
    // A nonzero result is a block to show with its own text again. Zero can stand for "nothing to
    // restore" because block 0 is the title block, which is not a revision block location.
    if (const int restored = m_model.ChooseLocation(location))
        ShowBlock(restored);
    // Any location outside the four corners, such as the 5 that BindCommands also passes, has no
    // box to fill.
    if (location < 1 || location > 4)
        return;
    wxRichTextCtrl& edit = *m_edits[location];
    // The box is about to be disabled, so tool bar commands must no longer act on it.
    if (m_current == &edit)
        m_current = nullptr;
    ShowRich(edit, CodedToRich(m_model.GetHistory()));
    // The history is shown left aligned whatever the block's own justification, which stays in
    // m_model.m_justify.
    SetAlignment(edit, 1);
    edit.SetBackgroundColour(wxColour(192, 192, 192));
    edit.Enable(false);
    edit.Refresh();
}

// Connects each tool bar command to an update handler, which sets its enabling or check mark, and
// an action. Character effects and alignments need a current box; the revision block commands need
// a revised draft; the logo switch needs neither.
void CTitlePageDlg::BindCommands()
{
    struct EFFECT {
        UINT id;
        bool (wxRichTextCtrl::*is)();
        bool (wxRichTextCtrl::*apply)();
    };
    const EFFECT effects[] = {
        {ID_TEXT_BOLD, &wxRichTextCtrl::IsSelectionBold, &wxRichTextCtrl::ApplyBoldToSelection},
        {ID_TEXT_UNDERLINE, &wxRichTextCtrl::IsSelectionUnderlined, &wxRichTextCtrl::ApplyUnderlineToSelection},
        {ID_TEXT_ITALIC, &wxRichTextCtrl::IsSelectionItalics, &wxRichTextCtrl::ApplyItalicToSelection},
    };
    for (const EFFECT& effect : effects) {
        // The entry is captured by value, since the table is gone when the handlers run.
        OnUpdate(effect.id, [this, effect](CCmdUI& ui) {
            ui.Enable(m_current != nullptr);
            ui.SetCheck(m_current && (m_current->*effect.is)() ? 1 : 0);
        });
        OnCommand(effect.id, [this, effect] {
            if (!m_current)
                return;
            m_current->Freeze();
            (m_current->*effect.apply)();
            m_current->Thaw();
            // A click on the tool bar may have taken the focus, so it is handed back and typing
            // can go on in the box.
            m_current->SetFocus();
        });
    }
    const struct {
        UINT id;
        int alignment;
    } alignments[] = {{ID_PARA_LEFT, 1}, {ID_PARA_CENTER, 3}, {ID_PARA_RIGHT, 2}};
    for (const auto& a : alignments) {
        OnUpdate(a.id, [this, alignment = a.alignment](CCmdUI& ui) {
            ui.Enable(m_current != nullptr);
            ui.SetCheck(m_current && m_current->IsSelectionAligned(ToolkitAlignment(alignment)) ? 1 : 0);
        });
        OnCommand(a.id, [this, alignment = a.alignment] {
            if (!m_current)
                return;
            m_current->ApplyAlignmentToSelection(ToolkitAlignment(alignment));
            m_current->SetFocus();
        });
    }
    OnCommand(ID_INSERT_COPYRIGHT, [this] {
        if (!m_current) {
            PlayWaveSound(SOUND_ERROR);
            return;
        }
        // The box is noted before the window opens, so the character goes there even if m_current
        // changes meanwhile. A selection of zero inserts nothing.
        wxRichTextCtrl* edit = m_current;
        CSpecialCharDlg model;
        model.m_typeface = m_face;
        CSpecialCharWindow window(this, model, m_app);
        if (window.ShowModal() == wxID_OK && model.m_selected)
            edit->WriteText(ToWx(CString(char(model.m_selected))));
        edit->SetFocus();
    });
    for (int location = 1; location <= 5; location++) {
        // The ids must be consecutive: location 1 is ID_REVBLOCK_LEFT_HEADER itself and location 4
        // is that id plus 3.
        const UINT id = ID_REVBLOCK_LEFT_HEADER + UINT(location - 1);
        OnUpdate(id, [this, location](CCmdUI& ui) {
            ui.Enable(m_model.m_revisedDraft);
            ui.SetCheck(m_model.m_location == location ? 1 : 0);
        });
        OnCommand(id, [this, location] { ApplyLocation(location); });
    }
    OnUpdate(ID_TITLE_LOGO, [this](CCmdUI& ui) { ui.SetCheck(m_model.m_logo ? 1 : 0); });
    OnCommand(ID_TITLE_LOGO, [this] { m_model.m_logo = !m_model.m_logo; });
}

bool EditTitlePage(wxWindow* parent, CTaviDoc& doc, CWinAppEx& app)
{
    // The dialog works on this model rather than on the document. After Cancel the function
    // returns before Store and the edits are dropped with the model; after OK the inner block
    // destroys the dialog first.
    CTitlePageModel model(doc);
    {
        CTitlePageDlg dialog(parent, app, model, doc.GetPrintSetup().m_face);
        if (dialog.ShowModal() != wxID_OK)
            return false;
    }
    model.Store();
    return true;
}

bool CTitlePageDlg::TransferDataFromWindow()
{
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    for (int block = 0; block < CTitlePageModel::BLOCKS; block++) {
        // A block showing the history is skipped, or the history would replace the block's own
        // text.
        if (!m_model.ShowsHistory(block))
            m_model.m_text[block] = RichToCoded(ReadRich(*m_edits[block]));
        // The same holds for the justification: a right aligned header, 2, shows its history left
        // aligned, and reading the box would turn it into 1.
        m_model.m_justify[block] = m_model.ShowsHistory(block) ? m_model.m_justify[block] : GetAlignment(*m_edits[block]);
    }
    return true;
}
