// The document's Go To command around its dialog: the dialog is given the caret's page,
// scene number, running time and share of the total, and its answer moves the current
// paragraph to the page, scene, time or proportion asked for.
#pragma once

class CGotoDlg;
class CTaviDoc;

namespace gotocmd {
// Paginates (without pages the page column is not offered, and the user is told) and
// fills the dialog's "Current" column from the script view's caret or the current
// paragraph.
void Prepare(CTaviDoc& doc, CGotoDlg& dialog);
// The dialog's result (a Go button, or anything else for none): the target becomes the
// current paragraph and is shown; a target not found is reported and nothing moves.
void Finish(CTaviDoc& doc, const CGotoDlg& dialog, int result);
} // namespace gotocmd
