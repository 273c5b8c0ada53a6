// RevisionSession: a document in revision tracking on the virtual printer, for the tests
// of locked drafts and revision pages: tracking on, a first production draft printed and
// locked, then the revision set built after edits, with a readable dump of its pages
// and of the marked lines.
#pragma once

#include "document/CTaviDoc.h"
#include "platform/gdi/CMeasureDC.h"
#include "bench/ScriptGenerator.h"
#include "tests/support/MessageRecorder.h"

#include <string>
#include <vector>

namespace testsupport {

// The first production draft of a tracked document printed from its preview (on the
// virtual printer) and locked.
inline void PrintAndLockFirstDraft(CTaviDoc& doc)
{
    TPrint& print = doc.GetPrint();
    CMeasureDC dc;
    dc.SetMapMode(MM_TWIPS);
    print.SetPrintMode(PRINT_FIRST_PRODUCTION);
    print.PrepareDevice(&dc);
    print.BuildAllPages();
    print.m_printOrigin = 1;
    doc.LockPrintedDraft(true);
}

struct RevisionSession {
    CTaviDoc doc;
    CMeasureDC dc;
    int linesPerPage = 0; // 0 keeps the format's

    RevisionSession()
    {
        dc.SetMapMode(MM_TWIPS);
        doc.SetPathName("/nonexistent/session.scp");
        doc.SetRevisionSave([] { return true; });
    }
    TPrint& Print() { return doc.GetPrint(); }

    // The script from (type, text) pairs, laid out for the screen, undo emptied. Scene,
    // sequence and act headings get their detail elements, as a script read from a file
    // has them, so that the integrity check a lock runs finds the script sound.
    void Build(const std::vector<std::pair<BYTE, const char*>>& specs)
    {
        doc.DeleteContents();
        CParagraph* last = doc.GetSentinel();
        for (const auto& [type, text] : specs) {
            auto* p = new CParagraph(text, type);
            doc.LinkParagraphAfter(p, last);
            doc.RelayoutParagraph(p);
            last = p;
        }
        AddHeadingDetails(doc);
        doc.UndoFlushCue();
    }
    // Prepares the device for the mode and builds every page of the job.
    void BuildPages(int mode)
    {
        TPrint& print = Print();
        print.SetPrintMode(mode);
        print.PrepareDevice(&dc);
        if (linesPerPage) {
            print.GetSetup().m_linesPerPage = linesPerPage;
            print.GetSetup().m_maxLines = linesPerPage + 4;
        }
        print.BuildAllPages();
    }
    // Tracking on, the first production draft printed from a preview and locked. A
    // generated script gets its heading details first, as a typed one has them.
    void StartAndLock()
    {
        AddHeadingDetails(doc);
        doc.OnRevisionTrackingMode();
        BuildPages(PRINT_FIRST_PRODUCTION);
        Print().m_printOrigin = 1;
        doc.LockPrintedDraft(true);
    }
    // The idle pass after the edits, then the revision set.
    void BuildRevisionSet()
    {
        doc.IdleRepaginate(true);
        BuildPages(PRINT_REVISION_SET);
    }

    // One line per page: its number, "R" when revised (a job page) else "-", the slug.
    std::string PageList()
    {
        std::string out;
        CPageList& pages = Print().GetPages();
        for (CPage* p = pages.GetNext(nullptr); p; p = pages.GetNext(p)) {
            out += std::string(p->m_number.Format()) + ((p->m_flags & PAGE_JOB) ? " R" : " -");
            if (!p->m_slug.GetText().IsEmpty())
                out += " " + std::string(p->m_slug.GetText());
            out += "\n";
        }
        return out;
    }
    // Every line that carries a mark, by its text ("gap before" and the paragraph's
    // text for a marked gap line).
    std::string MarkedLines()
    {
        std::string out;
        for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
            for (int i = 0; i < p->GetLineCount(); i++) {
                const PARA_LINE* l = p->GetLineRecord(i);
                if (!GetLineMarkBits(l))
                    continue;
                if (l->length) {
                    std::string text(p->GetText() + l->start, l->length);
                    text.erase(text.find_last_not_of(' ') + 1);
                    out += text + "\n";
                } else {
                    out += "gap before " + std::string(p->GetPlainText()) + "\n";
                }
            }
        return out;
    }
};

} // namespace testsupport
