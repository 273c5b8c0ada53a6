// The budget window's list pages: "Fringes" (the budget's fringes, each switched on or off
// by its check box, one undo step each), "Tokens" (the named values formulas use, with
// their values or "ERR") and "Resource Accts" (the accounts drawn from the breakdown).
#pragma once

#include "budget/ui/CBudgetPropSheet.h"

class wxListView;

class CBudgetListPage : public CBudgetPage {
public:
    CBudgetListPage(const CString& caption, int helpTopic, CTaviDoc& doc) : CBudgetPage(caption, helpTopic, doc) {}
    void OnCreatePage() override;
    void OnDocumentHint(LPARAM hint, void* object) override { RefreshPage(); }
    wxListView* GetList() const { return m_list; }

protected:
    // Columns: heading, share of the width in percent, right-aligned.
    struct COLUMN {
        const char* heading;
        int share;
        bool right;
    };
    virtual std::vector<COLUMN> Columns() const = 0;
    virtual long ListStyle() const { return 0; }
    virtual bool HasUndo() const { return true; }
    wxListView* m_list = nullptr;
};

class CBudgetFringePage : public CBudgetListPage {
public:
    explicit CBudgetFringePage(CTaviDoc& doc);
    void OnCreatePage() override;
    void RefreshPage() override;

protected:
    std::vector<COLUMN> Columns() const override;

private:
    bool m_filling = false;
};

class CBudgetTokensPage : public CBudgetListPage {
public:
    explicit CBudgetTokensPage(CTaviDoc& doc);
    void RefreshPage() override;

protected:
    std::vector<COLUMN> Columns() const override;
};

class CBudgetResourcePage : public CBudgetListPage {
public:
    explicit CBudgetResourcePage(CTaviDoc& doc);
    void RefreshPage() override;

protected:
    std::vector<COLUMN> Columns() const override;
    bool HasUndo() const override { return false; }
};
