// The pages of the options dialog (COptDialog). Each binds its controls to the settings
// object, the word lists or the screen fonts being edited; the rules that are more than a
// binding are headless (app/OptionPageRules.h, app/ScreenFontEdit.h).
#pragma once

#include "app/OptionPageRules.h"
#include "app/ui/CPropertyPage.h"

#include <memory>
#include <vector>

class CMyCheckListBox;
class COptDialog;
class CTaviDoc;
class CScreenFontEdit;
class wxCheckBox;
class wxSizer;
class wxSizerItem;

// A page of the options dialog, named and helped by its page number.
class COptPage : public CPropertyPage {
public:
    explicit COptPage(int number);
    int GetNumber() const { return m_number; }
    COptDialog* GetOptions() const;
    CTaviDoc* GetDoc() const;

protected:
    // A Default button: the settings' defaults shown in their boxes; the settings take
    // them with the page, as they take what the user types.
    template <class T>
    void ShowDefaults(const std::vector<DEFAULTED_SETTING<T>>& settings)
    {
        std::vector<T> kept;
        for (const DEFAULTED_SETTING<T>& d : settings)
            kept.push_back(g_Settings.*d.field);
        RestoreDefaults(g_Settings, settings);
        for (const DEFAULTED_SETTING<T>& d : settings)
            if (const FORM_ROW* row = GetForm().FindRow(d.id); row && row->bind)
                GetForm().SetControlValue(d.id, row->bind->Read());
        for (size_t i = 0; i < settings.size(); i++)
            g_Settings.*settings[i].field = kept[i];
    }

private:
    int m_number;
};

// "Reports" and "Screen Fonts": a line that points to the pages below them.
class COptTopicPage : public COptPage {
public:
    COptTopicPage(int number, const char* text) : COptPage(number), m_text(text) {}
    void OnCreatePage() override;

private:
    const char* m_text;
};

// ---- the script, files and general behaviour (COptScriptPages.cpp)

class COptEditViewDlg : public COptPage {
public:
    COptEditViewDlg();
    void OnCreatePage() override;
    bool TransferDataToWindow() override;
};

class COptParagraphsDlg : public COptPage {
public:
    COptParagraphsDlg();
    void OnCreatePage() override;
    bool TransferDataToWindow() override;
    bool OnKillActive() override;
    // The drop-down's position (0 to 8) and its paragraph type.
    int GetChoice() const { return *m_choice; }
    int GetType() const;
    // Another position: the values shown are taken first (false, with the drop-down
    // left as it was, when one is refused), then the new type's are shown.
    bool SelectChoice(int choice);
    // The focus left a margin box: the two percentages may not add up to more than 70.
    void CheckMarginTotal(int id);
    void RestoreDefaults();

private:
    // Shared with the rows' bindings, which may outlive the page.
    std::shared_ptr<int> m_choice = std::make_shared<int>(0);
};

class COptAutoConvertDlg : public COptPage {
public:
    COptAutoConvertDlg();
    void OnCreatePage() override;
    int GetList() const;
    void ShowList(int list);
    // The buttons (the tests press them through these as well).
    void OnAdd();
    void OnRemove();
    void OnDefaults();
    void UpdateButtons();

private:
    // The word list taken from the list box, empty strings left out.
    void TakeList();
};

class COptFilesDlg : public COptPage {
public:
    COptFilesDlg();
    void OnCreatePage() override;
    // "...": the folder browser for the folder edit `edit`.
    void BrowseFolder(int edit, const char* title);
};

class COptTimingDlg : public COptPage {
public:
    COptTimingDlg();
    void OnCreatePage() override;
};

class COptExplorerViewsDlg : public COptPage {
public:
    COptExplorerViewsDlg();
    void OnCreatePage() override;
};

