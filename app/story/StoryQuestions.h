// StoryQuestions: the brainstorming and backstory questions of the story forms, without a
// window. A set of questions belongs to one element (the current sequence or scene detail,
// character or location); each question is one text field of it, and the dialog that asks
// them (app/ui CStringDlg) starts from the stored answers. The answers that changed are
// stored together: one "String Edit" undo group for the whole dialog, none when nothing
// changed.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CElement;
class CTaviDoc;

enum STORY_QUESTION_SET {
    QS_SEQUENCE_BRAINSTORM,
    QS_SCENE_BRAINSTORM,
    QS_CHARACTER_BRAINSTORM,
    QS_CHARACTER_BACKSTORY,
    QS_LOCATION_BRAINSTORM,
};

struct STORY_QUESTION {
    int field;
    CString question;
    CString answer; // as stored
};

struct STORY_QUESTIONS {
    CElement* element = nullptr;
    CString title;
    CString caption;
    std::vector<STORY_QUESTION> questions;
};

// The set for the document's current element of its kind; false (nothing filled) when
// there is none. A character's questions name it by its shortest name in title case in
// place of every "%N"; a location (a set's location for a set) by its name in title case.
bool MakeStoryQuestions(const CTaviDoc& doc, STORY_QUESTION_SET set, STORY_QUESTIONS& out);
// Stores every answer that differs from the stored text (answers[i] for questions[i]);
// answers the number stored.
int ApplyStoryAnswers(CTaviDoc& doc, const STORY_QUESTIONS& questions, const std::vector<CString>& answers);
