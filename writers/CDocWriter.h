// CDocWriter: a paginated document written through a CFileWriter.
//
// The script's text export drives it as Open, BeginDocument, then per page BeginPage, one
// WriteLine per printed line and PageBreak, finally EndDocument. The report export writes
// tables: Open, BeginDocument, WriteTable per table, EndDocument.
//
// Line text is in the program's encoding: bytes 1, 2, 3 switch underline, bold and italic
// on, 4, 5, 6 switch them off, 30 is a line break inside a paragraph (dropped here); every
// other byte is a code page 1252 character. Style switches nest per style.
#pragma once

#include "writers/CFileWriter.h"

class CReport;
class CTable;

class CDocWriter : public CFileWriter {
public:
    enum Style { STYLE_ITALIC = 0, STYLE_BOLD = 1, STYLE_UNDERLINE = 2, STYLE_COUNT = 3 };

    // Format-specific; nothing in the base.
    virtual void BeginDocument() {}
    virtual void EndDocument() {}
    virtual void BeginPage() {}
    virtual void PageBreak() {}
    // The styled text of a line (length bytes, NULs included), then CR LF.
    virtual void WriteLine(const char* bytes, int length);
    // Called when a style really changes (see SwitchStyle); nothing in the base.
    virtual void SetStyle(int style, BOOL on) {}
    // One report table; nothing in the base.
    virtual void WriteTable(CTable& table) {}
    // The report's tables from `first` through WriteTable: up to the last table, or with
    // oneFile up to the table before the next titled one. Answers the index after the
    // last table written.
    int WriteTables(CReport& report, int first, bool oneFile);

    // Characters through PutChar, style bytes through SwitchStyle, byte 30 dropped.
    void WriteStyledText(const char* bytes, int length);
    // Counts nested switches: SetStyle on the first "on" and on the "off" that ends the
    // last one; an "off" with none on does nothing.
    void SwitchStyle(int style, BOOL on);

    int GetStyleCount(int style) const { return style >= 0 && style < STYLE_COUNT ? m_nStyle[style] : 0; }

private:
    int m_nStyle[STYLE_COUNT] = {0, 0, 0};
};
