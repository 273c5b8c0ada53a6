// CPresetDlg: "View Presets", where the user names and arranges the five custom presets
// (5 to 9): the explorer's tab and whether it is split with which lower tab, the primary
// tab and how the primary column is split with which lower tab. The dialog works on a
// copy of the frame's ten presets; the caller copies them back after OK.
#pragma once

#include "app/ui/CMainFrame.h"
#include "app/ui/CMyDialog.h"

#include <wx/bitmap.h>

#include <map>
#include <utility>

class wxBitmapComboBox;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxTextCtrl;

class CPresetDlg : public CMyDialog {
public:
    CPresetDlg(wxWindow* parent, CWinAppEx& app);
    // Builds the controls from m_presets (called by ShowModal; tests call it to drive the
    // dialog without a modal loop).
    void InitDialog();
    int ShowModal() override;
    bool TransferDataFromWindow() override;

    CMainFrame::PRESET m_presets[10];
    int m_current = -1;

    // ---- what the controls do (the tests drive these)
    void OnPresetChanged();
    void OnNameChanged();
    void OnSplitRadio(int mode);
    void UpdateEnabledStates();
    void ReadControls(CMainFrame::PRESET& preset) const;

    wxTextCtrl* GetNameEdit() const { return m_name; }
    wxChoice* GetPresetCombo() const { return m_combo; }
    wxBitmapComboBox* GetList(int id) const;
    wxRadioButton* GetRadio(int mode) const { return m_radios[mode]; }
    wxCheckBox* GetExplorerSplit() const { return m_split; }

private:
    void FillPresetCombo();
    void ShowPreset();
    void FillSecondary(int splitMode);
    // Enables or disables a picture list; a disabled one hides its selection's picture.
    void EnableList(wxBitmapComboBox* list, bool enable);
    wxCheckBox* m_split = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxChoice* m_combo = nullptr;
    wxBitmapComboBox* m_explorer = nullptr;
    wxBitmapComboBox* m_otherExplorer = nullptr;
    wxBitmapComboBox* m_primary = nullptr;
    wxBitmapComboBox* m_secondary = nullptr;
    wxRadioButton* m_radios[4] = {};
    int m_lowerKind = -1;
    bool m_built = false;
    bool m_filling = false;
    // The picture each disabled list took off its selection: the item and the picture.
    std::map<wxBitmapComboBox*, std::pair<int, wxBitmap>> m_hiddenImages;
};
