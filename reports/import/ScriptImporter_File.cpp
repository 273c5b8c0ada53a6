// The import command's model side: the checks and questions before the import, the new
// document it fills, and what the writer is told afterwards.
#include "reports/import/ScriptImporter.h"

#include "common/Diagnostics.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "document/IDocumentApp.h"
#include "document/ScriptFile.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Encoding.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The whole file, or false when it cannot be read; tooLarge tells a file above the bound.
bool ReadWholeFile(const char* path, std::vector<BYTE>& bytes, bool& tooLarge)
{
    tooLarge = false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(fopen(OsPath(path).c_str(), "rb"), fclose);
    if (!file)
        return false;
    if (fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    const long size = ftell(file.get());
    if (size < 0 || fseek(file.get(), 0, SEEK_SET) != 0)
        return false;
    if (ULONGLONG(size) > ScriptImporter::MaxFileSize) {
        tooLarge = true;
        return false;
    }
    bytes.resize(size_t(size));
    return fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

} // namespace

void ScriptImporter::ResetForImport()
{
    SuspendSounds(0);
    if (IDocumentApp* app = GetDocumentApp())
        app->SetLastDoc("");
    // A new document, but without the starting paragraphs of File New: the import
    // fills it, and an import that finds nothing says so in the script.
    m_document->DeleteContents();
    m_document->SetFilePassword(nullptr);
    m_document->SetPathName("");
    m_document->SetTitle("Untitled");
    m_document->SetModifiedFlag(TRUE);
    SuspendSounds(1);
}

void ScriptImporter::KeepLastOfBookmarkRuns()
{
    // Of each run of consecutive doubtful paragraphs only the last stays marked, so that
    // the writer checks a spot once. The import is no history to undo.
    m_document->SuspendUndo();
    for (CParagraph* p = m_document->GetFirstParagraph(); p; p = p->GetNext()) {
        CParagraph* next = p->GetNext();
        if (p->IsBookmarked() && next && next->IsBookmarked())
            m_document->ClearBookmark(p);
    }
    m_document->ResumeUndo();
}

void ScriptImporter::ImportFile(const char* path, Format format)
{
    DWORD passwordHash = 0;
    if (ProbeScriptFileRetry(path, passwordHash) > 0) {
        AfxMessageBox("The selected file is already a Tavistrel document.  Use the 'Open' command from the 'File' "
                      "menu to open it.");
        return;
    }
    if (!m_document->SaveModified())
        return;
    std::vector<BYTE> bytes;
    bool tooLarge = false;
    if (!ReadWholeFile(path, bytes, tooLarge)) {
        AfxMessageBox(tooLarge ? "The file is too large to import." : "Unable to open file.", MB_ICONERROR);
        return;
    }
    ResetForImport();
    m_document->LockSelection();
    ReadAllLines(bytes.data(), bytes.size(), format);
    std::vector<BYTE>().swap(bytes); // the lines hold the text now
    CleanLines();
    Analyse();
    const bool mostlyTrouble = CreateParagraphs();
    if (!m_document->GetFirstParagraph()) {
        auto* para = new CParagraph("Import failed", PT_ACTION);
        para->SetFlags(PARA_IMPORTED);
        m_document->LinkParagraphAfter(para, nullptr);
        m_document->LayoutAllParagraphs();
    }
    if (m_progress)
        m_progress->SetText("");
    m_document->ConvertVersion1();
    // What the conversion recorded is no history: the import cannot be taken back.
    m_document->UndoFlushCue();
    m_document->UnlockSelection();
    if (m_document->GetBookmarkCount() > 0 && !mostlyTrouble)
        KeepLastOfBookmarkRuns();
    m_document->NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
    if (m_document->GetBookmarkCount() > 0)
        AfxMessageBox("Likely trouble spots have been bookmarked");
    if (m_unmapped > 0)
        AfxMessageBox(CString::Formatted("%d characters have no place in the script's character set and became "
                                         "\"?\".",
                                         m_unmapped));
    m_document->CheckIntegrity(true);
}
