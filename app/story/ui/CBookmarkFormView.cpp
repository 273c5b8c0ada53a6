/*
 * Keeps the list of bookmarks in step with the document and offers the bookmark commands as
 * buttons. OnCreateForm lays out the buttons and the list and then calls Rebuild; later hints
 * arrive in OnListHint, which marks the list out of date, rebuilds it or rewrites single lines.
 * The toggle button and the toggle command share ToggleBookmark.
 */
#include "app/story/ui/CBookmarkFormView.h"

#include "app/story/ui/CParagraphListBox.h"
#include "app/story/ui/StoryFormHelpers.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ElementFormRows.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/ui/CCmdTarget.h"
#include "resources/CommandIds.h"

CBookmarkFormView::CBookmarkFormView(wxWindow* parent, CTaviDoc* doc)
    : CParagraphListForm(parent, doc, 1101, 15, "CBookmarkFormView activated")
{
    OnCommand(ID_BOOKMARK_TOGGLE, [this] { ToggleBookmark(); });
    // Stays enabled without a current paragraph, since ToggleBookmark answers that case with the
    // error sound. Only the check mark follows the document.
    CCmdTarget::OnUpdate(ID_BOOKMARK_TOGGLE, [this](CCmdUI& ui) {
        bool checked = false;
        GetTaviDoc()->OnUpdateToggleBookmark(checked);
        ui.Enable(true);
        ui.SetCheck(checked ? 1 : 0);
    });
}

void CBookmarkFormView::OnCreateForm()
{
    BuildFormColumns(
        {
            IconButtonRow(IDC_COLLECTIONS, 398, "Edit Bookmark Collections", [this] { EditCollections(); }),
            IconButtonRow(IDC_CLEAR_ALL, 399, "Clear All Bookmarks", [this] { ClearAll(); }, FF_SAME_ROW),
            IconButtonRow(IDC_TOGGLE, 400, "Toggle Bookmark", [this] { ToggleBookmark(); }, FF_SAME_ROW),
            IconButtonRow(IDC_HELP, 480, CString(), [this] { ShowFormHelp(GetHelpTopic()); }, FF_SAME_ROW),
        },
        {{ListRow()}}, {1});
    Rebuild(false);
}

void CBookmarkFormView::Fill(CParagraphListBox& list, bool keepTop) { list.FillBookmarks(keepTop); }

void CBookmarkFormView::OnListHint(CParagraphListBox& list, LPARAM hint, const CParagraph* para)
{
    switch (hint) {
    case HINT_PARA_INSERTED:
    case HINT_PARA_REMOVING:
        // A paragraph without a bookmark counts too when its neighbour has one, because a cue and
        // its speech can share a line: a speech inserted after a bookmarked cue changes the cue's
        // line.
        if (para && (para->IsBookmarked() || (para->GetPrev() && para->GetPrev()->IsBookmarked()) ||
                     (para->GetNext() && para->GetNext()->IsBookmarked())))
            MarkOutOfDate();
        break;
    case HINT_DEFERRED_BOOKMARKS: Rebuild(true); break;
    case HINT_DOCUMENT_CHANGED: Rebuild(false); break;
    case HINT_PARA_TEXT:
        // A combined line shows the neighbour's text too.
        if (para) {
            // When the speech of a bookmarked cue is edited, the hint names the speech but the
            // line belongs to the cue, which the call for the previous paragraph reaches.
            list.RefreshLine(para);
            list.RefreshLine(para->GetPrev());
            list.RefreshLine(para->GetNext());
        }
        break;
    default: break;
    }
}

void CBookmarkFormView::EditCollections()
{
    // Without a main frame the button does nothing.
    if (CMainFrame* frame = CMainFrame::GetMainFrame())
        frame->ExecuteCommand(ID_BOOKMARK_COLLECTIONS);
}

void CBookmarkFormView::ClearAll() { GetTaviDoc()->ConfirmClearBookmarks(); }

void CBookmarkFormView::ToggleBookmark()
{
    CTaviDoc* doc = GetTaviDoc();
    if (!doc->GetCurrentPara())
        PlayWaveSound(SOUND_ERROR);
    else
        doc->DoCmdToggleBm(doc->GetCurrentPara());
}
