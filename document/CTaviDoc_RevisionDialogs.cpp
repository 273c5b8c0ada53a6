// The document's commands that open the revision dialogs, the mark lists, the sides and
// the report strings.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "document/CMarkListModel.h"
#include "document/CProdInfoModel.h"
#include "document/CSidesModel.h"
#include "document/IRevisionDialogs.h"
#include "platform/base/AfxMessageBox.h"
#include "production/CUnit.h"

namespace {

// One pointer serves all documents. It is null until SetRevisionDialogs is called, so the commands
// test it before use, and nothing here deletes the object.
IRevisionDialogs* s_revisionDialogs = nullptr;

} // namespace

void CTaviDoc::SetRevisionDialogs(IRevisionDialogs* dialogs) { s_revisionDialogs = dialogs; }

IRevisionDialogs* CTaviDoc::GetRevisionDialogs() { return s_revisionDialogs; }

void CTaviDoc::OnRevisionPageGeneration()
{
    TraceCommand("OnRevisionPageGeneration");
    if (!s_revisionDialogs || !IsTrackingMode())
        return;
    CPrintSetup& setup = m_print.GetSetup();
    // The dialog edits a copy of the values. Cancelling returns before anything is written to the
    // print setup.
    REV_PAGE_VALUES values = CRevPageModel::FromFormat(setup);
    if (!s_revisionDialogs->EditRevisionPages(values))
        return;
    // The edited values go through Validate before they are written back. If ToFormat returns
    // false, the document is not marked as modified.
    if (!CRevPageModel::ToFormat(CRevPageModel::Validate(values), setup))
        return;
    // The derived values follow on the next preparation of the device.
    setup.m_metricsValid = 0;
    m_print.m_formatChanged = 1;
    if (m_layoutMode == 2 && !IsWhiteDraftShown() && m_print.GetRevisionAnchor()) {
        NotifyViews(nullptr, HINT_LAYOUT_OR_FONT, reinterpret_cast<void*>(intptr_t(1)));
        NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
    }
    SetModifiedFlag(TRUE);
}

bool CTaviDoc::EditRevisionSlug()
{
    if (!s_revisionDialogs)
        return false;
    CRevisionSlug& slug = m_print.GetSetup().m_slug;
    CRevisionSlug copy = slug;
    if (!s_revisionDialogs->EditRevisionSlug(copy))
        return false;
    // Only the text and the colour index decide whether the slug changed. Accepting the dialog
    // with both as they were returns true but leaves the document unmodified.
    if (copy.GetText() != slug.GetText() || copy.GetColourIndex() != slug.GetColourIndex()) {
        slug = copy;
        NotifyViews(nullptr, HINT_REVISION_SLUG);
        SetModifiedFlag(TRUE);
    }
    return true;
}

void CTaviDoc::OnRevisionSlug()
{
    TraceCommand("OnRevisionSlug");
    if (m_print.GetRevisionAnchor())
        EditRevisionSlug();
}

bool CTaviDoc::OnUpdateLockedCopyCommands() const { return m_print.GetRevisionAnchor() != nullptr; }

namespace {

// Both mark-list commands: the list's dialog in the page layout, else the layout first.
bool RunMarkList(CTaviDoc& doc, CMarkListModel::KIND kind)
{
    // From another layout the command only switches and reports whether the switch took. The list
    // itself opens when the command is run again in page layout.
    if (doc.GetLayoutMode() != 2) {
        doc.SetLayoutMode(2, doc.IsWhiteDraftShown(), false);
        return doc.GetLayoutMode() == 2;
    }
    IRevisionDialogs* dialogs = CTaviDoc::GetRevisionDialogs();
    if (!dialogs)
        return false;
    if (kind == CMarkListModel::MARKS) {
        // The list shows the marks as they stand now.
        doc.RequestMatch(2);
        // The pass is run at once rather than left to idle time, because the model built below
        // reads its result.
        doc.IdleRepaginate(true);
    }
    CMarkListModel model(doc, kind);
    if (dialogs->ShowMarkList(model)) {
        // Once the dialog reports a change, both lists are built again from the script, whichever
        // kind was shown, and the pages are then laid out from them.
        doc.GetManualMarks().Build(doc.GetFirstParagraph());
        doc.GetForcedBreaks().Build(doc.GetFirstParagraph());
        doc.IdleRepaginate(true);
    }
    return false;
}

} // namespace

bool CTaviDoc::OnManualRevisionMarks()
{
    TraceCommand("OnManualRevisionMarks");
    return RunMarkList(*this, CMarkListModel::MARKS);
}

bool CTaviDoc::OnForcedPageBreaks()
{
    TraceCommand("OnForcedPageBreaks");
    return RunMarkList(*this, CMarkListModel::BREAKS);
}

bool CTaviDoc::OnPrintSides()
{
    TraceCommand("OnPrintSides");
    if (!IsRevisedDraft()) {
        AfxMessageBox("Sides are not available until after the first production draft has been printed.");
        return false;
    }
    if (!ActivateView("CTaviView"))
        return false;
    DefaultCallDate();
    if (!s_revisionDialogs)
        return false;
    CSidesModel model(*this);
    if (!s_revisionDialogs->ShowSides(model))
        return false;
    // The print engine asks the sides' scenes and cues of the document's choice.
    PrepareSides();
    return true;
}

bool CTaviDoc::OnReportStrings()
{
    TraceCommand("OnReportStrings");
    if (!s_revisionDialogs)
        return false;
    CProdInfoModel model(*this);
    return s_revisionDialogs->EditReportStrings(model);
}

// Gives the call sheet a starting date unless it already holds a valid one from 1900 or later.
void CTaviDoc::DefaultCallDate()
{
    COleDateTime& date = m_callSheetDate;
    if (date.GetStatus() == COleDateTime::valid && date.GetYear() >= 1900)
        return;
    // Twenty hours ahead means that from 04:00 on the proposal is the next day: 18:00 on the 5th
    // gives 14:00 on the 6th, while 03:00 still gives the 5th. Rebuilding the date from year,
    // month and day drops the time.
    const COleDateTime soon = COleDateTime::GetCurrentTime() + COleDateTimeSpan(0, 20, 0, 0);
    date = COleDateTime(soon.GetYear(), soon.GetMonth(), soon.GetDay());
    bool any = false;
    COleDateTime earliest, latest;
    for (CElement* e : m_units) {
        const auto* unit = static_cast<CUnit*>(e);
        const int length = unit->GetCalendarLength();
        if (length <= 0)
            continue;
        const COleDateTime start = unit->GetStartDate();
        // A unit starting on the 1st with length 5 gives an end on the 7th, and the test below
        // still accepts that end date itself.
        const COleDateTime end = AddDays(start, length + 1);
        if (!any || start < earliest)
            earliest = start;
        if (!any || end > latest)
            latest = end;
        any = true;
    }
    // A date outside the span of all units falls back to the earliest start. With no unit of
    // positive length, the proposed date stands.
    if (any && (date < earliest || date > latest))
        date = earliest;
    // The date moves forward over days off. The limit of 90 steps ends the loop even if the
    // calendar marks every day as off.
    for (int skipped = 0; skipped < 90 && m_daysOff.IsDayOff(date); skipped++)
        date = AddDays(date, 1);
}
