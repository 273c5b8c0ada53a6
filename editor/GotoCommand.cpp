/*
 * Prepare fills the dialog's current values from one starting paragraph, and Finish turns the
 * dialog's answer into a target paragraph and moves there. Between the two calls the dialog object
 * carries the state: the page availability set by Prepare decides whether Finish looks for a page
 * at all. An offset of -1 means that no character position is known, and it becomes 0 only where a
 * position is needed.
 */
#include "editor/GotoCommand.h"

#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/DocWindows.h"
#include "editor/CGotoDlg.h"
#include "format/TPrint.h"
#include "platform/base/AfxMessageBox.h"

#include <algorithm>
#include <climits>

namespace gotocmd {

namespace {
// The place Go To starts from: the caret, else the current paragraph; a Dialogue counts
// as its cue.
CParagraph* StartingPlace(CTaviDoc& doc, int& offset)
{
    offset = -1;
    CParagraph* para = nullptr;
    if (IScriptView* view = doc.FindScriptView())
        para = view->GetCaretParagraph(offset);
    if (!para) {
        para = doc.GetCurrentPara();
        offset = -1;
    }
    // The offset counted characters of the dialogue, so it is dropped when the paragraph before it
    // takes over.
    if (para && para->GetType() == PT_DIALOGUE && para->GetPrev() && para->GetPrev() != doc.GetSentinel()) {
        para = para->GetPrev();
        offset = -1;
    }
    return para;
}

// Milliseconds of a typed time, kept within what a running time can be.
int ClampedMs(double ms)
{
    // Written as a negated comparison so that NaN also gives 0.
    if (!(ms > 0))
        return 0;
    // Converting a double beyond the range of int is undefined, so large values stop at INT_MAX.
    return ms >= double(INT_MAX) ? INT_MAX : int(ms);
}
} // namespace

void Prepare(CTaviDoc& doc, CGotoDlg& dialog)
{
    TPrint& print = doc.GetPrint();
    dialog.m_pagesAvailable = print.EnsurePaginated() ? 1 : 0;
    if (!dialog.m_pagesAvailable)
        AfxMessageBox("Page numbers not available (default printer not detected)");
    dialog.m_scenesAvailable = doc.IsTrackingMode() ? 1 : 0;
    int offset = -1;
    CParagraph* para = StartingPlace(doc, offset);
    if (!para)
        return;
    if (dialog.m_pagesAvailable)
        dialog.m_currentPage = print.GetPageNumberText(para, std::max(offset, 0));
    if (dialog.m_scenesAvailable) {
        // Walks back to the nearest paragraph with a scene record; before the first one the
        // current scene stays unset.
        CParagraph* numbered = para;
        while (numbered && numbered != doc.GetSentinel() && !numbered->HasSceneRecord())
            numbered = numbered->GetPrev();
        if (numbered && numbered != doc.GetSentinel())
            dialog.m_currentScene = numbered->GetSceneNumber();
    }
    // Must precede the reads of the total and of the paragraph's timing below.
    doc.TimingCalc(true);
    // At least 1, so that an empty script does not divide by zero.
    const int total = std::max(doc.GetTotalTime(), 1);
    const int at = std::max(para->GetTiming(), 0);
    // A paragraph at 90000 ms of 600000 shows as 1.5 minutes and 15.0 percent.
    dialog.m_currentTime = CString::Formatted("%.1f", at / 60000.0);
    dialog.m_currentPercent = CString::Formatted("%.1f", at * 100.0 / total);
}

void Finish(CTaviDoc& doc, const CGotoDlg& dialog, int result)
{
    TPrint& print = doc.GetPrint();
    CParagraph* target = nullptr;
    int offset = -1;
    CString message;
    switch (result) {
    case CGotoDlg::GO_SCENE:
        target = doc.FindSceneByNumber(dialog.m_scene);
        if (!target)
            message = "Scene number " + dialog.m_scene + " not found.";
        break;
    case CGotoDlg::GO_PAGE:
        if (!dialog.m_pagesAvailable)
            break;
        target = print.FindPageByNumberText(dialog.m_page, offset);
        if (!target)
            message = "Page " + dialog.m_page + " not found.";
        break;
    case CGotoDlg::GO_TIME:
        target = doc.FindParagraphAtTime(ClampedMs(dialog.m_time * 60000));
        if (!target)
            message = "Time value outside range.";
        break;
    case CGotoDlg::GO_PERCENT:
        // 25 percent of 600000 ms looks for the paragraph at 150000 ms.
        target = doc.FindParagraphAtTime(ClampedMs(double(doc.GetTotalTime()) * dialog.m_percent / 100));
        if (!target)
            message = "Time value outside range.";
        break;
    default:
        break;
    }
    // Reached by every result, a cancelled dialog included, and only after the page lookup.
    print.ReleaseScratchPages();
    if (!message.IsEmpty()) {
        AfxMessageBox(message);
        return;
    }
    if (!target)
        return;
    // The counterpart of StartingPlace: a cue found without an exact offset leads on to its
    // dialogue, while a page that starts at a known offset keeps its paragraph.
    if (target->GetType() == PT_CUE && offset < 0 && target->GetNext() && target->GetNext()->GetType() == PT_DIALOGUE)
        target = target->GetNext();
    doc.UpdateCurrentPara(nullptr, target, 1);
    doc.GoToPosition(target, std::max(offset, 0));
}

} // namespace gotocmd
