/*
 * Carries the script and its production data out to files, and brings scripts in. A script export
 * switches the print engine to the chosen mode, rebuilds the pages, hands them to a writer for the
 * file kind, and restores the earlier mode on the way out. The production-data export first checks
 * that there is something to write and warns about numbers that may change, then writes a workbook
 * or project XML. Finished script files can be passed to a replaceable opener, which is shared by
 * the whole program.
 */
#include "app/ExportCommands.h"

#include "app/FileDialogs.h"
#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "common/Folders.h"
#include "document/CTaviDoc.h"
#include "format/TPrint.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Exceptions.h"
#include "platform/gdi/CMeasureDC.h"
#include "production/CResource.h"
#include "production/CUnit.h"
#include "reports/CHTMWriter.h"
#include "reports/CReport.h"
#include "reports/CRTFWriter.h"
#include "reports/CTXTWriter.h"
#include "reports/export/CXMLProjectWriter.h"
#include "reports/export/ReportPdfExport.h"
#include "reports/export/ScriptPdfExport.h"
#include "reports/import/ScriptImporter.h"

#include <cstdlib>

namespace {

// Held in a function so that it is constructed on first use, whatever the order in which other
// static objects start up. It is empty until SetExportedFileOpener() fills it.
ExportedFileOpener& Opener()
{
    static ExportedFileOpener opener;
    return opener;
}

// Puts the print engine's mode back however the export ends; pages built in another mode
// (an outstanding draft shows the locked pages) are built again in the mode the views use.
struct PRINT_MODE_SCOPE {
    TPrint& print;
    CDC* printer;
    int saved;
    ~PRINT_MODE_SCOPE()
    {
        // With the mode unchanged the pages are left as the export built them, which spares a
        // second pagination.
        if (print.GetPrintMode() == saved)
            return;
        print.SetPrintMode(saved);
        print.PrepareDevice(printer);
        print.BuildAllPages();
    }
};

bool WriteScriptText(TPrint& print, CDocWriter& writer, const CString& path)
{
    // Close() stays inside the try block, so an exception while finishing the file counts as a
    // failed export just like one raised while printing.
    try {
        if (!print.PrintToFile(writer, path))
            return false;
        writer.Close();
    } catch (const CException&) {
        return false;
    }
    return true;
}

} // namespace

std::vector<int> ExportablePrintModes(const CTaviDoc& doc)
{
    const TPrint& print = doc.GetPrint();
    const int first = print.GetDefaultPrintMode(doc.IsWhiteDraftShown());
    if (first == PRINT_SPEC || first == PRINT_FIRST_PRODUCTION)
        return {first};
    // The default mode goes first and is skipped in the loop, so it is not listed twice: a default
    // of PRINT_WHITE gives white, revision set, outstanding.
    std::vector<int> modes = {first};
    for (int mode : {PRINT_REVISION_SET, PRINT_OUTSTANDING, PRINT_WHITE})
        if (mode != first)
            modes.push_back(mode);
    return modes;
}

CString PrintModeName(int mode)
{
    switch (mode) {
    case PRINT_SPEC: return "Spec Draft";
    case PRINT_FIRST_PRODUCTION: return "First Production Draft";
    case PRINT_REVISION_SET: return "Revision Set";
    case PRINT_OUTSTANDING: return "Outstanding Draft";
    case PRINT_WHITE: return "White Draft";
    case PRINT_SIDES: return "Sides";
    default: return CString();
    }
}

