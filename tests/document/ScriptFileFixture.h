// Helpers of the document-file tests: a temporary folder, a recording password prompt,
// the UI recorder, and the bytes of saved files.
#pragma once

#include "bench/ScriptGenerator.h"
#include "document/CFilePasswordDlg.h"
#include "document/CParaNote.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "story/CDivider.h"
#include "story/CStep.h"
#include "story/CThread.h"
#include "document/CTaviDoc.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UiRecorder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace filetest {

using Bytes = std::vector<unsigned char>;
using testsupport::MessageRecorder;

// Answers the password dialog from a queue of texts; an empty queue cancels. Every
// answer goes through the dialog's own OnOK, as a person pressing OK would.
struct FakePasswordPrompt : IPasswordPrompt {
    int DoModal(CFilePasswordDlg& dlg) override
    {
        prompts.push_back(dlg.m_prompt.GetString());
        while (!answers.empty()) {
            dlg.m_password = answers.front().c_str();
            answers.pop_front();
            if (dlg.OnOK())
                return IDOK;
        }
        return IDCANCEL;
    }
    std::deque<std::string> answers;
    std::vector<std::string> prompts;
};


// A script with every kind of element: acts, sequences and scenes with their details,
// steps on threads (one thread the child of another), a divider, characters with
// aliases on the breakdown pages, a location with a set, a prop, two units with their
// schedules and budgets, bookmarks, a note, an omitted scene and a title page.
inline void BuildEveryKind(CTaviDoc& doc)
{
    doc.DeleteContents();
    struct LINE {
        BYTE type;
        const char* text;
    } lines[] = {
        {PT_TRANS_IN, "FADE IN:"},
        {PT_ACT, "ACT ONE"},
        {PT_SEQUENCE, "THE HOUSE"},
        {PT_SCENE, "INT. HOUSE - KITCHEN - DAY"},
        {PT_ACTION, "Joe opens the \2fridge\5. It is empty."},
        {PT_CUE, "JOE"},
        {PT_DIALOGUE, "(quietly) Where is it?"},
        {PT_CUE, "MARY"},
        {PT_DIALOGUE, "I was hungry."},
        {PT_SCENE, "EXT. HOUSE - NIGHT"},
        {PT_ACTION, "Rain."},
        {PT_SCENE, "INT. ATTIC - NIGHT"},
        {PT_TRANS_OUT, "CUT TO:"},
    };
    CParagraph* last = doc.GetSentinel();
    std::vector<CParagraph*> paras;
    for (const LINE& l : lines) {
        auto* p = new CParagraph(l.text, l.type);
        doc.LinkParagraphAfter(p, last);
        last = p;
        paras.push_back(p);
    }
    for (CParagraph* p : paras)
        if (p->GetType() == PT_SCENE)
            p->AddSceneRecord()->number = "1";
    paras[9]->GetSceneRecord()->number = "2";
    paras[11]->GetSceneRecord()->number = "3";
    // The third scene is omitted: its body lives in the omitted-scene list.
    doc.GetOmittedScenes().AddEntry(paras[11], new CParagraph("The attic is dark.", PT_ACTION));
    doc.SetBookmark(paras[4]);
    doc.SetBookmark(paras[10]);
    AddHeadingDetails(doc);
    doc.GetParaElement(paras[3])->SetName(1, "Kitchen talk");

    auto* plot = new CThread;
    plot->SetName(0, "Plot");
    auto* sub = new CThread;
    sub->SetName(0, "Subplot");
    sub->SetParent(plot);
    doc.GetThreadList().AddElement(plot);
    doc.GetThreadList().AddElement(sub);
    auto* step = new CStep;
    step->SetName(0, "  Joe finds the fridge empty ");
    step->SetThread(sub);
    doc.AddStoryElement(step);
    doc.InsertOutlineNode(step, doc.GetScriptOrderList().FindNode(doc.GetParaElement(paras[9])));
    doc.InsertChronoNode(step, nullptr);
    auto* divider = new CDivider(ET_CHRONO_DIVIDER);
    divider->SetName(0, "Next morning");
    doc.AddStoryElement(divider);
    doc.InsertChronoNode(divider, nullptr);

    CElementList& resources = doc.GetResourceList();
    auto* joe = new CCharacterResource;
    joe->SetName(0, "JOE");
    joe->InsertAlias("JOEY", -1);
    auto* mary = new CCharacterResource;
    mary->SetName(0, "MARY");
    auto* house = new CLocationResource;
    house->SetName(0, "HOUSE");
    auto* kitchen = new CSetResource;
    kitchen->SetName(0, "KITCHEN");
    auto* fridge = new CResource(0);
    fridge->SetName(0, "Fridge");
    for (CElement* r : std::initializer_list<CElement*>{joe, mary, house, kitchen, fridge})
        resources.AddElement(r);
    kitchen->SetParent(house);

    auto* page1 = new CBreakdownPage(paras[3], &resources);
    page1->SetName(PF_SYNOPSIS, "The fridge is empty.");
    page1->GetResources().AddElement(kitchen)->value = 1;
    page1->GetResources().AddElement(joe)->value = 1;
    page1->GetResources().AddElement(mary)->value = 1;
    page1->GetResources().AddElement(fridge)->value = 2;
    auto* page2 = new CBreakdownPage(paras[9], &resources);
    doc.GetBreakdownPageList().AddElement(page1);
    doc.GetBreakdownPageList().AddElement(page2);
    doc.GetUnit(0)->GetSchedule().AddElement(page1);
    doc.GetUnit(1)->GetSchedule().AddElement(page2);
    for (int i = 0; i < doc.GetUnitCount(); i++)
        doc.AddDefaultBudget(i == 0, doc.GetUnit(i)->GetBudget());

    TITLE_PAGE title;
    title.text[TITLE_PAGE::TITLE] = "THE EMPTY FRIDGE\r\nby Mary";
    title.text[TITLE_PAGE::RIGHT_FOOTER] = "Draft 2";
    title.justify[TITLE_PAGE::TITLE] = 1;
    title.margin[4] = 2880;
    title.spacing = 2;
    doc.SetTitlePage(title);

    auto* note = new CParaNote(paras[4]);
    note->SetName(57, "Check the fridge prop.");
    doc.AttachParaNote(note);
    doc.RebuildParagraphMaps();
    doc.UndoFlushCue();
}

