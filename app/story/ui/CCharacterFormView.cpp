/*
 * Lays out the form for the current character: a row of command buttons above fields that edit the
 * character's texts. The buttons move between cues, run the question dialogs, or pass a command to
 * the main frame. Renaming by button or by F2 goes through the same Rename, which leaves the
 * prompt and the error sound to AskRenameCharacter. Changes of the current character are followed
 * through the hint code given to the rows.
 */
#include "app/story/ui/CCharacterFormView.h"

#include "app/story/StoryFormCommands.h"
#include "app/story/ui/StoryFormHelpers.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ElementFormRows.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "resources/CommandIds.h"

CCharacterFormView::CCharacterFormView(wxWindow* parent, CTaviDoc* doc) : CMyFormView(parent, doc, 1073)
{
    SetHelpTopic(16);
    // F2 renames the character while the form has the focus.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        // Only F2 without modifiers is taken; every other key is skipped so that it still reaches
        // the field being edited.
        if (e.GetKeyCode() == WXK_F2 && e.GetModifiers() == wxMOD_NONE)
            Rename();
        else
            e.Skip();
    });
}

void CCharacterFormView::OnCreateForm()
{
    // The button handlers copy this pointer, so the document must stay alive as long as the form's
    // buttons can be pressed.
    CTaviDoc* doc = GetTaviDoc();
    const int character = HINT_CURRENT_CHARACTER;
    std::vector<FORM_ROW> head = {
        ElementLabelRow(IDC_LABEL, EF_NAME, character, doc),
        IconButtonRow(IDC_PRIOR_CUE, 326, "Prior Cue", [doc] { doc->GotoPrevCue(); }),
        IconButtonRow(IDC_NEXT_CUE, 327, "Next Cue", [doc] { doc->GotoNextCue(); }, FF_SAME_ROW),
        IconButtonRow(IDC_ALIASES, 362, "Character Aliases",
                      [] {
                          if (CMainFrame* frame = CMainFrame::GetMainFrame())
                              frame->ExecuteCommand(ID_ALIASES);
                      },
                      FF_SAME_ROW),
        IconButtonRow(IDC_BRAINSTORM, 397, "Brainstorm Character",
                      [this, doc] { RunStoryQuestions(this, *doc, QS_CHARACTER_BRAINSTORM); }, FF_SAME_ROW),
        IconButtonRow(IDC_BACKSTORY, 401, "Character Backstory",
                      [this, doc] { RunStoryQuestions(this, *doc, QS_CHARACTER_BACKSTORY); }, FF_SAME_ROW),
        IconButtonRow(IDC_RELATIONS, 391, "Relations", [this] { Relations(); }, FF_SAME_ROW),
        IconButtonRow(IDC_RENAME, 477, "Rename Character", [this] { Rename(); }, FF_SAME_ROW),
        IconButtonRow(IDC_HELP, 480, CString(), [this] { ShowFormHelp(GetHelpTopic()); }, FF_SAME_ROW),
    };
    const unsigned above = FF_LABEL_ABOVE;
    // In the labels "&&" shows as a single "&", since one alone would mark a shortcut key.
    std::vector<std::vector<FORM_ROW>> columns = {
        {
            ElementComboRow(IDC_PRIMARY, "Primary Type:", 15, true, above, doc),
            ElementComboRow(IDC_SECONDARY, "Secondary Type:", 16, true, above, doc),
            ElementEditRow(IDC_ROLE, "Role Description:", 4, character, above | FF_GROW | FF_MULTILINE, doc),
        },
        {
            ElementEditRow(IDC_CONCERN, "Character's initial concern:", 9, character, above, doc),
            ElementEditRow(IDC_TRAIT, "Character's primary trait:", 10, character, above, doc),
            ElementEditRow(IDC_EVOLVE, "How the initial concern && primary trait evolve:", 11, character,
                           above | FF_GROW | FF_MULTILINE, doc),
        },
    };
    // The last list has one number for each column, in the same order, so a column added above
    // needs a number here. Both vectors are moved from and must not be used afterwards.
    BuildFormColumns(std::move(head), std::move(columns), {40, 60});
}

// The command takes the view as an untyped pointer, so the cast to CView decides which address is
// passed; with several base classes it can differ from the address of the form itself.
void CCharacterFormView::Rename() { AskRenameCharacter(*GetTaviDoc(), static_cast<CView*>(this)); }

void CCharacterFormView::Relations()
{
    CMainFrame* frame = CMainFrame::GetMainFrame();
    // Tested from left to right, so the command is not tried without a current character or a
    // frame. A command that reports failure gives the same error sound.
    if (!GetTaviDoc()->GetCurrentCharacter() || !frame || !frame->ExecuteCommand(ID_CHARACTER_RELATIONS))
        PlayWaveSound(SOUND_ERROR);
}
