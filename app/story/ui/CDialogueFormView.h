// CDialogueFormView: every speech of the current character, scene by scene: the label
// names the character (with its count of scenes), the list holds each scene heading
// where the character speaks followed by the speeches (see CParagraphLines).
#pragma once

#include "app/story/ui/CParagraphListForm.h"

class CDialogueFormView : public CParagraphListForm {
public:
    enum : int { IDC_LABEL = 1451, IDC_HELP = 1815 };
    CDialogueFormView(wxWindow* parent, CTaviDoc* doc);
    void OnCreateForm() override;

protected:
    void Fill(CParagraphListBox& list, bool keepTop) override;
    void OnListHint(CParagraphListBox& list, LPARAM hint, const CParagraph* para) override;
};
