// The budget window's list pages: "Fringes" (the budget's fringes, each switched on or off
// by its check box, added, edited, deleted, moved, saved and loaded), "Tokens" (the named
// values formulas use, with their values or "ERR", edited the same way) and "Resource
// Accts" (the accounts drawn from the breakdown, by category and subtype; a row picked
// becomes the current account). Every change is one document command, one undo step.
#pragma once

#include "budget/ui/CBudgetPropSheet.h"

class CExpToken;
class wxChoice;
class wxListEvent;
class wxListView;
struct FRINGE;

class CBudgetListPage : public CBudgetPage {
public:
    enum { IDC_LIST = 1301 };
    CBudgetListPage(const CString& caption, int helpTopic, CTaviDoc& doc) : CBudgetPage(caption, helpTopic, doc) {}
    void OnCreatePage() override;
    void OnDocumentHint(LPARAM hint, void* object) override { RefreshPage(); }
    wxListView* GetList() const { return m_list; }

protected:
    // Columns: heading, width (a divisor of the list's width less the scroll bar; 0 takes
    // what is left; a negative value a fixed width in pixels), right-aligned.
    struct COLUMN {
        const char* heading;
        int divisor;
        bool right;
    };
    virtual std::vector<COLUMN> Columns() const = 0;
    virtual std::vector<std::pair<int, CString>> StripButtons() const { return {}; }
    virtual bool HasUndo() const { return true; }
    // Over the list (the resource page's category and subtype) and under it (a note).
    virtual wxSizer* MakeSelectors() { return nullptr; }
    virtual CString Note() const { return CString(); }
    // The strip's buttons, the list's Insert and Delete keys and a double click act on the
    // list's items through these.
    void OnStripButton(int icon) override;
    virtual void AddItem() {}
    virtual void EditItem() {}
    virtual void DeleteItem() {}
    virtual void MoveItem(bool up) {}
    virtual void ViewAccounts() {}
    virtual void SaveList() {}
    virtual void LoadList() {}
    virtual void OnSelectionChanged() { FillButtons(); }
    long GetSelectedRow() const;
    void* GetSelectedData() const;
    void SelectRowOf(const void* object);
    // Buttons that act on a selected row are enabled only with one; Undo and Redo renewed.
    void FillButtons();

    wxListView* m_list = nullptr;
    bool m_filling = false;
};

class CBudgetFringePage : public CBudgetListPage {
public:
    explicit CBudgetFringePage(CTaviDoc& doc);
    void OnCreatePage() override;
    void RefreshPage() override;
    void OnDocumentHint(LPARAM hint, void* object) override;
    FRINGE* GetSelectedFringe() const { return static_cast<FRINGE*>(GetSelectedData()); }

protected:
    std::vector<COLUMN> Columns() const override;
    std::vector<std::pair<int, CString>> StripButtons() const override;
    // "Add Fringe" (also Insert), "Edit Fringe" (a double click), "Delete Fringe" (Delete).
    void AddItem() override;
    void EditItem() override;
    void DeleteItem() override;
    void MoveItem(bool up) override;
    void ViewAccounts() override;
    void SaveList() override;
    void LoadList() override;

private:
    CString m_file;
};

class CBudgetTokensPage : public CBudgetListPage {
public:
    explicit CBudgetTokensPage(CTaviDoc& doc);
    void RefreshPage() override;
    void OnDocumentHint(LPARAM hint, void* object) override;
    CExpToken* GetSelectedToken() const { return static_cast<CExpToken*>(GetSelectedData()); }

protected:
    std::vector<COLUMN> Columns() const override;
    std::vector<std::pair<int, CString>> StripButtons() const override;
    CString Note() const override { return "* Hardwired token (value drawn from schedule)"; }
    void AddItem() override;
    void EditItem() override;
    void DeleteItem() override;
    void MoveItem(bool up) override;
    void ViewAccounts() override;
    void SaveList() override;
    void LoadList() override;

private:
    // Refills the list, the tokens evaluated again first when asked.
    void Fill(bool reevaluate);
    CString m_file;
};

class CBudgetResourcePage : public CBudgetListPage {
public:
    enum { IDC_CATEGORY = 1311, IDC_SUBTYPE };
    explicit CBudgetResourcePage(CTaviDoc& doc);
    void RefreshPage() override;
    wxChoice* GetCategoryBox() const { return m_category; }
    wxChoice* GetSubtypeBox() const { return m_subtype; }

protected:
    std::vector<COLUMN> Columns() const override;
    bool HasUndo() const override { return false; }
    wxSizer* MakeSelectors() override;
    CString Note() const override { return "* Associated cost"; }
    void OnSelectionChanged() override;

private:
    void FillCategories();
    void FillSubtypes(int selection);
    void FillRows();
    int SelectedCategory() const;

    wxChoice* m_category = nullptr;
    wxChoice* m_subtype = nullptr;
    std::vector<int> m_categoryIndex;
    std::vector<CBudgetAcct*> m_accounts;
    int m_currentRow = -1;
};
