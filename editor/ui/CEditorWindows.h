// The windows of the small editor dialogs, each bound to its headless model: the
// "Edit Locked Paragraph" dialog (template 504), the "Paste Text" dialog (template 211)
// and the paragraph type box of the toolbar.
#pragma once

#include "app/ui/CMyDialog.h"
#include "editor/CClipboardDlg.h"
#include "editor/CEditLockedParaDlg.h"
#include "editor/CTypeComboBox.h"

#include <wx/choice.h>

class CTaviDoc;
class wxCheckBox;
class wxListBox;
class wxTextCtrl;

class CEditLockedParaWindow : public CMyDialog {
public:
    CEditLockedParaWindow(wxWindow* parent, CEditLockedParaDlg& model, CWinAppEx& app);
    wxTextCtrl* GetTextCtrl() { return m_text; }
    wxChoice* GetTypeList() { return m_types; }

private:
    CEditLockedParaDlg& m_model;
    wxTextCtrl* m_text = nullptr;
    wxChoice* m_types = nullptr;
};

class CClipboardWindow : public CMyDialog {
public:
    // The model holds the clipboard's lines already.
    CClipboardWindow(wxWindow* parent, CClipboardDlg& model, CWinAppEx& app);
    bool IsPreserveBreaks() const;
    wxListBox* GetLineList() { return m_lines; }
    wxChoice* GetTypeCombo() { return m_type; }
    wxCheckBox* GetPreserveBreaks() { return m_preserve; }

private:
    std::vector<int> GetSelectedLines() const;
    // The combo shows the selected lines' common type.
    void FollowSelection();
    CClipboardDlg& m_model;
    wxListBox* m_lines = nullptr;
    wxChoice* m_type = nullptr;
    wxCheckBox* m_preserve = nullptr;
};

// The type box: shows the current paragraph's type; choosing one converts the paragraph.
class CTypeComboWindow : public wxChoice {
public:
    // activeDocument: the document of the frame's active view; activateView: gives the
    // focus back to it after a choice.
    CTypeComboWindow(wxWindow* parent, std::function<CTaviDoc*()> activeDocument, std::function<void()> activateView);
    // The box follows the current paragraph (nothing and disabled for a selection over
    // paragraphs or a view without the focus).
    void Update(CTaviDoc* doc, bool enable, bool multiParagraphSelection);
    CTypeComboBox& GetModel() { return m_model; }

private:
    // The control shows the model's entry and state.
    void ShowModel();
    CTypeComboBox m_model;
    std::function<CTaviDoc*()> m_activeDocument;
    std::function<void()> m_activateView;
};
