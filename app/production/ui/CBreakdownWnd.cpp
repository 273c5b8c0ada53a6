/*
 * Edits the breakdown grid through a headless object, m_dlg, which holds the grid, the selected
 * cell and the category lists; the window copies that state into its controls. Control events
 * change m_dlg first and then refresh what the change touches: ShowAll for a new size, default or
 * file, ShowCell for a new selection, ShowLists for span and category moves. The preview draws
 * from the same object and hands its clicks back to the window. The style window picks grid or
 * list pages and can open the grid editor over itself. The two Run functions show a dialog modally
 * and report whether it ended with OK.
 */
#include "app/production/ui/CBreakdownWnd.h"

#include "app/CTaviApp.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>

namespace {

// The grid drawn into the frame: every uncovered cell with its "R, C" label, the selected
// one in the highlight colours, the label of a cell without categories in red. A click
// selects the cell under the mouse.
class CGridPreview : public wxWindow {
public:
    // The cells are laid out for the whole client area, so a resize moves them all;
    // wxFULL_REPAINT_ON_RESIZE redraws everything instead of just the newly exposed strip.
    CGridPreview(wxWindow* parent, int id, const wxSize& size, CBreakdownWnd& owner)
        : wxWindow(parent, id, wxDefaultPosition, size, wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE), m_owner(owner),
          m_font(wxFontInfo(9).FaceName("Arial"))
    {
        // Stops the system from erasing the background before each paint, which would flicker. In
        // return Paint has to cover the whole client area itself, which its Clear does.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { m_owner.ClickPreview(e.GetX(), e.GetY()); });
    }
    // A click leaves the focus where selecting the cell put it: on the cell's title.
    bool AcceptsFocus() const override { return false; }
    // The cells' frame: one pixel less, so that the last border shows.
    wxSize Area() const
    {
        // The client size can be zero while the window is collapsed or not laid out yet; the clamp
        // keeps the area from becoming -1.
        const wxSize client = GetClientSize();
        return {std::max(0, client.x - 1), std::max(0, client.y - 1)};
    }

private:
    void Paint()
    {
        wxBufferedPaintDC dc(this);
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.Clear();
        dc.SetFont(m_font);
        const wxSize area = Area();
        const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        const wxColour highlightText = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
        for (const GRID_PREVIEW_CELL& cell : m_owner.GetDlg().LayoutPreview(area.x, area.y)) {
            // The right and bottom edges belong to the cell, hence the + 1. In a client 301 pixels
            // wide Area gives 300, and a cell from 200 to 300 becomes a rectangle 101 wide whose
            // border falls on pixel 300, the last visible one.
            const wxRect rect(cell.left, cell.top, cell.right - cell.left + 1, cell.bottom - cell.top + 1);
            dc.SetPen(*wxBLACK_PEN);
            dc.SetBrush(cell.selected ? wxBrush(highlight) : *wxWHITE_BRUSH);
            dc.DrawRectangle(rect);
            // Red comes before the highlight text colour, so a selected cell without categories
            // still shows a red label on the highlight background.
            dc.SetTextForeground(cell.empty ? *wxRED : cell.selected ? highlightText : *wxBLACK);
            dc.DrawLabel(ToWx(cell.label), rect, wxALIGN_CENTER);
        }
    }

    CBreakdownWnd& m_owner;
    wxFont m_font;
};

// Entry i stands for the size i + MinOffered. The choice handlers and FillSizes convert with that
// offset, so the entries have to stay consecutive and start at MinOffered.
std::vector<CString> SizeChoices()
{
    std::vector<CString> out;
    for (int n = CBreakdownDlg::MinOffered; n <= CBreakdownDlg::MaxOffered; n++)
        out.push_back(CString::Formatted("%d", n));
    return out;
}

// The list's entries with their categories as item data, the selection kept at its place.
void FillCategoryList(wxListBox* list, const std::vector<GRID_CATEGORY>& categories)
{
    // Read before Clear, which drops the selection. The position is kept, not the category: when
    // the last of five entries (index 4) moves away, min(4, 3) selects the new last one, so
    // repeated presses of a move button work through the list.
    const int selected = list->GetSelection();
    list->Freeze();
    list->Clear();
    // The category number itself is stored in the pointer-sized client data. It points to nothing,
    // so nothing has to be freed, and it must not be dereferenced.
    for (const GRID_CATEGORY& c : categories)
        list->Append(ToWx(c.name), reinterpret_cast<void*>(intptr_t(c.category)));
    if (selected != wxNOT_FOUND && !categories.empty())
        list->SetSelection(std::min(selected, int(categories.size()) - 1));
    list->Thaw();
}

int SelectedCategory(wxListBox* list)
{
    // -1 means no selection; 0 stays usable as a category number, which is why Press tests for
    // less than zero.
    const int i = list->GetSelection();
    return i == wxNOT_FOUND ? -1 : int(intptr_t(list->GetClientData(unsigned(i))));
}

} // namespace

