// CSchemeDialog: "Color Scheme": the text and background lists of the scheme's
// elements, a colour picker for the selected one, a painted sample, and Restore
// defaults, Load scheme... and Save scheme.... Every change goes into the scheme at once
// and onChanged rebuilds the program palette, so the views show it while the dialog is
// open; the caller keeps a copy to restore on Cancel.
#pragma once

#include "app/ColorScheme.h"
#include "app/ui/CMyDialog.h"

#include <functional>

class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxListBox;
class wxWindow;

class CSchemeDialog : public CMyDialog {
public:
    enum { IDD = 143, IDC_PICKER = 7, IDC_DEFAULTS = 4, IDC_LOAD = 5, IDC_SAVE = 6, IDC_SAMPLE = 1289,
           IDC_BACKGROUNDS = 1022, IDC_TEXTS = 1015 };
    CSchemeDialog(wxWindow* parent, CWinAppEx& app, COLORREF (&scheme)[SCHEME_COLORS], std::function<void()> onChanged);

    // The element being edited (its scheme index).
    int GetSelectedElement() const;
    // The picker's choice, as the picker's notification delivers it.
    void PickColor(COLORREF color);
    void OnRestoreDefaults();
    void OnLoadScheme();
    void OnSaveScheme();
    wxListBox* GetTextList() const { return m_texts; }
    wxListBox* GetBackgroundList() const { return m_backgrounds; }
    wxWindow* GetSample() const { return m_sample; }

private:
    void Select(wxListBox* list, int item);
    void UpdatePicker();
    void PaintSample();
    void Changed();

    COLORREF (&m_scheme)[SCHEME_COLORS];
    std::function<void()> m_onChanged;
    wxListBox* m_texts = nullptr;
    wxListBox* m_backgrounds = nullptr;
    wxListBox* m_current = nullptr;
    wxColourPickerCtrl* m_picker = nullptr;
    wxWindow* m_sample = nullptr;
};
