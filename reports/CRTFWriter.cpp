/*
 * Writes RTF by putting braces and control words out raw and sending text through PutChar. Both
 * paths share m_bDelimiterOwed: a control word sets it, the next text character pays it with a
 * blank, and a brace clears it because a brace ends the word by itself. BeginDocument opens the
 * outer group that EndDocument closes.
 */
#include "reports/CRTFWriter.h"

void CRTFWriter::BeginGroup()
{
    WriteByte('{');
    ++m_nGroupDepth;
    m_bDelimiterOwed = FALSE;
}

void CRTFWriter::EndGroup()
{
    WriteByte('}');
    if (m_nGroupDepth > 0)
        --m_nGroupDepth;
    m_bDelimiterOwed = FALSE;
}

void CRTFWriter::WriteControlWord(const char* word)
{
    WriteByte('\\');
    WriteRaw(word);
    // The blank is held back, because a backslash or brace that follows ends the word anyway.
    m_bDelimiterOwed = TRUE;
}

void CRTFWriter::WriteControlNumber(const char* word, int n)
{
    WriteControlWord(CString::Formatted("%s%d", word, n));
}

void CRTFWriter::PutChar(BYTE c)
{
    if (m_bDelimiterOwed) {
        WriteByte(' ');
        m_bDelimiterOwed = FALSE;
    }
    if (c == '\\' || c == '{' || c == '}')
        WriteByte('\\');
    WriteByte(c);
}

void CRTFWriter::PutText(const char* text)
{
    CDocWriter::PutText(text);
    // RTF readers skip bare line ends, so this breaks up the source and not the text.
    WriteRaw("\r\n");
}

void CRTFWriter::WriteLine(const char* bytes, int length)
{
    WriteStyledText(bytes, length);
    WriteControlWord("par");
}

void CRTFWriter::SetStyle(int style, BOOL on)
{
    static const char* const words[] = {"i", "b", "ul"};
    if (style < 0 || style >= STYLE_COUNT)
        return;
    // Off is the same word with a 0 added: b, then b0.
    WriteControlWord(on ? CString(words[style]) : CString(words[style]) + "0");
}

void CRTFWriter::PageBreak() { WriteControlWord("page"); }

void CRTFWriter::EndDocument() { EndGroup(); }

void CRTFWriter::Close()
{
    m_nGroupDepth = 0;
    CDocWriter::Close();
}

void CRTFWriter::WriteFontEntry(int index, const char* familyWord, const char* face)
{
    BeginGroup();
    // Index 0, family "swiss" and face "Arial" give f0, fswiss, then the text "Arial;" inside one
    // group.
    WriteControlNumber("f", index);
    // A control word is letters only: anything else in a family name taken from a format
    // file would start markup of its own.
    CString word("f");
    for (const char* p = familyWord ? familyWord : ""; *p; ++p)
        if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))
            word += *p;
    WriteControlWord(word);
    PutText(CString(face) + ";");
    EndGroup();
}

void CRTFWriter::SetMargins(int left, int right, int top, int bottom)
{
    m_nLeftMargin = left;
    m_nRightMargin = right;
    m_nTopMargin = top;
    m_nBottomMargin = bottom;
}

void CRTFWriter::SetFont(const char* familyWord, const char* face, int pointSize)
{
    m_strFamily = familyWord ? familyWord : "";
    m_strFace = face ? face : "";
    m_nPointSize = pointSize;
}

void CRTFWriter::BeginDocument()
{
    BeginGroup();
    WriteControlNumber("rtf", 1);
    WriteControlWord("ansi");
    WriteControlNumber("deff", 0);
    BeginGroup();
    WriteControlWord("fonttbl");
    WriteFontEntry(0, m_strFamily, m_strFace);
    EndGroup();
    WriteControlNumber("f", 0);
    // RTF counts font size in half-points: 10 points becomes fs20.
    WriteControlNumber("fs", 2 * m_nPointSize);
    WriteControlNumber("margl", m_nLeftMargin);
    WriteControlNumber("margr", m_nRightMargin);
    WriteControlNumber("margt", m_nTopMargin);
    WriteControlNumber("margb", m_nBottomMargin);
    if (m_nLineSpacing != 0) {
        WriteControlWord("sprslnsp");
        WriteControlNumber("sl", m_nLineSpacing);
    }
}
