// CPDFWriter: a PDF 1.3 file of pages of text, lines, rectangles, ellipses and pie
// slices, with page labels, an outline and a document information dictionary. Contents
// are not compressed. Every font used is a TrueType font embedded as a subset of the
// characters the document shows, with its widths and descriptor, so that the file looks
// the same on every reader; a face the system cannot find falls back to the standard font
// of its kind. Driven only by the PDF device context (CPDFDC), in points from the page's
// bottom left. All line ends in the file are CR LF.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "writers/CDocWriter.h"
#include "reports/export/CLineSegment.h"

#include <bitset>
#include <memory>
#include <string>
#include <vector>

struct PDF_OUTLINE_ENTRY {
    CString title;
    int level = 0;
    int sequence = 0;
    int count = 0;
    int page = 0;
    double y = 0;
    PDF_OUTLINE_ENTRY* parent = nullptr;
    PDF_OUTLINE_ENTRY* next = nullptr;
    PDF_OUTLINE_ENTRY* previous = nullptr;
    PDF_OUTLINE_ENTRY* firstChild = nullptr;
    PDF_OUTLINE_ENTRY* lastChild = nullptr;
};

class CPDFWriter : public CDocWriter {
public:
    enum { MaxFonts = 16 };

    CPDFWriter();
    ~CPDFWriter() override;

    void PutChar(BYTE c) override;
    void WriteRaw(const char* text) override;
    void WriteByte(BYTE c) override;
    void BeginDocument() override;
    void PageBreak() override;
    virtual void Finish();
    virtual void BeginLabeledPage(const char* label);

    void SetPageSize(int width, int height)
    {
        m_pageWidth = width;
        m_pageHeight = height;
    }
    void SetMergeLines(bool merge) { m_mergeLines = merge; }
    void SetOutlinesOff(bool off) { m_outlinesOff = off; }
    void SetAuthor(const CString& author) { m_author = author; }
    void SetSubject(const CString& subject) { m_subject = subject; }

    // y: inches from the page top, or -1 for the base line of the last text.
    void AddOutlineEntry(const char* title, int level, double y);
    void SelectFont(const LOGFONT& font, int size);

    void DrawText(double x, double y, const char* bytes, int length, COLORREF color, double angle);
    void DrawLine(double x1, double y1, double x2, double y2, double width, COLORREF color);
    void DrawRectangle(double x, double y, double width, double height, COLORREF fill, COLORREF stroke,
                       double lineWidth);
    void FillRectangle(double x, double y, double width, double height, COLORREF fill);
    void DrawEllipse(double left, double top, double right, double bottom, COLORREF fill, COLORREF stroke,
                     double lineWidth);
    void DrawPie(double x, double y, double radius, double start, double sweep, COLORREF fill, COLORREF stroke,
                 double lineWidth);

    int GetPageCount() const { return m_pageCount; }
    // The real-number form of the file: at most four decimals, no trailing zeros.
    static std::string FormatReal(double value);

private:
    struct FONT_ENTRY {
        LOGFONT font;
        std::bitset<256> used; // the characters shown, for the subset
    };

    // Output primitives.
    void Name(const char* name);
    void Number(int value);
    void Real(double value);
    void Reference(int object);
    void String(const char* bytes, int length);
    void Key(const char* name, const char* value);
    void KeyNumber(const char* name, int value);
    void KeyReference(const char* name, int object);
    void Line(const char* text);
    void BeginObject();
    void EndObject();
    // A stream object of the bytes, with extra dictionary entries.
    void StreamObject(const std::string& bytes, const std::string& extra = std::string());

    // Graphics state.
    void SetLineWidth(double width);
    void SetStrokeColor(COLORREF color);
    void SetFillColor(COLORREF color);
    void SetColor(COLORREF color, COLORREF& current, const char* grey, const char* rgb);
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void Stroke();
    void EndText();
    void FlushPendingLines();
    void Arc(double cx, double cy, double r, double start, double sweep);
    // A rectangle path painted by the operator ("B" fill and stroke, "f" fill).
    void Box(double x, double y, double width, double height, const char* paint);

    void WriteFonts(std::vector<int>& fontObjects);
    bool WriteEmbeddedFont(int number, FONT_ENTRY& entry, int& objectOut);
    void WriteStandardFont(int number, const LOGFONT& font);
    int WriteOutline(int pagesObject);

    bool m_outlinesOff = false;
    CString m_author;
    CString m_subject;
    std::vector<std::unique_ptr<PDF_OUTLINE_ENTRY>> m_outline;
    double m_currentY = 0;
    std::string m_pageLabels;
    CLineSegmentList m_pendingLines;
    double m_lineWidth = 1.0;
    COLORREF m_strokeColor = 0;
    COLORREF m_fillColor = 0;
    double m_pointX = -1, m_pointY = -1;
    bool m_pathOpen = false;
    bool m_inText = false;
    int m_selectedFont = 1;
    int m_selectedSize = 10;
    int m_textFont = 0;
    int m_textSize = 0;
    double m_lastX = 0, m_lastY = 0;
    double m_lastStep = 0;
    std::vector<FONT_ENTRY> m_fonts;
    bool m_buffering = false;
    bool m_pageOpen = false;
    std::string m_content;
    int m_objectCount = 0;
    bool m_objectOpen = false;
    std::string m_xref;
    int m_pageCount = 0;
    int m_catalog = 0, m_pages = 0, m_info = 0, m_firstFont = 0, m_firstContent = 0, m_outlines = 0;
    int m_pageWidth = 612, m_pageHeight = 792;
    bool m_mergeLines = false;
};
