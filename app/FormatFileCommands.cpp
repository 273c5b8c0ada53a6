/*
 * Connects the file dialog, the format reader and writer, and the document's format name. Both
 * commands get a path from PromptExportFileName, pass it to the file code and set the document's
 * name last, so a cancel or a failure keeps the old name.
 */
#include "app/FormatFileCommands.h"

#include "app/FileDialogs.h"
#include "document/CTaviDoc.h"
#include "format/CPrintSetup.h"
#include "format/FormatFile.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Exceptions.h"

namespace {

// The folder the format files share (CTaviApp::GetInitialFolder).
constexpr int kFormatFolder = 3;

} // namespace

bool SaveFormatCommand(CTaviDoc& doc, CPrintSetup& format)
{
    // Passed by reference and overwritten with the kind chosen; as only one kind is accepted, the
    // path alone tells the outcome.
    DWORD kinds = FK_STP;
    const CString path = PromptExportFileName(false, "Save Format", doc.GetFormatName(), kinds, kFormatFolder);
    if (path.IsEmpty())
        return false;
    try {
        SaveFormatFile(path, format);
    } catch (const CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_ICONEXCLAMATION);
        return false;
    }
    doc.SetFormatName(FormatFileName(path));
    return true;
}

bool LoadFormatCommand(CTaviDoc& doc, CPrintSetup& format)
{
    DWORD kinds = FK_STP;
    const CString path = PromptExportFileName(true, "Load Format", doc.GetFormatName(), kinds, kFormatFolder);
    if (path.IsEmpty())
        return false;
    CString damage;
    FormatFileResult result = FORMAT_FILE_DAMAGED;
    try {
        result = ReadFormatFile(path, format, &damage);
    } catch (const CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_ICONEXCLAMATION);
        return false;
    }
    // This result has a fixed message; the remaining failures show the text that came back in
    // damage.
    if (result == FORMAT_FILE_NOT_FORMAT) {
        AfxMessageBox(NotFormatFileMessage, MB_ICONEXCLAMATION);
        return false;
    }
    if (result != FORMAT_FILE_OK) {
        AfxMessageBox(damage, MB_ICONEXCLAMATION);
        return false;
    }
    doc.SetFormatName(FormatFileName(path));
    return true;
}
