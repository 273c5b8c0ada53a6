// The windows of the spelling dialogs: the modeless "Spelling Error" dialog (template
// 394) that the document's spell-check run shows each misspelt word in, and the modal
// "Edit Custom Dictionary" dialog (template 173). Both bind their controls to the
// headless CSpellErrorDlg and CCustomDictionaryDlg, which decide everything.
#pragma once

#include "app/ui/CMyDialog.h"
#include "document/DocWindows.h"
#include "editor/CCustomDictionaryDlg.h"
#include "editor/CSpellErrorDlg.h"

class CSpellChecker;
class CTaviDoc;
class wxButton;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

class CSpellErrorWindow : public CMyDialog, public ISpellErrorDialog {
public:
    // Created hidden; the first ShowWord shows it.
    CSpellErrorWindow(wxWindow* parent, CTaviDoc& doc, CSpellChecker& spelling, CWinAppEx& app);
    ~CSpellErrorWindow() override;
    void ShowWord(const CString& word, IScriptView* view) override;
    void EnterRestartMode() override;
    void DestroyDocWindow() override;
    CSpellErrorDlg& GetModel() { return m_model; }
    wxTextCtrl* GetReplaceCtrl() { return m_replace; }
    wxListBox* GetSuggestionList() { return m_list; }

private:
    // Buttons, label and first button's text after a change of mode or word.
    void UpdateControls();
    void OnEditCustom();
    CTaviDoc& m_doc;
    CSpellChecker& m_spelling;
    CSpellErrorDlg m_model;
    wxStaticText* m_word = nullptr;
    wxTextCtrl* m_replace = nullptr;
    wxListBox* m_list = nullptr;
    wxButton* m_first = nullptr;
    wxButton* m_ignoreAll = nullptr;
    wxButton* m_replaceButton = nullptr;
    wxButton* m_add = nullptr;
    wxButton* m_editCustom = nullptr;
};

class CCustomDictionaryWindow : public CMyDialog {
public:
    CCustomDictionaryWindow(wxWindow* parent, CCustomDictionaryDlg& model, CWinAppEx& app);
    wxTextCtrl* GetEditCtrl() { return m_edit; }
    wxListBox* GetWordList() { return m_list; }

private:
    void FillList();
    void UpdateButtons();
    CCustomDictionaryDlg& m_model;
    wxTextCtrl* m_edit = nullptr;
    wxListBox* m_list = nullptr;
    wxButton* m_add = nullptr;
    wxButton* m_remove = nullptr;
};
