// Writing a built report to files: HTML, comma-separated and tab-delimited values (one
// file or one file per titled table), the step list's outline as RTF, and the workbook.
#include "reports/CReport.h"

#include "budget/CBudget.h"
#include "content/CElement.h"
#include "document/CTaviDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/CFile.h"
#include "platform/base/Exceptions.h"
#include "production/CUnit.h"
#include "reports/CCSVWriter.h"
#include "reports/CHTMWriter.h"
#include "reports/CRTFWriter.h"
#include "writers/CBiff5Writer.h"

#include <vector>

namespace {

// Splits a path at the last "." that stands after the last "\" and "/"; without one the
// extension is empty and the path stays whole.
void SplitExtension(const CString& path, CString& base, CString& extension)
{
    const std::string& s = path.Str();
    const size_t slash = s.find_last_of("/\\");
    const size_t dot = s.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        base = path;
        extension.Empty();
        return;
    }
    base = CString(s.substr(0, dot).c_str());
    extension = CString(s.substr(dot).c_str());
}

// Writes the document and puts the file in place; false when the file could not be
// written (the writer then drops it, so an earlier file of that name stays).
bool WriteDocument(CReport& report, CDocWriter& writer, int first, bool oneFile)
{
    try {
        writer.BeginDocument();
        writer.WriteTables(report, first, oneFile);
        writer.EndDocument();
        writer.Close();
    } catch (const CException&) {
        writer.Discard();
        return false;
    }
    return true;
}

// The script outline into an open RTF writer: a title paragraph, then one paragraph per
// element of the outline list, sized by its kind (acts largest, scenes in italics, steps
// indented by two blanks).
void WriteOutlineRtf(CTaviDoc& doc, CRTFWriter& writer)
{
    writer.SetFont("swiss", "Arial", 8);
    writer.BeginDocument();
    writer.WriteControlNumber("outlinelevel", 1);
    writer.WriteControlNumber("f", 0);
    writer.WriteControlNumber("fs", 40);
    writer.WriteControlWord("qc");
    writer.PutText(doc.GetScriptTitle() + " Outline");
    writer.WriteControlWord("par");
    writer.WriteControlWord("ql");
    CElementList& list = doc.GetOutlineElementList();
    for (ELEMENT_NODE* node = list.GetNextNode(); node; node = list.GetNextNode(node)) {
        CElement* element = node->element;
        const BYTE type = element->GetType();
        int level = 5, size = 16;
        if (type == 3)
            level = 2, size = 32;
        else if (type == 2)
            level = 3, size = 24;
        else if (type == 1)
            level = 4;
        writer.WriteControlNumber("outlinelevel", level);
        writer.WriteControlNumber("f", 0);
        writer.WriteControlNumber("fs", size);
        CString text = element->GetName(EF_NAME);
        if (type == 4)
            text = "  " + text;
        if (type == 1)
            writer.WriteControlWord("i");
        writer.PutText(text);
        if (type == 1)
            writer.WriteControlNumber("i", 0);
        writer.WriteControlWord("par");
    }
    writer.EndDocument();
}

} // namespace

CString CReport::TableFileName(const CString& base, const CString& title, const CString& extension)
{
    std::string clean;
    for (const char ch : title.Str()) {
        const BYTE c = BYTE(ch);
        if (c < 32 || c == 127) {
            // Line breaks in titles ("Actors\r\nDay-Out-of-Days") become one blank.
            if (!clean.empty() && clean.back() != ' ')
                clean += ' ';
        } else if (c == '/' || c == '\\') {
            clean += '-';
        } else if (c == '.' && !clean.empty() && clean.back() == '.') {
            clean.back() = '_';
        } else {
            clean += ch;
        }
    }
    while (!clean.empty() && clean.back() == ' ')
        clean.pop_back();
    return base + "_" + CString(clean.c_str()) + extension;
}

bool CReport::ExportToWriter(CDocWriter& writer, const char* path)
{
    if (!writer.Open(path))
        return false;
    return WriteDocument(*this, writer, 0, false);
}

