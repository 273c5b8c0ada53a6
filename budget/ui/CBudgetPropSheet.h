// CBudgetPropSheet: the budget window, a modeless sheet of five pages over the main frame
// (F12 opens and closes it). It shows the budget of one production unit and keeps that
// budget active only while the window is: activating the window rebuilds what the budget
// takes from the schedule and the breakdown. The document's budget hints (180 and above)
// come here and go to the page showing. The page shown last is kept in "bpg" of
// "dialogpos", the window's place in "bpgx"/"bpgy".
//
// CBudgetPage: the frame every page shares: the unit picker, Undo and Redo buttons whose
// tips name the groups, the help button and (entry and accounts pages) Print/Preview.
#pragma once

#include "app/ui/CPropertySheet.h"
#include "document/DocWindows.h"

class CAcctStatic;
#include <functional>

class CBudget;
class CBudgetAcct;
class CBudgetTreeCtrl;
class CMyIconButton;
class CTaviDoc;
class CUnit;
class wxBoxSizer;
class wxChoice;

class CBudgetPropSheet;

class CBudgetPage : public CPropertyPage {
public:
    CBudgetPage(const CString& caption, int helpTopic, CTaviDoc& doc) : CPropertyPage(caption, helpTopic), m_doc(doc) {}

    // Rereads everything the page shows from the budget.
    virtual void RefreshPage() = 0;
    // Before the window deactivates: account-row displays repaint.
    virtual void OnWindowDeactivated() {}
    // Shows the account (a budget group replayed, the window opened on it).
    virtual void SelectAccount(CBudgetAcct* account) {}
    void UpdateUndoRedoButtons();

    bool OnSetActive() override;

    // The pictures of the pages' own icon buttons (their commands are the pages').
    enum ICON { ICON_VIEW_ACCOUNTS = 4101, ICON_ADD, ICON_EDIT, ICON_DELETE, ICON_MOVE_UP, ICON_MOVE_DOWN };

protected:
    CBudgetPropSheet& Sheet() const;
    CBudget* Budget() const;
    CTaviDoc& m_doc;
    // The strip over the page: "Unit:" and its picker, then the icon buttons the page asks
    // for (icon ids with their tips: ID_FILE_PRINT_PREVIEW previews the budget, any other
    // goes to OnStripButton; ID_EDIT_UNDO places Undo and Redo there), Undo and Redo at the
    // end unless placed or `undo` is false, and Help.
    wxBoxSizer* MakeStrip(const std::vector<std::pair<int, CString>>& buttons, bool undo = true);
    virtual void OnStripButton(int icon) {}
    // The strip's button of an icon; null when none.
    CMyIconButton* GetStripButton(int icon) const;
    void FillUnitPicker();
    // The frame of the pages that show the account tree: the strip (as MakeStrip), the
    // tree at the left (m_tree), a column beside it that the page fills (answered), a band
    // below both (m_below, empty unless the page fills it), the account row along the
    // bottom (m_row). The page's sizer is set.
    wxBoxSizer* MakeTreeFrame(const std::vector<std::pair<int, CString>>& buttons, int treeId, int rowId);
    CBudgetTreeCtrl* m_tree = nullptr;
    CAcctStatic* m_row = nullptr;
    wxBoxSizer* m_below = nullptr;
    // The window's "Print/Preview Budget": the unit's budget report.
    void PreviewBudget();
    // The budget files' dialogs, proposing the file remembered: the path chosen to open
    // (empty when cancelled); a save through `save`, a failure shown with its message.
    // The name chosen is remembered.
    static CString AskOpenFile(const char* title, const char* filter, const CString& remembered);
    static void SaveFile(const char* title, const char* filter, CString& remembered,
                         const std::function<void(const CString&)>& save);

private:
    wxChoice* m_units = nullptr;
    std::vector<std::pair<int, CMyIconButton*>> m_stripButtons;
    CMyIconButton* m_undo = nullptr;
    CMyIconButton* m_redo = nullptr;
};

class CBudgetPropSheet : public CPropertySheet, public IBudgetWindow {
public:
    enum PAGE { PAGE_ENTRIES = 0, PAGE_ACCOUNTS = 1, PAGE_RESOURCES = 2, PAGE_TOKENS = 3, PAGE_FRINGES = 4 };
    CBudgetPropSheet(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc);
    ~CBudgetPropSheet() override;

    CTaviDoc& GetDocument() const { return m_doc; }
    CWinAppEx& GetApp() const { return m_app; }
    CBudget* GetBudget() const { return m_budget; }
    CUnit* GetBudgetUnit() const;
    // Shows another budget: the old one is deactivated, the new one activated, the current
    // account cleared, the title and the page showing renewed. False when it is shown already.
    bool SetBudget(CBudget* budget);
    CBudgetPage* GetBudgetPage(int index) const { return static_cast<CBudgetPage*>(GetPage(index)); }
    void UpdateUndoRedoButtons();

    // IBudgetWindow
    void DestroyDocWindow() override;
    void OnBudgetHint(int code, void* object) override;
    int GetActivePage() const override { return GetActiveIndex(); }
    void RefreshUndoButtons() override { UpdateUndoRedoButtons(); }
    void ShowUndoPlace(int page, void* account) override;

private:
    void OnActivate(wxActivateEvent& event);
    // The window became active: the budget checked and activated, the page refreshed.
    void Activated();
    void UpdateTitle();

    CTaviDoc& m_doc;
    CBudget* m_budget = nullptr;
    bool m_tabsDressed = false;
};
