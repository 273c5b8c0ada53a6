/*
 * Turns a set of story questions into a dialog and its answers into a change of the document, and
 * passes help topics to the application's hook.
 */
#include "app/story/ui/StoryFormHelpers.h"

#include "app/CTaviApp.h"
#include "app/ui/CStringDlg.h"
#include "common/CAppUiHooks.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"

#include <wx/window.h>

bool RunStoryQuestions(wxWindow* parent, CTaviDoc& doc, STORY_QUESTION_SET set)
{
    STORY_QUESTIONS questions;
    CTaviApp* app = GetTaviApp();
    if (!MakeStoryQuestions(doc, set, questions) || !app) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    CStringDlg dlg(parent ? wxGetTopLevelParent(parent) : nullptr, *app);
    dlg.m_title = questions.title;
    dlg.m_label = questions.caption;
    for (const STORY_QUESTION& q : questions.questions)
        dlg.AddField(q.field, q.question, q.answer);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    std::vector<CString> answers;
    // Answers are matched to questions by position, so this order must stay that of the AddField
    // calls above. Cancel has returned before this, so nothing is applied then.
    for (int i = 0; i < dlg.m_count; i++)
        answers.push_back(dlg.m_answers[i]);
    return ApplyStoryAnswers(doc, questions, answers) > 0;
}

void ShowFormHelp(int topic) { GetAppUiHooks().ShowHelpTopic(topic); }
