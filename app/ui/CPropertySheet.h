// CPropertySheet: a dialog of pages (CPropertyPage) in a notebook (tabs) or a tree book (a
// tree of pages on the left), with one OK / Cancel / Apply sequence:
//   leaving a page     the page's OnKillActive must pass, else the book stays on it;
//   OK                 the page showing passes OnKillActive, then every made page's OnOK,
//                      then the sheet's OnSheetOK; the sheet ends with wxID_OK;
//   Cancel             every made page's OnCancel, then OnSheetCancel; ends with wxID_CANCEL;
//   Apply              the page showing passes OnKillActive, then OnApply of every
//                      modified page; enabled while a page is modified;
//   Help               the help topic of the page showing (disabled when it has none).
// Pages are made on first use. The sheet runs modally (ShowModal) or modeless
// (ShowModeless: it then deletes itself when its window closes or is destroyed, and tells
// its owner, who clears its pointer). The page shown last can be remembered in a setting, and the
// sheet's place as CMyDialog remembers it (SetPositionKeys).
#pragma once

#include "app/ui/CMyDialog.h"
#include "app/ui/CPropertyPage.h"

#include <functional>
#include <vector>

class wxBookCtrlBase;
class wxBookCtrlEvent;

class CPropertySheet : public CMyDialog {
public:
    enum BOOK { NOTEBOOK, TREEBOOK };
    // The place is not remembered unless the subclass sets its keys.
    CPropertySheet(wxWindow* parent, const wxString& title, CWinAppEx& app, BOOK book = NOTEBOOK);
    ~CPropertySheet() override;

    // Adds a page (new'd; the book owns it from now on) and answers its index. In a tree
    // book, `parent` is the index of the page it stands under (-1: the top level); add
    // pages in the order the tree shows them.
    int AddPage(CPropertyPage* page, int parent = -1);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    // Before the sheet shows: the page shown first. Afterwards: selects the page, once the
    // page showing passes OnKillActive; false when it refused.
    bool SetActivePage(int index);
    int GetActiveIndex() const { return m_active; }
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }
    wxBookCtrlBase* GetBook() const { return m_book; }

    // The buttons under the book (default: OK, Cancel, Apply when modal; none when
    // modeless). Set before the sheet shows.
    void SetButtons(std::vector<DLG_BUTTON> buttons) { m_buttons = std::move(buttons); m_buttonsSet = true; }
    // A button of the sheet's own at the left of the button row (the sheet's commands
    // that belong to no page). Added before the sheet shows.
    void AddSideButton(int id, const CString& label, std::function<void()> action);
    // The page shown last, in an int value of the settings key: read when the sheet shows
    // (unless SetActivePage chose; a value that is no page's index reads as 0), written
    // when it closes.
    void RememberPage(const char* section, const char* name);

    int ShowModal() override;
    // Shows the sheet modeless. When its window is destroyed the sheet deletes itself and
    // then runs `onDestroyed`.
    void ShowModeless(std::function<void()> onDestroyed = {});
    // Tells the modeless sheet's end now (once): a derived sheet whose end reads its own
    // members calls it from its destructor, before those members are gone.
    void TellDestroyed();
    // Hands a document hint to the page showing, when it is made.
    virtual void OnDocumentHint(LPARAM hint, void* object);

    // The buttons' steps (the buttons call them; so may a subclass).
    void PressOK();
    void PressCancel();
    bool PressApply();
    // A page's modified flag changed: Apply follows it.
    void UpdateApply();

    int GetHelpTopic() const override;
    // The window goes (closed, or destroyed by its owner): the page and the place are
    // stored and the owner is told at once; the toolkit deletes the sheet soon after.
    bool Destroy() override;

protected:
    // After every page's OnOK; false keeps the sheet open.
    virtual bool OnSheetOK() { return true; }
    virtual void OnSheetCancel() {}

private:
    // Lays the sheet out and shows the first page, once.
    void Prepare();
    // Shows the page without the toolkit's page-change events, then activates it.
    void ShowPage(int index);
    // The page became the one showing: made on first use, told, Help set for it.
    void ActivatePage(int index);
    void OnPageChanging(wxBookCtrlEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void FitToPage();
    void StorePage();
    void EndSheet(int result);

    BOOK m_bookKind;
    wxBookCtrlBase* m_book = nullptr;
    std::vector<CPropertyPage*> m_pages; // by index; the book owns them
    int m_active = -1;
    int m_first = -1;
    bool m_prepared = false;
    bool m_fitted = false; // laid out once: later pages grow it by what they lack
    bool m_modeless = false;
    bool m_buttonsSet = false;
    bool m_pageStored = false;
    bool m_refused = false; // the page showing refused the change under way
    std::vector<DLG_BUTTON> m_buttons;
    struct SIDE_BUTTON {
        int id;
        CString label;
        std::function<void()> action;
    };
    std::vector<SIDE_BUTTON> m_sideButtons;
    CString m_pageSection;
    CString m_pageName;
    std::function<void()> m_onDestroyed;
};