// ---- Customize Breakdown Cells

CBreakdownWnd::CBreakdownWnd(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc)
    : CMyDialog(parent, IDD, "Customize Breakdown Cells", app), m_dlg(doc)
{
    // The action captures the id by value because it runs long after this lambda has returned. A
    // click thus takes the same path as a direct call of Press.
    auto button = [this](int id, const char* label, unsigned flags = 0) {
        return FORM_ROW{.id = id, .kind = FK_BUTTON, .label = label, .flags = flags, .action = [this, id] { Press(id); }};
    };
    // The grid: its size, the preview, the files.
    wxSizer* grid = m_form.Build(
        this, {{.id = IDC_ROWS, .kind = FK_CHOICE, .label = "Rows:", .choices = SizeChoices(), .flags = FF_FIXED},
               {.id = IDC_COLUMNS, .kind = FK_CHOICE, .label = "Columns:", .choices = SizeChoices(),
                .flags = FF_SAME_ROW | FF_FIXED},
               {.id = IDC_PREVIEW,
                .kind = FK_STATIC,
                .flags = FF_WIDE | FF_GROW,
                .width = 300,
                .height = 240,
                .make = [this](wxWindow* parent, const FORM_ROW& row) -> wxWindow* {
                    // The row's width and height are in device-independent pixels; FromDIP scales
                    // them to the display of the parent.
                    return new CGridPreview(parent, row.id, parent->FromDIP(wxSize(row.width, row.height)), *this);
                }},
               button(IDC_DEFAULT, "&Default"), button(IDC_OPEN, "&Open...", FF_SAME_ROW),
               button(IDC_SAVE_AS, "&Save As...", FF_SAME_ROW)});
    // The selected cell.
    wxSizer* cell = m_form.Build(
        this, {{.id = IDC_TITLE, .kind = FK_EDIT, .label = "Cell title:", .group = " ", .flags = FF_UPPERCASE, .width = 190},
               {.id = IDC_SPAN, .kind = FK_CHOICE, .label = "Row span:", .group = " ", .flags = FF_FIXED, .width = 70},
               {.id = IDC_CELL_CATEGORIES, .kind = FK_LIST, .label = "Resource categories:", .group = " ",
                .flags = FF_LABEL_ABOVE | FF_GROW, .width = 190, .height = 150}});
    // The arrows follow the layout: the cell's list stands on the left and the unassigned one on
    // the right, so "<<" assigns to the cell and ">>" takes away from it.
    wxSizer* moves = m_form.Build(this, {button(IDC_ASSIGN, "<<"), button(IDC_UNASSIGN, ">>")});
    wxSizer* unassigned = m_form.Build(this, {{.id = IDC_UNASSIGNED, .kind = FK_LIST, .label = "Unassigned categories:",
                                               .flags = FF_LABEL_ABOVE | FF_GROW, .width = 190, .height = 150}});
    auto* content = new wxBoxSizer(wxHORIZONTAL);
    const int gap = FromDIP(int(DLG_MARGIN));
    content->Add(grid, 1, wxEXPAND | wxRIGHT, gap);
    content->Add(cell, 0, wxEXPAND);
    content->Add(moves, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, gap);
    content->Add(unassigned, 0, wxEXPAND | wxTOP, FromDIP(int(DLG_MARGIN)));
    SetContent(content, {{wxID_OK}, {wxID_CANCEL}});

    // The column count comes from the grid and not from its list. That list has no entry chosen
    // for a size it does not offer, and its index -1 would turn into MinOffered - 1. The columns'
    // handler does the same with the rows.
    GetChoice(IDC_ROWS)->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        m_dlg.SetSize(GetChoice(IDC_ROWS)->GetSelection() + CBreakdownDlg::MinOffered, m_dlg.GetGrid().GetColumns());
        ShowAll();
    });
    GetChoice(IDC_COLUMNS)->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        m_dlg.SetSize(m_dlg.GetGrid().GetRows(), GetChoice(IDC_COLUMNS)->GetSelection() + CBreakdownDlg::MinOffered);
        ShowAll();
    });
    // Entry 0 is a span of 1. ShowCell is not used here because it would rebuild this very list
    // and move the focus to the title.
    GetChoice(IDC_SPAN)->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        m_dlg.SetSpan(GetChoice(IDC_SPAN)->GetSelection() + 1);
        ShowLists();
        GetPreview()->Refresh();
    });
    // Typing goes straight into the headless dialog, so the title is already there when OK comes.
    // m_showing keeps text that the window itself puts in from being taken for an edit.
    GetTitleEdit()->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        if (!m_showing)
            m_dlg.SetTitle(FromWx(GetTitleEdit()->GetValue()));
        e.Skip();
    });
    ShowAll();
    OnInitDialog();
}