class COptGeneralDlg : public COptPage {
public:
    COptGeneralDlg();
    void OnCreatePage() override;
    bool TransferDataToWindow() override;
    // One of the eight scene-header list buttons.
    void EditHeaderList(int buttonId);
    // The list's edit was confirmed: the checks and notes that follow it.
    void OnHeaderListChanged(int list);
    void OnTopTabsClicked();

private:
    bool m_intExtNoted = false;
    int m_fancyShown = 0; // "Themed tabs" as it showed before "Tabs on top" was cleared
};

// ---- reports (COptReportPages.cpp)

class COptShootingScheduleDlg : public COptPage {
public:
    COptShootingScheduleDlg();
    void OnCreatePage() override;
};
class COptOnelineScheduleDlg : public COptPage {
public:
    COptOnelineScheduleDlg();
    void OnCreatePage() override;
};

// A list of the resource categories first..last with check boxes, bound to one
// "show this category" setting per category; empty without a document.
class COptCategoryList;

// A page with a check list of categories, whose checks it moves with its other values.
class COptCategoryPage : public COptPage {
public:
    using COptPage::COptPage;
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    CMyCheckListBox* GetCategories() const;

protected:
    COptCategoryList* m_categories = nullptr;
};

class COptStripsDlg : public COptCategoryPage {
public:
    COptStripsDlg();
    void OnCreatePage() override;
};

class COptBreakdownSheetDlg : public COptPage {
public:
    COptBreakdownSheetDlg();
    void OnCreatePage() override;
    bool TransferDataToWindow() override;
    void OnStyleClicked(int style);
};

class COptCallSheetDlg : public COptCategoryPage {
public:
    COptCallSheetDlg();
    void OnCreatePage() override;
};

class COptDoodDlg : public COptPage {
public:
    COptDoodDlg();
    void OnCreatePage() override;
};

class COptResListDlg : public COptPage {
public:
    COptResListDlg();
    void OnCreatePage() override;
};
class COptResBreakdownDlg : public COptPage {
public:
    COptResBreakdownDlg();
    void OnCreatePage() override;
};
class COptResContinuityDlg : public COptPage {
public:
    COptResContinuityDlg();
    void OnCreatePage() override;
};
class COptCardsDlg : public COptPage {
public:
    COptCardsDlg();
    void OnCreatePage() override;
};

class COptBudgetDlg : public COptPage {
public:
    COptBudgetDlg();
    void OnCreatePage() override;
    // "...": the special-character picker for the currency symbol.
    void PickCurrencySymbol();
};

// ---- screen fonts (COptFontPages.cpp)

// One of the eight font pages: the face and size of its font area, a sample, Default and
// Apply. All eight edit the dialog's one CScreenFontEdit. The face list, the size list and
// the sample are made once for the eight and move to the font page in sight (the page
// that lent them keeps their places empty): eight of each would be most of the
// dialog's controls.
class COptFontSelectorDlg : public COptPage {
public:
    COptFontSelectorDlg(int number, int area);
    void OnCreatePage() override;
    bool OnSetActive() override;
    bool TransferDataToWindow() override;
    bool Validate() override;
    bool TransferDataFromWindow() override;
    int GetArea() const { return m_area; }
    // Whether the shared lists and sample are on this page.
    bool HoldsSharedControls() const { return m_holds; }
    // The sample shows the face and size being edited.
    void UpdateSample();
    void OnDefault();
    void OnApplyFonts();

private:
    CScreenFontEdit& Fonts() const;
    void ShowChoices();
    // The made font page the shared controls are on, if another.
    COptFontSelectorDlg* Holder() const;
    // Takes the shared controls back into their places on this page, with this page's
    // choices in the lists.
    void TakeBack();
    void ShowOwnChoices();
    int m_area;
    bool m_holds = false;
    struct PLACE {
        wxWindow* owner = nullptr;
        wxSizer* sizer = nullptr;
        wxSizerItem* item = nullptr;
    };
    PLACE m_places[3]; // where the shared controls stand on this page, once lent
};
