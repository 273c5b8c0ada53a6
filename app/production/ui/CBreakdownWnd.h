// The windows of the breakdown sheet's grid: "Customize Breakdown Cells" (CBreakdownWnd,
// on the headless CBreakdownDlg: the grid's size, a preview to pick a cell in, the cell's
// title, span and categories, ".bdn" files) and "Breakdown Style" (CBreakdownStyleWnd:
// grid or list pages, and the grid's editor for grid pages).
#pragma once

#include "app/production/CBreakdownDlg.h"
#include "app/ui/CMyDialog.h"

class CTaviDoc;
class wxChoice;
class wxListBox;
class wxStaticBox;
class wxTextCtrl;

class CBreakdownWnd : public CMyDialog {
public:
    enum : int {
        IDD = 338,
        IDC_ROWS = 1001,
        IDC_COLUMNS = 1002,
        IDC_PREVIEW = 1003,
        IDC_DEFAULT = 1004,
        IDC_OPEN = 1005,
        IDC_SAVE_AS = 1006,
        IDC_TITLE = 1007,
        IDC_SPAN = 1008,
        IDC_CELL_CATEGORIES = 1009,
        IDC_ASSIGN = 1010,
        IDC_UNASSIGN = 1011,
        IDC_UNASSIGNED = 1012,
    };
    CBreakdownWnd(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc);

    CBreakdownDlg& GetDlg() { return m_dlg; }
    wxWindow* GetPreview() const { return m_form.FindControl(IDC_PREVIEW); }
    wxChoice* GetChoice(int id) const;
    wxTextCtrl* GetTitleEdit() const;
    wxListBox* GetList(int id) const;
    wxStaticBox* GetCellBox() const;

    // The button's action, as a click runs it.
    void Press(int id);
    // Selects the cell under a point of the preview (its client pixels).
    void ClickPreview(int x, int y);
    // Every control again from the headless dialog.
    void ShowAll();

    bool TransferDataFromWindow() override;

private:
    void ShowCell();
    void ShowLists();
    void FillSizes();

    CBreakdownDlg m_dlg;
    bool m_showing = false;
};

class CBreakdownStyleWnd : public CMyDialog {
public:
    enum : int { IDD = 339, IDC_GRID = 1001, IDC_LIST = 1002, IDC_CUSTOMIZE = 1003 };
    CBreakdownStyleWnd(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc);

    CBreakdownStyleDlg& GetDlg() { return m_dlg; }
    // "&Customize...": the grid's editor; its OK ends this dialog with OK too.
    void OnCustomize();

    bool TransferDataFromWindow() override;

private:
    void EnableCustomize();

    CTaviDoc& m_doc;
    CBreakdownStyleDlg m_dlg;
};

// The editor over the parent, modally; answers whether it ended with OK. The style dialog
// likewise (true when it stored a style).
bool RunBreakdownGridEditor(wxWindow* parent, CTaviDoc& doc);
bool RunBreakdownStyleDialog(wxWindow* parent, CTaviDoc& doc);