CString ScriptExportFileName(const CTaviDoc& doc, int printMode)
{
    CString name = doc.GetTitle();
    // Only a dot after the first character starts an extension, so a title such as ".notes" is
    // kept whole.
    const int dot = name.ReverseFind('.');
    if (dot > 0)
        name = name.Left(dot);
    if (name.IsEmpty())
        name = "Untitled";
    // With title "Pilot.x" and draft number 3, the white draft becomes "Pilot_draft3", the
    // revision set "Pilot_rev2" and the outstanding draft "Pilot_draft2". A spec draft gets no
    // suffix.
    const int draft = doc.GetPrint().GetDraftNumber();
    switch (printMode) {
    case PRINT_FIRST_PRODUCTION:
    case PRINT_WHITE: name += CString::Formatted("_draft%d", draft); break;
    case PRINT_REVISION_SET: name += CString::Formatted("_rev%d", draft - 1); break;
    case PRINT_OUTSTANDING: name += CString::Formatted("_draft%d", draft - 1); break;
    case PRINT_SIDES: name += "_sides"; break;
    default: break;
    }
    return name;
}

bool WriteScriptExport(CTaviDoc& doc, CDC* printer, const CString& path, unsigned long kind,
                       const SCRIPT_EXPORT_CHOICE& choice)
{
    TraceStep("WriteScriptExport()");
    TPrint& print = doc.GetPrint();
    // Must be created before SetPrintMode(), because it records the mode to return to. Its
    // destructor runs after the return value has been worked out, so the file is written from the
    // pages of the chosen mode.
    PRINT_MODE_SCOPE scope{print, printer, print.GetPrintMode()};
    print.SetPrintMode(choice.printMode);
    print.PrepareDevice(printer);
    print.BuildAllPages();
    return WriteScriptFile(doc, printer, path, kind, choice.firstPage, choice.lastPage);
}

bool WriteScriptFile(CTaviDoc& doc, CDC* printer, const CString& path, unsigned long kind, int firstPage,
                     int lastPage)
{
    TPrint& print = doc.GetPrint();
    CPrintSetup& setup = print.GetSetup();
    // The kind must be exactly one flag; a combination of flags matches no case and returns false.
    switch (kind) {
    case FK_TXT: {
        CTXTWriter writer;
        return WriteScriptText(print, writer, path);
    }
    case FK_HTM: {
        CHTMWriter writer;
        writer.SetFontSize(4);
        writer.SetFontFace(setup.m_face);
        writer.SetTitle(doc.GetScriptTitle());
        writer.SetPreformatted(TRUE);
        return WriteScriptText(print, writer, path);
    }
    case FK_RTF: {
        // The rows of the text page start at the leftmost text position and the first
        // row's line, so the RTF margins put them where they print.
        CRTFWriter writer;
        writer.SetFont(setup.RtfFontFamily(), setup.m_face, setup.m_pointSize);
        writer.SetMargins(setup.m_textStart, 360, std::abs(setup.m_fileTopRow), 360);
        writer.SetLineSpacing(setup.m_lineHeight);
        return WriteScriptText(print, writer, path);
    }
    case FK_PDF:
        // Only this kind receives the page range; the text writers above go through PrintToFile(),
        // which is not given one.
        return ExportScriptPdf(doc, printer, path, firstPage, lastPage, g_Settings.pdfoutline != 0);
    default:
        return false;
    }
}

bool OnExportScript(CTaviDoc& doc, CDC* printer, const SCRIPT_EXPORT_CHOICE& choice)
{
    // Asked before the file dialog, so a refusal costs the user no file name.
    if (!doc.MayPrintWithNumbers(choice.printMode))
        return false;
    // Goes in as the set of kinds on offer and comes back as the one chosen, which
    // WriteScriptExport() then needs as a single flag.
    DWORD kinds = FK_TXT | FK_HTM | FK_RTF | FK_PDF;
    const CString path =
        PromptExportFileName(false, "Export Script", ScriptExportFileName(doc, choice.printMode), kinds, 2);
    if (path.IsEmpty())
        return false;
    if (!WriteScriptExport(doc, printer, path, kinds, choice)) {
        AfxMessageBox("Unable to write to file", MB_ICONEXCLAMATION);
        return false;
    }
    // The result is true once the file is written, whether or not it is then opened.
    OpenExportedFile(path, true);
    return true;
}

