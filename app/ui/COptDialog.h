// COptDialog: "Tavistrel Options", the program's one options dialog: the tree of its 28
// pages on the left (app/OptionsDialog.h), the page chosen on the right. Pages are made
// the first time they show and checked before they are left. OK and Cancel run the
// session's sequences (COptionsSession): OK stores the settings, the word lists and the
// fonts and tells the document, Cancel reads everything back.
#pragma once

#include "app/OptionsDialog.h"
#include "app/ui/CPropertySheet.h"

#include <functional>
#include <memory>

class CTaviApp;
class CTaviDoc;

class COptDialog : public CPropertySheet {
public:
    // requestedPage: the page to open on (-1: the one shown last, "InitialOpt").
    COptDialog(wxWindow* parent, CTaviApp& app, CTaviDoc* doc, int requestedPage = -1);
    ~COptDialog() override;

    CTaviApp& GetApp() { return m_taviApp; }
    CTaviDoc* GetDoc() const { return m_doc; }
    COptionsSession& GetSession() { return *m_session; }
    // For what must outlive the dialog (the pages' bindings).
    std::shared_ptr<COptionsSession> GetSharedSession() const { return m_session; }

    // Pages by their number (OPTIONS_PAGE_NUMBER).
    CPropertyPage* GetOptionsPage(int number) const;
    int GetPageNumber(int sheetIndex) const;
    int GetCurrentPageNumber() const { return GetPageNumber(GetActiveIndex()); }
    // Shows the page, once the page showing let go; false when it refused.
    bool ShowOptionsPage(int number);

protected:
    bool OnSheetOK() override;
    void OnSheetCancel() override;

private:
    void NoteMadePages();

    CTaviApp& m_taviApp;
    CTaviDoc* m_doc;
    std::shared_ptr<COptionsSession> m_session;
    int m_indexOfPage[OPTIONS_PAGE_COUNT];
    std::vector<int> m_pageOfIndex;
};

// Runs the options dialog modally over the main frame at the page (-1: the one shown
// last); answers wxID_OK or wxID_CANCEL (0 when the program has no application object).
int ShowOptionsDialog(int page);

// The windows some pages open that other parts of the program provide; unset, their
// buttons are disabled. customizeGrid: the breakdown grid dialog of "Customize Grid...".
struct OPTIONS_DIALOG_HOOKS {
    std::function<void(wxWindow* parent)> customizeGrid;
};
OPTIONS_DIALOG_HOOKS& OptionsDialogHooks();
