// CStoryCardView: the story card of a heading in the detail tabs: the act, sequence or
// scene that holds the current paragraph. A label names the heading (a click brings the
// script there), the structural checklist ticks the heading's detail, the notes edit its
// notes (one undo step an edit), and the icon buttons walk to the next and prior heading
// of the kind (with notes, or any), brainstorm the sequence or scene, print its cards and,
// on the scene card, rename the scene's set. The scene card also lists the scene's steps
// with their implemented marks.
//
// The three cards differ only by their CARD_SPEC (CActFormView, CSequenceFormView,
// CSceneFormView); everything else is here.
#pragma once

#include "app/story/StoryQuestions.h"
#include "app/ui/CMyFormView.h"

class CTaviDoc;

struct CARD_SPEC {
    int dialogId;
    int helpTopic;
    BYTE headingType;  // PT_ACT, PT_SEQUENCE, PT_SCENE
    int hint;          // 167, 166, 165: its current heading's hint and checklist
    const char* kind;  // "Act", "Sequence", "Scene"
    int printButton;   // 0: no card printing
    int reportGroup;   // the cards' report
    bool brainstorm;
    STORY_QUESTION_SET questions;
    bool steps;        // the step checklist and Rename Set (the scene card)
};

class CStoryCardView : public CMyFormView {
public:
    enum : int {
        IDC_LABEL = 1451, IDC_CHECKLIST = 1449, IDC_NOTES = 1181, IDC_STEPS = 1450,
        IDC_NEXT = 1036, IDC_PRIOR = 1037, IDC_NEXT_NOTE = 1038, IDC_PRIOR_NOTE = 1039,
        IDC_BRAINSTORM = 1040, IDC_RENAME_SET = 1299, IDC_HELP = 1815,
    };
    CStoryCardView(wxWindow* parent, CTaviDoc* doc, const CARD_SPEC& spec);
    const CARD_SPEC& GetSpec() const { return m_spec; }

    void OnCreateForm() override;

    // The buttons.
    void Walk(bool next, bool withNote);
    void Brainstorm();
    void PrintCards();
    void RenameSet();

private:
    void OnCheckChange(wxCommandEvent& event);
    CARD_SPEC m_spec;
};