wxChoice* CBreakdownWnd::GetChoice(int id) const { return m_form.Find<wxChoice>(id); }
wxTextCtrl* CBreakdownWnd::GetTitleEdit() const { return m_form.Find<wxTextCtrl>(IDC_TITLE); }
wxListBox* CBreakdownWnd::GetList(int id) const { return m_form.Find<wxListBox>(id); }

wxStaticBox* CBreakdownWnd::GetCellBox() const
{
    // The box is reached through the title's parent, which is a static box when the form places
    // the group's controls inside one. With another parent the cast gives null, and ShowCell then
    // leaves the caption out.
    wxWindow* title = GetTitleEdit();
    return title ? dynamic_cast<wxStaticBox*>(title->GetParent()) : nullptr;
}

void CBreakdownWnd::Press(int id)
{
    switch (id) {
    case IDC_DEFAULT:
        m_dlg.SetDefault();
        ShowAll();
        break;
    case IDC_OPEN:
        // When Open answers false the controls stay as they are.
        if (m_dlg.Open())
            ShowAll();
        break;
    case IDC_SAVE_AS:
        m_dlg.SaveAs();
        break;
    case IDC_ASSIGN:
    case IDC_UNASSIGN: {
        // A category is taken from the list opposite to its target: assigning reads the unassigned
        // list, unassigning the cell's own. Without a selection there nothing happens.
        const bool assign = id == IDC_ASSIGN;
        const int category = SelectedCategory(GetList(assign ? IDC_UNASSIGNED : IDC_CELL_CATEGORIES));
        if (category < 0)
            break;
        if (assign)
            m_dlg.AssignCategory(category);
        else
            m_dlg.UnassignCategory(category);
        // Refreshes lists, title and preview one by one. ShowCell would also clear the selection
        // in the cell's list and take the focus, so a second press of ">>" would find nothing
        // selected.
        ShowLists();
        m_showing = true;
        GetTitleEdit()->ChangeValue(ToWx(m_dlg.GetTitle()));
        m_showing = false;
        GetPreview()->Refresh();
        break;
    }
    default:
        break;
    }
}

void CBreakdownWnd::ClickPreview(int x, int y)
{
    // The cast relies on the form's make function, which creates the IDC_PREVIEW control as a
    // CGridPreview.
    auto* preview = static_cast<CGridPreview*>(GetPreview());
    // Paint lays the cells out in this same area; with any other size a click near a border could
    // hit the neighbour of the cell drawn there.
    const wxSize area = preview->Area();
    int row = 0, column = 0;
    // A point outside the cells keeps the current selection.
    if (!m_dlg.CellAt(x, y, area.x, area.y, row, column))
        return;
    m_dlg.SelectCell(row, column);
    ShowCell();
    preview->Refresh();
}

void CBreakdownWnd::FillSizes()
{
    // A file's grid can have a size the lists do not offer: then neither entry is chosen.
    auto select = [](wxChoice* choice, int value) {
        // The size MinOffered gives entry 0; MinOffered - 1 gives -1 and so no entry. SetSelection
        // sends no choice event, so the size handlers do not run from here.
        const int index = value - CBreakdownDlg::MinOffered;
        choice->SetSelection(index >= 0 && index < int(choice->GetCount()) ? index : wxNOT_FOUND);
    };
    select(GetChoice(IDC_ROWS), m_dlg.GetGrid().GetRows());
    select(GetChoice(IDC_COLUMNS), m_dlg.GetGrid().GetColumns());
}

void CBreakdownWnd::ShowAll()
{
    // ShowCell refreshes the category lists as well, so only the sizes and the preview are added
    // here.
    FillSizes();
    ShowCell();
    GetPreview()->Refresh();
}

