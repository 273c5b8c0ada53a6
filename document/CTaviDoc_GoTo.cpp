// Finding the document's views by class, and the Go To command's two halves around its
// dialog: where the caret stands (page, scene, minutes, percent) and going to what the
// user asked for.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "document/CParagraph.h"
#include "document/HintCodes.h"
#include "platform/base/AfxMessageBox.h"

#include <cstring>

// Finds the document's views by class name and does the document's side of the Go To command.
// BeginGoTo describes where the caret stands for the dialog, and EndGoTo turns the dialog's answer
// into a target paragraph and moves there. The pagesAvailable value from BeginGoTo has to come
// back to EndGoTo, which refuses a page search without it. EndGoTo must run after a cancelled
// dialog too, because it releases the scratch pages.
CView* CTaviDoc::FindView(const char* viewClass, bool activate)
{
    IDocFrame* frame = GetFrame();
    if (activate && frame)
        frame->ActivateViewTabOf(viewClass);
    // Read after the tab switch above, so a view that has just become active is scored as active.
    CView* active = frame ? frame->GetActiveDocView() : nullptr;
    CView* best = nullptr;
    int bestScore = -1;
    for (CView* view : GetViews()) {
        if (std::strcmp(view->GetViewClassName(), viewClass) != 0)
            continue;
        // A hidden view scores 0, a visible one 1, and a visible one that is also active 2.
        // Starting from -1 lets a hidden view win when nothing better exists, and the strict
        // comparison keeps the earliest view on a tie.
        const int score = (view->IsViewVisible() ? 1 : 0) + (view == active ? 1 : 0);
        if (score > bestScore) {
            best = view;
            bestScore = score;
        }
    }
    return best;
}

CView* CTaviDoc::ActivateView(const char* viewClass)
{
    IDocFrame* frame = GetFrame();
    // An active view of the right class is returned as it is, so a second view of that class
    // cannot take the focus from it.
    if (frame)
        if (CView* active = frame->GetActiveDocView(); active && std::strcmp(active->GetViewClassName(), viewClass) == 0)
            return active;
    CView* view = FindView(viewClass, true);
    if (view && frame)
        frame->SetActiveDocView(view);
    return view;
}

// The typed text is trimmed and put in upper case, then compared with the number alone and with
// number plus extension. Typing " 12a " becomes "12A", which matches number "12" with extension
// "A". The earliest match in script order is returned, or null.
CParagraph* CTaviDoc::FindSceneByNumber(const CString& text) const
{
    CString wanted = text;
    wanted.Trim();
    wanted.MakeUpper();
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        const SCENE_RECORD* scene = p->GetSceneRecord();
        if (!p->HasSceneRecord() || !scene)
            continue;
        if (scene->number == wanted || scene->number + scene->extension == wanted)
            return p;
    }
    return nullptr;
}

// Returns the first paragraph that starts at or after the given time. With starts at 0, 4000 and
// 9000, a request for 5000 gives the third. A time past the end gives the last paragraph, so null
// means an empty script.
CParagraph* CTaviDoc::FindParagraphAtTime(int milliseconds) const
{
    CParagraph* last = nullptr;
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        if (p->GetTiming() >= milliseconds)
            return p;
        last = p;
    }
    return last;
}

CTaviDoc::GOTO_PLACE CTaviDoc::BeginGoTo(CParagraph* caretPara, int caretOffset)
{
    TraceCommand("OnGoTo");
    GOTO_PLACE place;
    place.pagesAvailable = GetPrint().EnsurePaginated();
    if (!place.pagesAvailable)
        AfxMessageBox("Page numbers not available (default printer not detected)");
    // A caret paragraph that is no longer in the script is replaced by the current one. The caret
    // offset belongs to the caret paragraph's text, so any substitute gets -1, meaning no offset.
    CParagraph* para = caretPara && IsParagraphInScript(caretPara) ? caretPara : GetCurrentPara();
    int offset = para == caretPara ? caretOffset : -1;
    if (!para)
        para = GetFirstParagraph();
    // Dialogue stands on its cue's page and time.
    if (para && para->GetType() == PT_DIALOGUE && para->GetPrev() && para->GetPrev()->GetType() != PT_SENTINEL) {
        para = para->GetPrev();
        offset = -1;
    }
    if (!para)
        return place;
    if (place.pagesAvailable)
        place.page = GetPrint().GetPageNumberText(para, offset);
    // Scene numbers are there in revision tracking, or wherever the script holds any.
    place.scenesAvailable = IsTrackingMode();
    for (CParagraph* p = GetFirstParagraph(); p && !place.scenesAvailable; p = p->GetNext())
        place.scenesAvailable = p->HasSceneRecord();
    // Walks back from the caret to the nearest paragraph with a scene record. Ahead of the first
    // such paragraph the scene text stays empty.
    if (place.scenesAvailable)
        for (CParagraph* p = para; p && p->GetType() != PT_SENTINEL; p = p->GetPrev())
            if (p->HasSceneRecord()) {
                place.scene = p->GetSceneNumber();
                break;
            }
    // Timings are worked out before the total and the paragraph's time are read. EndGoTo relies on
    // the same figures for its time and percent searches.
    TimingCalc(true);
    // A total below 1 is raised to 1.0, so an empty script does not divide by zero.
    const double total = GetTotalTime() < 1 ? 1.0 : double(GetTotalTime());
    // Timing is in milliseconds: 90000 shows as 1.5 minutes, and against a total of 360000 as 25.0
    // percent.
    place.minutes = CString::Formatted("%.1f", para->GetTiming() / 60000.0);
    place.percent = CString::Formatted("%.1f", para->GetTiming() * 100.0 / total);
    return place;
}

CString CTaviDoc::EndGoTo(int result, const CString& text, double value, bool pagesAvailable)
{
    CParagraph* target = nullptr;
    int offset = -1;
    CString message;
    // The scene and page answers read text, the time and percent answers read value. Any other
    // result leaves target and message empty, so nothing moves.
    switch (result) {
    case 1335:
        target = FindSceneByNumber(text);
        if (!target)
            message = "Scene number " + text + " not found.";
        break;
    case 1336:
        if (!pagesAvailable)
            break;
        target = GetPrint().FindPageByNumberText(text, offset);
        if (!target)
            message = "Page " + text + " not found.";
        break;
    case 1337:
        // Minutes to milliseconds: 2.5 becomes 150000.
        target = FindParagraphAtTime(int(value * 60000));
        if (!target)
            message = "Time value outside range.";
        break;
    case 1338:
        // A percentage of the running time: 25 of 360000 gives 90000.
        target = FindParagraphAtTime(int(GetTotalTime() * value / 100));
        if (!target)
            message = "Time value outside range.";
        break;
    default:
        break;
    }
    // Done before the early returns below, so a failed search or a cancelled dialog releases the
    // pages as well.
    GetPrint().ReleaseScratchPages();
    if (!message.IsEmpty()) {
        AfxMessageBox(message);
        return message;
    }
    if (!target)
        return message;
    // A cue stands for its dialogue.
    if (target->GetType() == PT_CUE && offset < 0 && target->GetNext() && target->GetNext()->GetType() == PT_DIALOGUE)
        target = target->GetNext();
    // The current paragraph and the position are set first, because the hint makes the script
    // views show the position stored in the document.
    UpdateCurrentPara(nullptr, target, 1);
    SetDocPosition(target, offset < 0 ? 0 : offset);
    UpdateAllTaviViews(nullptr, SVH_SHOW_POSITION);
    return message;
}
