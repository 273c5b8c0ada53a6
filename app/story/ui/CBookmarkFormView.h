// CBookmarkFormView: the bookmarked paragraphs of the script (a cue and its speech on one
// line unless both are bookmarked), with buttons for the bookmark collections, clearing
// every bookmark and toggling the current paragraph's.
#pragma once

#include "app/story/ui/CParagraphListForm.h"

class CBookmarkFormView : public CParagraphListForm {
public:
    enum : int { IDC_COLLECTIONS = 1604, IDC_CLEAR_ALL = 1605, IDC_TOGGLE = 1606, IDC_HELP = 1815 };
    CBookmarkFormView(wxWindow* parent, CTaviDoc* doc);
    void OnCreateForm() override;

    // The buttons (Toggle Bookmark also answers Alt+F2 while the form is active).
    void EditCollections();
    void ClearAll();
    void ToggleBookmark();

protected:
    void Fill(CParagraphListBox& list, bool keepTop) override;
    void OnListHint(CParagraphListBox& list, LPARAM hint, const CParagraph* para) override;
};
