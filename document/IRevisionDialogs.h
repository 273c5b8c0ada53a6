// IRevisionDialogs: the dialogs the document's revision, sides and report-strings commands
// open, declared by the model and implemented by the user interface (tests put recording
// fakes here). Without one every dialog counts as cancelled.
#pragma once

#include "format/CRevisionSlug.h"
#include "format/RevisionDialogs.h"

class CMarkListModel;
class CProdInfoModel;
class CSidesModel;

class IRevisionDialogs {
public:
    virtual ~IRevisionDialogs() = default;
    // "Revision Page Generation" (dialog 505) on the values: true on OK.
    virtual bool EditRevisionPages(REV_PAGE_VALUES& values) = 0;
    // "Revision Slug" (dialog 246) on a copy of the slug: true on OK.
    virtual bool EditRevisionSlug(CRevisionSlug& slug) = 0;
    // "Manual Revision Marks" (508) or "Forced Page-Breaks" (509) on the list: true on OK
    // (the dialog has applied the checked entries through the model).
    virtual bool ShowMarkList(CMarkListModel& model) = 0;
    // "Print/Preview Sides" (421): true when it ended with "Preview...".
    virtual bool ShowSides(CSidesModel& model) = 0;
    // "Report Strings" (358): true on OK (the model has stored the texts).
    virtual bool EditReportStrings(CProdInfoModel& model) = 0;
};