// Where two files first differ, with the bytes around it, for a failure message.
inline std::string FirstDifference(const Bytes& a, const Bytes& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        i++;
    if (i == a.size() && i == b.size())
        return "identical";
    std::string out = "sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + ", first difference at " +
                      std::to_string(i) + ":";
    for (const Bytes* x : {&a, &b}) {
        out += "\n ";
        for (size_t j = i >= 16 ? i - 16 : 0; j < std::min(x->size(), i + 16); j++)
            out += (j == i ? "[" : " ") + std::to_string(int((*x)[j]));
    }
    return out;
}

class ScriptFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = testenv::FreshHome() + "/scripts";
        std::system(("mkdir -p '" + folder + "'").c_str());
        CTaviDoc::SetPasswordPrompt(&prompt);
        doc.OnNewDocument();
    }
    void TearDown() override
    {
        CTaviDoc::SetPasswordPrompt(nullptr);
        doc.SetFilePassword(nullptr);
    }
    std::string Path(const std::string& name) const { return folder + "/" + name; }
    Bytes SaveBytes(const std::string& name)
    {
        EXPECT_TRUE(doc.OnSaveDocument(Path(name).c_str()));
        return testenv::ReadFile(Path(name));
    }

    std::string folder;
    // Message boxes are answered with their default button.
    testsupport::UiRecorder ui{MessageRecorder::DefaultButton};
    MessageRecorder& messages = ui.boxes;
    FakePasswordPrompt prompt;
    CTaviDoc doc;
};

} // namespace filetest
