/*
 * Connects the print engine to the document, the application object and the main frame for one
 * job. Constructing the object registers it as the engine's host and destroying it takes it out
 * again, so it must live as long as the job, and the document must outlive it.
 */
#include "document/CScriptPrintJob.h"

#include "common/CWinAppEx.h"
#include "document/CTaviDoc.h"
#include "document/DocWindows.h"

CScriptPrintJob::CScriptPrintJob(CTaviDoc& doc) : m_doc(doc) { m_doc.GetPrint().SetJobHost(this); }

CScriptPrintJob::~CScriptPrintJob() { m_doc.GetPrint().SetJobHost(nullptr); }

bool CScriptPrintJob::ShowPrintDialog(CPrintInfo& info, bool& titlePage, bool& previewButton)
{
    // Both answers are set before the dialog runs, so they also hold when no dialog is installed.
    titlePage = true;
    previewButton = false;
    return printDialog ? printDialog(info, titlePage, previewButton) : true;
}

void CScriptPrintJob::SetPrintJobName(const CString& name)
{
    if (CWinAppEx* app = GetWinAppEx())
        app->SetPrintJobName(name);
}

// Without a main frame the name comes back empty.
CString CScriptPrintJob::GetRevisionSetName(int mode, int draft)
{
    IDocFrame* frame = CTaviDoc::GetFrame();
    return frame ? frame->GetRevisionSetName(mode, draft) : CString();
}

void CScriptPrintJob::ShowRevisionSet(int mode, int draft, const CString& text)
{
    if (IDocFrame* frame = CTaviDoc::GetFrame())
        frame->ShowRevisionSet(mode, draft, text);
}

void CScriptPrintJob::TimingCalc() { m_doc.TimingCalc(true); }

int CScriptPrintJob::GetTotalTime() { return m_doc.GetTotalTime(); }

void CScriptPrintJob::ClearRunningTimes()
{
    for (CParagraph* p = m_doc.GetFirstParagraph(); p; p = p->GetNext())
        p->SetTiming(0);
}

const CParagraph* CScriptPrintJob::GetCurrentParagraph() { return m_doc.GetCurrentPara(); }

bool CScriptPrintJob::IsPrintingFromPreview()
{
    CWinAppEx* app = GetWinAppEx();
    return app && app->m_printFromPreview;
}

bool CScriptPrintJob::TakePreviewRequest()
{
    CWinAppEx* app = GetWinAppEx();
    if (!app || !app->m_pendingPreview)
        return false;
    // The request is cleared as it is read, so one request is answered true once.
    app->m_pendingPreview = 0;
    return true;
}

bool CScriptPrintJob::IsDocumentCorrupt() { return m_doc.CheckIntegrity(true); }

// The callback is tested first, because calling an empty std::function throws.
bool CScriptPrintJob::AskLockQuestion() { return lockQuestion && lockQuestion(); }

void CScriptPrintJob::LockDraft(TPrint&) { m_doc.LockPrintedDraft(true); }

void CScriptPrintJob::OpenExportedFile(const CString& path)
{
    if (openExported)
        openExported(path);
}
