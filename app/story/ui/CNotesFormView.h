// CNotesFormView: the note of the current paragraph (a dialogue's is its cue's) in one
// edit: typing into an empty note makes it, emptying it removes it, each edit one undo
// step. Buttons walk to the prior and next paragraph with a note and print the notes.
#pragma once

#include "app/ui/CMyFormView.h"

class CNotesFormView : public CMyFormView {
public:
    enum : int { IDC_NOTE = 1181, IDC_PRINT = 1478, IDC_PRIOR = 1039, IDC_NEXT = 1038, IDC_HELP = 1815 };
    CNotesFormView(wxWindow* parent, CTaviDoc* doc);

    void OnCreateForm() override;
    void OnActivateView() override;
};
