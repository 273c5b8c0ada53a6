/*
 * Binds a form to the production part of the model's print format and keeps dependent controls
 * enabled or greyed by what is checked or chosen. OnCreatePage builds the rows, and UpdateControls
 * derives the enabled states from the controls. The revision page settings are edited in a
 * separate dialog, passed in as a function: OnRevisionPages gives it a copy of the values and
 * stores them when it returns true. The slug alignment goes through a table, because the position
 * in the list is not the stored value.
 */
#include "format/ui/CPageProduction.h"

#include "format/RevisionDialogs.h"
#include "platform/base/AfxMessageBox.h"

#include <wx/choice.h>

CPageProduction::CPageProduction(CSetupSheetModel& model,
                                 std::function<bool(wxWindow*, REV_PAGE_VALUES&)> editRevisionPages)
    : CSetupPage("Production Formats", HELP_TOPIC, model, CSetupSheetModel::PAGE_PRODUCTION),
      m_editRevisionPages(std::move(editRevisionPages))
{
}

void CPageProduction::OnCreatePage()
{
    // A reference to the model's own values. The slug text's two functions capture it and are
    // called after this one returns, so the model must outlive the form.
    PRINT_FORMAT& v = m_model.m_values;
    // The stored alignment for each list position, in the same order as the four choices of the
    // slug alignment row. Reordering one without the other would store the wrong alignment.
    const std::vector<int> alignments(std::begin(CSetupSheetModel::kSlugAlignOfPosition),
                                      std::end(CSetupSheetModel::kSlugAlignOfPosition));
    std::vector<FORM_ROW> rows = {
        {.id = IDC_LEFT_AT, .kind = FK_EDIT, .label = "Left numbers at:", .bind = FloatBind(v.m_leftSceneAt),
         .group = "Scene numbers", .width = 60},
        {.id = IDC_RIGHT_NUMBERS, .kind = FK_CHECK, .label = "Right numbers at:", .bind = FormBind(v.m_rightSceneNumbers),
         .group = "Scene numbers"},
        {.id = IDC_RIGHT_AT, .kind = FK_EDIT, .bind = FloatBind(v.m_rightSceneAt), .group = "Scene numbers",
         .flags = FF_SAME_ROW, .width = 60},
        {.id = IDC_BOLD_NUMBERS, .kind = FK_CHECK, .label = "Bold numbers", .bind = FormBind(v.m_boldSceneNumbers),
         .group = "Scene numbers"},
        {.id = IDC_SLUG_TEXT,
         .kind = FK_EDIT,
         .label = "Slug text:",
         .bind = FormBind([&v] { return FORM_VALUE(v.m_slug.GetText()); },
                          [&v](const FORM_VALUE& t) {
                              // A form value can hold other types than text; one that is not a
                              // string leaves the slug as it is.
                              if (const CString* s = std::get_if<CString>(&t))
                                  v.m_slug.SetText(*s);
                          }),
         .group = "Revisions",
         .width = 300},
        {.id = IDC_SLUG_ALIGN,
         .kind = FK_CHOICE,
         .label = "Slug alignment:",
         .bind = FormBind(v.m_slugAlign),
         .group = "Revisions",
         .choices = {"Left (with Action)", "Right (with Action)", "Centered (on Action)", "Centered (on Dialogue)"},
         .values = alignments,
         .width = 220},
        {.id = IDC_SLUG_INDENT, .kind = FK_EDIT, .label = "Indent:", .bind = FloatBind(v.m_slugIndent),
         .group = "Revisions", .flags = FF_SAME_ROW, .width = 60},
        {.id = IDC_MARK, .kind = FK_EDIT, .label = "Revision mark:", .bind = FormBind(v.m_revisionMark),
         .group = "Revisions", .width = 60},
        {.id = IDC_MARK_AT, .kind = FK_EDIT, .label = "at:", .bind = FloatBind(v.m_revisionMarkAt), .group = "Revisions",
         .flags = FF_SAME_ROW, .width = 60},
        {.id = IDC_REVISION_PAGES,
         .kind = FK_BUTTON,
         .label = "Revision Page Generation...",
         .group = "Revisions",
         .action = [this] { OnRevisionPages(); }},
        {.id = IDC_OMITTED, .kind = FK_EDIT, .label = "OMITTED:", .bind = FormBind(v.m_omittedString),
         .group = "Omitted scenes", .width = 220},
        {.id = IDC_AND, .kind = FK_EDIT, .label = "AND:", .bind = FormBind(v.m_andString), .group = "Omitted scenes", .width = 220},
        {.id = IDC_THRU, .kind = FK_EDIT, .label = "THRU:", .bind = FormBind(v.m_thruString), .group = "Omitted scenes", .width = 220},
        {.id = IDC_CONTINUED, .kind = FK_CHECK, .label = "Indicate CONTINUED scenes", .bind = FormBind(v.m_continuedScenes),
         .group = "Continued scenes"},
        {.id = IDC_CONTINUED_AT, .kind = FK_EDIT, .label = "Bottom (CONTINUED) at:", .bind = FloatBind(v.m_bottomContinuedAt),
         .group = "Continued scenes", .width = 60},
    };
    BuildPage(std::move(rows));
    // Without the revision pages' dialog the button has nothing to open.
    EnableControl(IDC_REVISION_PAGES, bool(m_editRevisionPages));
    FollowClicks();
}

bool CPageProduction::OnSetActive()
{
    CSetupPage::OnSetActive();
    // The flag lives in the model, not in the page. It is set before the message is queued, so
    // activating the page again before the message appears does not queue a second one.
    if (!m_model.m_tracking && !m_model.m_productionNoticeShown) {
        m_model.m_productionNoticeShown = true;
        // Once the page shows, not over the page being left.
        CallAfter([] { AfxMessageBox(CSetupSheetModel::kProductionNotice, MB_ICONINFORMATION); });
    }
    return true;
}

void CPageProduction::UpdateControls()
{
    EnableControl(IDC_RIGHT_AT, IsChecked(IDC_RIGHT_NUMBERS));
    EnableControl(IDC_CONTINUED_AT, IsChecked(IDC_CONTINUED));
    auto* align = GetForm().Find<wxChoice>(IDC_SLUG_ALIGN);
    // GetSelection gives -1 when nothing is chosen. That fails the range test below and counts as
    // alignment 0 instead of reading outside the table.
    const int position = align ? align->GetSelection() : 0;
    const int alignment = position >= 0 && position < 4 ? CSetupSheetModel::kSlugAlignOfPosition[position] : 0;
    EnableControl(IDC_SLUG_INDENT, CSetupSheetModel::IsSlugIndentEnabled(alignment));
}

void CPageProduction::OnRevisionPages()
{
    if (!m_editRevisionPages)
        return;
    CPrintSetup shown;
    // Fills the format part of a full print setup, the type that FromFormat and ToFormat are
    // called with here.
    static_cast<PRINT_FORMAT&>(shown) = m_model.m_values;
    REV_PAGE_VALUES values = CRevPageModel::FromFormat(shown);
    // Cancelling returns before anything is written, so the model and the modified state stay as
    // they were.
    if (!m_editRevisionPages(this, values))
        return;
    // The setup began as a copy of the page's values, so whatever ToFormat does not touch goes
    // back to the model unchanged.
    CRevPageModel::ToFormat(values, shown);
    m_model.m_values = shown;
    SetModified(true);
}
