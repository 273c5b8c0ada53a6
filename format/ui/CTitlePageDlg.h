// CTitlePageDlg: the "Title Page Editor" (template 180): the title block and the four
// corners in rich text boxes (bold, underline and italic as the document codes them,
// each box's alignment), the title page's margins, and its bar: the effects and the
// alignment of the box that last had the focus, the copyright sign, the corner that shows
// the revision history in a revised draft, and the logo.
#pragma once

#include "app/ui/CMyDialog.h"
#include "format/CodedRichText.h"
#include "platform/ui/CCmdTarget.h"

class CDlgToolBar;
class CTitlePageModel;
class wxRichTextCtrl;

class CTitlePageDlg : public CMyDialog, public CCmdTarget {
public:
    enum {
        IDD = 180,
        IDC_TITLE = 1235,
        IDC_LEFT_HEADER = 1247,
        IDC_RIGHT_HEADER = 1251,
        IDC_LEFT_FOOTER = 1239,
        IDC_RIGHT_FOOTER = 1243,
        IDC_LEFT_MARGIN = 1044,
        IDC_RIGHT_MARGIN = 1045,
        IDC_TOP_MARGIN = 1046,
        IDC_BOTTOM_MARGIN = 1047,
        IDC_TITLE_DOWN = 1048,
        IDC_TOOLBAR = 1392,
    };
    // face: the script format's face, which the boxes and the special characters show.
    CTitlePageDlg(wxWindow* parent, CWinAppEx& app, CTitlePageModel& model, const CString& face);

    // The box of a block (TITLE_PAGE's index: 0 the title, 1..4 the corners).
    wxRichTextCtrl* GetEdit(int block) const { return m_edits[block]; }
    // The box that last had the focus (none at first, none once it shows the history).
    wxRichTextCtrl* GetCurrentEdit() const { return m_current; }
    CDlgToolBar* GetToolBar() const { return m_bar; }
    bool TransferDataFromWindow() override;

    // A box's characters and effects, and a box filled with them (the caret at the start).
    static RICH_TEXT ReadRich(wxRichTextCtrl& edit);
    static void ShowRich(wxRichTextCtrl& edit, const RICH_TEXT& rich);
    // A box's alignment (1 left, 2 right, 3 centred: of its first paragraph), and set
    // for the whole box.
    static int GetAlignment(wxRichTextCtrl& edit);
    static void SetAlignment(wxRichTextCtrl& edit, int alignment);

private:
    void BindCommands();
    // The history to another corner (5: none): the corner that had it gets its own text.
    void ApplyLocation(int location);
    void ShowBlock(int block);
    int BlockOf(const wxRichTextCtrl* edit) const;
    CTitlePageModel& m_model;
    CString m_face;
    wxRichTextCtrl* m_edits[5] = {};
    wxRichTextCtrl* m_current = nullptr;
    CDlgToolBar* m_bar = nullptr;
};

class CTaviDoc;
// The title page editor over the document's title page; on OK the document takes it.
// True when OK ended it.
bool EditTitlePage(wxWindow* parent, CTaviDoc& doc, CWinAppEx& app);
