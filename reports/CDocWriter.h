// CDocWriter: a paginated document export: begin and end, pages, lines of script text
// with the in-text style codes (1/4 underline, 2/5 bold, 3/6 italic on/off; 30 a line
// break, dropped), and report tables. The base does nothing but write lines.
#pragma once

#include "reports/CFileWriter.h"

class CTable;

enum { STYLE_ITALIC = 0, STYLE_BOLD = 1, STYLE_UNDERLINE = 2 };

class CDocWriter : public CFileWriter {
public:
    virtual void BeginDocument() {}
    virtual void EndDocument() {}
    virtual void BeginPage() {}
    virtual void PageBreak() {}
    // The styled bytes, then CR LF.
    virtual void WriteLine(const char* bytes, int length);
    virtual void SetStyle(int style, bool on) {}
    virtual void WriteTable(const CTable& table) {}

    void WriteStyledText(const char* bytes, int length);
    // Nested switches: SetStyle is called only when a style's count leaves or reaches 0;
    // a stray "off" does nothing.
    void SwitchStyle(int style, bool on);

protected:
    int m_styleCount[3] = {};
};
