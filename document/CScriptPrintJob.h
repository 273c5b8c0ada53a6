// CScriptPrintJob: the document's side of a script print or preview. It answers the print
// engine's questions from the document (timing, the current paragraph, the integrity
// check, the lock), the application (the job's name, prints from a preview) and the main
// frame (the status panes), and asks the user through the dialogs the windowing layer
// gives it. It is installed in the engine for the time of one job.
#pragma once

#include "format/TPrint.h"

#include <functional>

class CTaviDoc;

class CScriptPrintJob : public TPrint::JOB_HOST {
public:
    explicit CScriptPrintJob(CTaviDoc& doc);
    ~CScriptPrintJob() override;
    CScriptPrintJob(const CScriptPrintJob&) = delete;
    CScriptPrintJob& operator=(const CScriptPrintJob&) = delete;

    // The dialogs; unset, a print runs over every page with its title page, and a lock
    // question is answered no.
    std::function<bool(CPrintInfo& info, bool& titlePage, bool& previewButton)> printDialog;
    std::function<bool()> lockQuestion;
    std::function<void(const CString& path)> openExported;

    bool ShowPrintDialog(CPrintInfo& info, bool& titlePage, bool& previewButton) override;
    void SetPrintJobName(const CString& name) override;
    CString GetRevisionSetName(int mode, int draft) override;
    void ShowRevisionSet(int mode, int draft, const CString& text) override;
    void TimingCalc() override;
    int GetTotalTime() override;
    void ClearRunningTimes() override;
    const CParagraph* GetCurrentParagraph() override;
    bool IsPrintingFromPreview() override;
    bool TakePreviewRequest() override;
    bool IsDocumentCorrupt() override;
    bool AskLockQuestion() override;
    void LockDraft(TPrint& print) override;
    void OpenExportedFile(const CString& path) override;

private:
    CTaviDoc& m_doc;
};
