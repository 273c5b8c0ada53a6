// What the story forms' windows share: the question dialog over a set of story questions
// and the help button.
#pragma once

#include "app/story/StoryQuestions.h"

class CTaviDoc;
class wxWindow;

// Runs the string dialog with the set's questions for the current element; on OK stores
// the changed answers as one undo step. Without the element the error sound plays.
// Answers whether anything was stored.
bool RunStoryQuestions(wxWindow* parent, CTaviDoc& doc, STORY_QUESTION_SET set);
// Opens the help book at a form's topic (its "Help with this View (F1)" button).
void ShowFormHelp(int topic);
