/*
 * Pairs text fields of an element with the questions put to the writer, one table for each kind of
 * question set. MakeStoryQuestions picks the element and the table, puts the name into the wording
 * and reads the stored answers. ApplyStoryAnswers takes that result back with the edited texts and
 * writes those that differ. The element pointer in STORY_QUESTIONS links the two calls, so it must
 * still be valid when the answers are applied.
 */
#include "app/story/StoryQuestions.h"

#include "common/TextHelpers.h"
#include "document/CTaviDoc.h"
#include "production/CCharacterResource.h"

namespace {

// The field number serves both to read the stored answer and to write the new one, so changing it
// points the question at another text of the element.
struct QUESTION_TEXT {
    int field;
    const char* text;
};

const QUESTION_TEXT kSequence[] = {
    {38, "Who is the primary actor in this sequence?"},
    {39, "What is the objective of the primary actor?"},
    {40, "What is the obstacle?"},
    {41, "How is the obstacle overcome or bypassed?"},
};
const QUESTION_TEXT kScene[] = {
    {38, "Who is the primary actor in this scene?"},
    {39, "What is the objective of the primary actor?"},
    {40, "What is the obstacle?"},
    {41, "How is the obstacle overcome or bypassed?"},
};
const QUESTION_TEXT kCharacter[] = {
    {34, "What does %N fear will happen?"},
    {35, "What secret is %N keeping?"},
    {36, "What is %N's weakness?"},
    {37, "What is %N's strength?"},
    {42, "What does the audience discover about %N?"},
};
const QUESTION_TEXT kBackstory[] = {
    {43, "Physical appearance & mannerisms"},
    {44, "Social & economic standing"},
    {45, "Upbringing"},
    {46, "Major life events"},
    {47, "How perceived by others"},
    {48, "Other backstory"},
};
const QUESTION_TEXT kLocation[] = {
    {49, "What abstract ideas are represented by this location?"},
    {50, "What characters are represented by this location?"},
    {51, "How is this location familiar to the audience?"},
    {52, "How is this location unusual to the audience?"},
};

// out.element must be set before this runs, since the answers are read from it. With the name
// "Joe", "What is %N's strength?" becomes "What is Joe's strength?"; a question without "%N" stays
// as it is.
template <size_t N> void Add(STORY_QUESTIONS& out, const QUESTION_TEXT (&table)[N], const CString& name)
{
    for (const QUESTION_TEXT& q : table) {
        CString question = q.text;
        question.Replace("%N", name);
        out.questions.push_back({q.field, question, out.element->GetName(q.field)});
    }
}

} // namespace

bool MakeStoryQuestions(const CTaviDoc& doc, STORY_QUESTION_SET set, STORY_QUESTIONS& out)
{
    // Starting from an empty result means that a false return leaves a null element, which
    // ApplyStoryAnswers takes as nothing to store.
    out = STORY_QUESTIONS();
    CString name;
    switch (set) {
    case QS_SEQUENCE_BRAINSTORM:
    case QS_SCENE_BRAINSTORM:
        out.element = set == QS_SCENE_BRAINSTORM ? doc.GetSceneDetail() : doc.GetSequenceDetail();
        out.title = set == QS_SCENE_BRAINSTORM ? "Brainstorm Scene" : "Brainstorm Sequence";
        out.caption = "Answer:";
        if (!out.element)
            return false;
        // The name is still empty here, which does no harm because neither of these two tables
        // contains "%N".
        Add(out, set == QS_SCENE_BRAINSTORM ? kScene : kSequence, name);
        return true;
    case QS_CHARACTER_BRAINSTORM:
    case QS_CHARACTER_BACKSTORY: {
        // The cast gives null both for no current character and for an element of another class,
        // so one test covers the two.
        auto* character = dynamic_cast<CCharacterResource*>(doc.GetCurrentCharacter());
        if (!character)
            return false;
        out.element = character;
        name = character->GetShortName();
        TitleCase(name);
        if (set == QS_CHARACTER_BRAINSTORM) {
            out.title = "Brainstorm " + name;
            out.caption = "Answer:";
            Add(out, kCharacter, name);
        } else {
            out.title = name + "'s Backstory";
            out.caption = "Describe:";
            Add(out, kBackstory, name);
        }
        return true;
    }
    case QS_LOCATION_BRAINSTORM:
        // A set is brainstormed as its location.
        out.element = doc.GetCurrentLocation();
        if (!out.element)
            return false;
        name = out.element->GetName();
        TitleCase(name);
        out.title = "Brainstorm " + name;
        out.caption = "Answer:";
        Add(out, kLocation, name);
        return true;
    }
    return false;
}

int ApplyStoryAnswers(CTaviDoc& doc, const STORY_QUESTIONS& questions, const std::vector<CString>& answers)
{
    if (!questions.element)
        return 0;
    int stored = 0;
    // Stops at the shorter of the two lists: with five questions and three answers, the last two
    // fields keep their text.
    for (size_t i = 0; i < questions.questions.size() && i < answers.size(); i++) {
        const STORY_QUESTION& q = questions.questions[i];
        // Compared with the element's present text, not with the answer read when the questions
        // were made.
        if (answers[i] == questions.element->GetName(q.field))
            continue;
        // One group for the dialog, opened before its first change.
        if (stored++ == 0)
            doc.UndoAddHeadAtPara(UG_STRING_EDIT, nullptr);
        doc.SetItemString(questions.element, q.field, answers[i]);
    }
    return stored;
}