bool CReport::ExportTables(CDocWriter& writer, const char* path)
{
    CString base, extension;
    SplitExtension(path ? path : "", base, extension);
    enum { UNDECIDED, YES, NO } overwrite = UNDECIDED;
    bool result = true;
    int i = GetTableCount() > 0 && !GetTable(0).GetTitle().IsEmpty() ? 0 : NextTitledTable(0);
    while (i < GetTableCount()) {
        const CString name = TableFileName(base, GetTable(i).GetTitle(), extension);
        if (overwrite != YES && CFile::Exists(name)) {
            if (overwrite == UNDECIDED) {
                const int answer = AfxMessageBox("Overwrite existing file(s)?", MB_YESNOCANCEL | MB_ICONQUESTION);
                if (answer == IDCANCEL)
                    return false;
                overwrite = answer == IDYES ? YES : NO;
            }
            if (overwrite == NO) {
                i = NextTitledTable(i);
                continue;
            }
        }
        if (writer.IsOpen())
            writer.Discard();
        if (!writer.Open(name)) {
            result = false;
            // Cancel ends the export; a file was not written, so it still fails.
            if (AfxMessageBox("Unable to write to file " + name, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDCANCEL)
                return false;
            i = NextTitledTable(i);
            continue;
        }
        if (!WriteDocument(*this, writer, i, true))
            result = false;
        i = NextTitledTable(i);
    }
    return result;
}

bool CReport::ExportHtml(const char* path, const CString& title, bool split, bool bordered)
{
    CHTMWriter writer;
    writer.SetTableBorders(bordered);
    writer.SetTitle(title);
    writer.SetFontFace(GetFontFace());
    return split ? ExportTables(writer, path) : ExportToWriter(writer, path);
}

bool CReport::ExportCsv(const char* path, bool split)
{
    CCSVWriter writer;
    writer.SetSeparator(CCSVWriter::SEPARATOR_COMMA);
    return split ? ExportTables(writer, path) : ExportToWriter(writer, path);
}

bool CReport::ExportTabText(const char* path, bool split)
{
    CCSVWriter writer;
    writer.SetSeparator(CCSVWriter::SEPARATOR_TAB);
    return split ? ExportTables(writer, path) : ExportToWriter(writer, path);
}

bool CReport::ExportRtf(const char* path)
{
    // Only the step list has an RTF form; any other report writes no file and fails,
    // rather than leaving an empty document reported as written.
    if (m_kind != RK_STORY || m_subtype != 2 || !m_doc)
        return false;
    CRTFWriter writer;
    if (!writer.Open(path))
        return false;
    try {
        WriteOutlineRtf(*m_doc, writer);
        writer.Close();
    } catch (const CException&) {
        writer.Discard();
        return false;
    }
    return true;
}

void CReport::WriteWorkbook(CBiff5Writer& writer)
{
    std::vector<CString> names;
    for (int t = 0; t < GetTableCount(); ++t) {
        const CString& title = GetTable(t).GetTitle();
        names.push_back(title.IsEmpty() ? CString::Formatted("Tab %d", t + 1) : title);
    }
    writer.BeginWorkbook(int(names.size()), names.data(), GetFontFace());
    for (int t = 0; t < GetTableCount(); ++t)
        GetTable(t).WriteToSpreadsheet(writer, m_avgCharWidth, false);
}

bool CReport::ExportWorkbook(const char* path)
{
    CBiff5Writer writer;
    if (!writer.SetPath(path))
        return false;
    if (m_kind == RK_BUDGET) {
        const std::vector<CUnit*> units = GetUnits();
        if (units.empty())
            return true;
        CUnit* unit = m_subtype >= 0 && m_subtype < int(units.size()) ? units[size_t(m_subtype)] : units.front();
        return unit->GetBudget() && unit->GetBudget()->ExportToSpreadsheet(writer);
    }
    WriteWorkbook(writer);
    return writer.Close();
}

bool CReport::GetPageLabel(int k, CString& label) const
{
    label.Empty();
    if (k < 1 || k > GetPageCount())
        return false;
    const REPORT_PAGE& page = GetPage(k - 1);
    const CTable& table = GetTable(page.table);
    label = table.m_pageLabel;
    const bool own = !label.IsEmpty();
    if (label.IsEmpty()) {
        label = CString::Formatted("%d", page.verticalPage + 1);
        if (page.extraParts > 0) {
            std::string letters;
            for (int n = page.part + 1; n > 0; n = (n - 1) / 26)
                letters.insert(letters.begin(), char('A' + (n - 1) % 26));
            label += "-" + CString(letters.c_str());
        }
    }
    if ((m_kind == RK_SHEETS && m_subtype != 2) || m_kind == RK_SCENE_CARDS || m_kind == RK_SEQUENCE_CARDS)
        return true;
    return m_kind == RK_BUDGET && own;
}
