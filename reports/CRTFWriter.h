// CRTFWriter: RTF of the script and of the story outline.
//
// One font (index 0), page margins in twips and an optional exact line spacing. Control
// words are written raw; the first text character after one is preceded by the blank that
// ends it. Backslash and braces in text are escaped; other bytes, 128 and above included,
// are written unchanged (the document declares the ANSI code page).
#pragma once

#include "writers/CDocWriter.h"

class CRTFWriter : public CDocWriter {
public:
    void Close() override;
    void PutChar(BYTE c) override;
    // The text through PutChar, then CR LF.
    void PutText(const char* text) override;
    void BeginDocument() override;
    void EndDocument() override;
    void PageBreak() override;
    // The styled text, then the control word "par".
    void WriteLine(const char* bytes, int length) override;
    void SetStyle(int style, BOOL on) override;

    void BeginGroup();
    void EndGroup();
    void WriteControlWord(const char* word);
    // The control word followed by the number: ("fs", 20) gives \fs20.
    void WriteControlNumber(const char* word, int n);
    void WriteFontEntry(int index, const char* familyWord, const char* face);
    void SetMargins(int left, int right, int top, int bottom);
    // Family word such as "swiss", face, size in points.
    void SetFont(const char* familyWord, const char* face, int pointSize);
    // Exact line spacing in twips; 0 leaves the reader's own.
    void SetLineSpacing(int twips) { m_nLineSpacing = twips; }

    int GetGroupDepth() const { return m_nGroupDepth; }

private:
    CString m_strFamily = "swiss";
    CString m_strFace;
    int m_nPointSize = 10;
    int m_nLineSpacing = 0;
    int m_nLeftMargin = 1440;
    int m_nTopMargin = 720;
    int m_nRightMargin = 1440;
    int m_nBottomMargin = 720;
    int m_nGroupDepth = 0;
    BOOL m_bDelimiterOwed = FALSE; // a control word waits for the blank that ends it
};