void OnImportScript(CTaviDoc& doc)
{
    FILE_DIALOG_REQUEST request;
    request.open = true;
    request.title = "Import";
    request.folder = GetImportInitialDir();
    request.filters = {"Importable files (*.txt *.htm *.html *.rtf)|*.txt; *.htm; *.html; *.rtf"};
    const FILE_DIALOG_ANSWER answer = RunFileDialog(request);
    if (!answer.ok || answer.path.IsEmpty())
        return;
    // Without a slash this is -1, so Mid(slash + 1) below yields the whole path as the name.
    const int slash = answer.path.ReverseFind('/');
    if (!FileExists(answer.path)) {
        AfxMessageBox("'" + answer.path.Mid(slash + 1) + "' was not found in the selected folder.");
        return;
    }
    // The folder is remembered before the import runs, so it is kept however the import turns out.
    // A file directly under the root, with its slash at 0, leaves the remembered folder alone.
    if (slash > 0)
        SetImportInitialDir(answer.path.Left(slash));
    ScriptImporter importer(&doc);
    importer.ImportFile(answer.path, ScriptImporter::FormatOfPath(answer.path));
}

bool HasProductionData(CTaviDoc& doc)
{
    // A single breakdown page in any unit's schedule is enough; units that come back null are
    // passed over.
    for (int i = 0; i < doc.GetUnitCount(); i++)
        if (CUnit* unit = doc.GetUnit(i))
            for (ELEMENT_NODE* n = unit->GetSchedule().GetNextNode(); n; n = unit->GetSchedule().GetNextNode(n))
                if (n->element && n->element->GetType() == ET_BREAKDOWN_PAGE)
                    return true;
    // Locations alone are no production data; sets, cast and every other category are.
    CElementList& resources = doc.GetResourceList();
    // The resource flag is tested before the cast, since GetCategory() may be called only on a
    // CResource.
    for (ELEMENT_NODE* n = resources.GetNextNode(); n; n = resources.GetNextNode(n))
        if (n->element && (n->element->GetFlags() & ELF_RESOURCE) &&
            static_cast<CResource*>(n->element)->GetCategory() != 17)
            return true;
    return false;
}

bool WriteProjectXml(CTaviDoc& doc, const CString& path)
{
    CXMLProjectWriter writer;
    writer.SetDocument(&doc);
    // A failed Open() returns at once, while an exception later on discards the output, so a
    // half-written project is not left to pass for a complete one.
    try {
        if (!writer.Open(path))
            return false;
        writer.WriteProject();
        writer.Close();
    } catch (const CException&) {
        writer.Discard();
        return false;
    }
    return true;
}

void OnExportProductionData(CTaviDoc& doc)
{
    TraceStep("CTaviDoc::OnExportProductionData()");
    if (!HasProductionData(doc)) {
        AfxMessageBox("No production data available");
        return;
    }
    // At most one warning is shown. Missing revision tracking comes first, because then the scene
    // numbers are absent altogether, not merely open to change. Cancel ends the command before a
    // file is asked for.
    CString warning;
    if (!doc.IsTrackingMode())
        warning = "Because revision tracking has not been activated, scene numbers will not be present in the exported "
                  "file, and the breakdown page numbers might later change.";
    else if (!doc.IsRevisedDraft())
        warning = "Because the first production draft hasn't been printed yet, the scene numbers and breakdown page "
                  "numbers in the exported file might later change.";
    if (!warning.IsEmpty() && AfxMessageBox(warning, MB_OKCANCEL) == IDCANCEL)
        return;
    DWORD kinds = FK_XLS | FK_XML;
    const CString path = PromptExportFileName(false, "Export Production Data", doc.GetDocumentBaseName(), kinds, 2, true);
    if (path.IsEmpty())
        return;
    // By now kinds holds the single chosen flag, so anything other than FK_XLS means XML.
    const bool written = kinds == FK_XLS ? doc.ExportWorkbookFile(path) : WriteProjectXml(doc, path);
    if (!written)
        AfxMessageBox("Can't write to the file " + path, MB_ICONEXCLAMATION);
}