void CBreakdownWnd::ShowCell()
{
    m_showing = true;
    if (wxStaticBox* box = GetCellBox())
        box->SetLabel(ToWx(m_dlg.GetCellCaption()));
    const bool hasCell = m_dlg.HasCell();
    GetTitleEdit()->ChangeValue(ToWx(m_dlg.GetTitle()));
    wxChoice* span = GetChoice(IDC_SPAN);
    // Rebuilt for each cell because the largest possible span depends on the selected one. Entry n
    // - 1 stands for span n.
    span->Clear();
    for (int n = 1; n <= m_dlg.GetMaxSpan(); n++)
        span->Append(wxString::Format("%d", n));
    if (hasCell)
        span->SetSelection(m_dlg.GetSpan() - 1);
    // Without a cell there is nothing to edit or move. The unassigned list stays enabled, but both
    // move buttons are off.
    for (int id : {IDC_TITLE, IDC_SPAN, IDC_CELL_CATEGORIES, IDC_ASSIGN, IDC_UNASSIGN})
        m_form.FindControl(id)->Enable(hasCell);
    // Has to come before ShowLists: FillCategoryList keeps the selected position, which would
    // otherwise carry over from the previous cell to an unrelated category of this one.
    GetList(IDC_CELL_CATEGORIES)->SetSelection(wxNOT_FOUND);
    m_showing = false;
    ShowLists();
    GetTitleEdit()->SetFocus();
}

void CBreakdownWnd::ShowLists()
{
    FillCategoryList(GetList(IDC_CELL_CATEGORIES), m_dlg.GetCellCategories());
    FillCategoryList(GetList(IDC_UNASSIGNED), m_dlg.GetUnassignedCategories());
}

// OnOK runs only after the base class has accepted the controls. A false from either one keeps the
// dialog open.
bool CBreakdownWnd::TransferDataFromWindow() { return CMyDialog::TransferDataFromWindow() && m_dlg.OnOK(); }

// ---- Breakdown Style

CBreakdownStyleWnd::CBreakdownStyleWnd(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc)
    : CMyDialog(parent, IDD, "Breakdown Style", app), m_doc(doc)
{
    // The row names only the first radio button's id; the second is looked up below as IDC_LIST,
    // which is IDC_GRID + 1. Choices and values pair up by position.
    BuildForm({{.id = IDC_GRID,
                .kind = FK_RADIO,
                .bind = FormBind(m_dlg.style),
                .choices = {"Grid", "List"},
                .values = {CBreakdownStyleDlg::StyleGrid, CBreakdownStyleDlg::StyleList}},
               {.id = IDC_CUSTOMIZE, .kind = FK_BUTTON, .label = "&Customize...", .action = [this] { OnCustomize(); }}},
              {{wxID_OK}, {wxID_CANCEL}});
    SetMinSize(FromDIP(wxSize(280, -1)));
    Fit();
    // Both buttons are bound because the event comes from the button that becomes chosen, not from
    // the one that loses the choice.
    for (int id : {IDC_GRID, IDC_LIST})
        m_form.FindControl(id)->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& e) {
            EnableCustomize();
            e.Skip();
        });
    EnableCustomize();
    OnInitDialog();
}

void CBreakdownStyleWnd::EnableCustomize()
{
    // Asks the radio button itself, so the answer fits the choice on screen before any transfer
    // into m_dlg.
    auto* grid = m_form.Find<wxRadioButton>(IDC_GRID);
    m_form.FindControl(IDC_CUSTOMIZE)->Enable(grid && grid->GetValue());
}

void CBreakdownStyleWnd::OnCustomize()
{
    if (!RunBreakdownGridEditor(this, m_doc))
        return;
    // Takes the steps of a normal OK, since EndModal alone would close the dialog without passing
    // on the style. If either step refuses, this dialog stays open although the editor has already
    // ended with OK.
    if (Validate() && TransferDataFromWindow())
        EndModal(wxID_OK);
}

bool CBreakdownStyleWnd::TransferDataFromWindow()
{
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    // Comes after the base transfer, which brings the chosen radio button into m_dlg.
    m_dlg.OnOK();
    return true;
}

bool RunBreakdownGridEditor(wxWindow* parent, CTaviDoc& doc)
{
    // Without the application object no dialog can be built, and the caller gets the same false as
    // for Cancel.
    CTaviApp* app = GetTaviApp();
    if (!app)
        return false;
    CBreakdownWnd dlg(parent, *app, doc);
    return dlg.ShowModal() == wxID_OK;
}

bool RunBreakdownStyleDialog(wxWindow* parent, CTaviDoc& doc)
{
    CTaviApp* app = GetTaviApp();
    if (!app)
        return false;
    CBreakdownStyleWnd dlg(parent, *app, doc);
    return dlg.ShowModal() == wxID_OK;
}
