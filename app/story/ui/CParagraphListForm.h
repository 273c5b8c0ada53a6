// CParagraphListForm: the base of the forms whose body is a paragraph list (the dialogue
// and bookmark forms): the list row, its rebuilding when the form comes forward (keeping
// its place) or after a deferred update once a paragraph it shows came or went, and the
// selection following the current paragraph. The subclass fills the list and says which
// hints concern it; hints reach the list only while the form is visible.
#pragma once

#include "app/ui/CMyFormView.h"

class CParagraph;
class CParagraphListBox;

class CParagraphListForm : public CMyFormView {
public:
    enum : int { IDC_LIST = 1212 };
    CParagraphListForm(wxWindow* parent, CTaviDoc* doc, int dialogId, int helpTopic, const char* activatedTrace);

    CParagraphListBox* GetList() const;
    void OnActivateView() override;
    void OnUpdate(const void* sender, LPARAM hint, void* object) override;

protected:
    // The list's row for the form's table.
    FORM_ROW ListRow();
    // Fills the list (the first visible line kept where it was with keepTop).
    virtual void Fill(CParagraphListBox& list, bool keepTop) = 0;
    // What a hint does to the visible list; the base handles the deferred rebuild (13)
    // and the selection (164).
    virtual void OnListHint(CParagraphListBox& list, LPARAM hint, const CParagraph* para) = 0;
    void Rebuild(bool keepTop);
    void MarkOutOfDate() { m_outOfDate = true; }

private:
    const char* m_trace;
    bool m_outOfDate = false;
};