ExportedFileOpener SetExportedFileOpener(ExportedFileOpener opener)
{
    // The former opener is handed back so that a caller can install its own for a while and
    // restore the old one later.
    ExportedFileOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

void OpenExportedFile(const CString& path, bool ask)
{
    const int dot = path.ReverseFind('.');
    const int slash = path.ReverseFind('/');
    // Leaves without a message when there is no usable extension. In "/out/a.pdf" the slash is at
    // 4 and the dot at 6, which passes; "/out/.pdf" has its dot at 5 and stops here, as does a
    // name ending in a dot.
    if (dot <= slash + 1 || dot == path.GetLength() - 1)
        return;
    CString extension = path.Mid(dot + 1);
    extension.MakeLower();
    // Compared in lower case, so "EMF" is skipped just like "emf".
    if (extension == "emf" || extension == "tdf" || extension == "wmf" || extension == "snp")
        return;
    CString upper = extension;
    upper.MakeUpper();
    // When ask is false the question is skipped and the file is opened directly. No is the default
    // button, so pressing Enter does not launch a program.
    if (ask && AfxMessageBox(CString::Formatted("Open the %s file?", upper.GetString()), MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    // An opener that was never set gives the same message as one that fails, and calling an empty
    // std::function would throw.
    if (!Opener() || !Opener()(path))
        AfxMessageBox(CString::Formatted("No application is associated with %s files.", upper.GetString()));
}

REPORT_EXPORT_OFFER ReportExportOffer(int kind, int subtype)
{
    // Indexed by kind - RK_DOOD, so the order must match the report kinds from RK_DOOD to
    // RK_CONTINUITY, and their values must stay consecutive.
    static const char* const resources[] = {"Day-Out-of-Days", "Resource List", "Resource Descriptions",
                                            "Resource Breakdown", "Resource Continuity"};
    static const char* const story[] = {"Outline",   "Threads",    "Step List", "Chrono Step List",
                                        "Locations", "Characters", "Notes",     "Story"};
    switch (kind) {
    case RK_SCHEDULE:
        if (subtype == 0)
            return {"Schedule", FK_PDF | FK_EMF | FK_HTM};
        if (subtype == 1)
            return {"Short Schedule", FK_PDF | FK_EMF | FK_HTM};
        if (subtype == 2)
            return {"Strips", FK_PDF | FK_EMF | FK_CSV | FK_TDF};
        break;
    case RK_SHEETS:
        if (subtype == 0 || subtype == 1)
            return {"Breakdown", FK_PDF | FK_EMF | FK_HTM};
        if (subtype == 2)
            return {"Call", FK_PDF | FK_EMF | FK_HTM};
        break;
    case RK_DOOD:
    case RK_RESOURCE_LIST:
    case RK_DESCRIPTIONS:
    case RK_RESOURCE_BREAKDOWN:
    case RK_CONTINUITY: return {resources[kind - RK_DOOD], FK_PDF | FK_EMF | FK_HTM | FK_XLS | FK_TDF};
    case RK_SCENE_CARDS:
    case RK_SEQUENCE_CARDS: return {"Cards", FK_PDF | FK_EMF};
    case RK_BUDGET: return {"Budget", FK_PDF | FK_EMF | FK_XLS | FK_HTM, 3};
    case RK_STORY:
        // The range check guards the eight-entry table. Subtype 2, "Step List", adds RTF and
        // subtype 6, "Notes", adds XLS to the common kinds.
        if (subtype >= 0 && subtype < 8)
            return {story[subtype], FK_PDF | FK_EMF | FK_HTM | (subtype == 2 ? int(FK_RTF) : 0) | (subtype == 6 ? int(FK_XLS) : 0)};
        break;
    default: break;
    }
    // Known kinds with an unlisted subtype break out of the switch and end here too, for example a
    // schedule with subtype 3.
    return {CString(), FK_PDF | FK_EMF};
}
