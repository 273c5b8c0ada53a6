/*
 * Builds the texts of the delete question from the heading's kind and its paragraph count.
 */
#include "story/CHeaderQueryDlg.h"

CString CHeaderQueryDlg::GetQuestionText() const
{
    // With kind "scene" and count 1 the question begins "That scene contains 1 paragraph."; other
    // counts take the plural.
    const CString count =
        m_paragraphs == 1 ? CString(" contains 1 paragraph.") : CString::Formatted(" contains %d paragraphs.", m_paragraphs);
    return "That " + m_kind + count + "  Which would you like to do:";
}

CString CHeaderQueryDlg::GetHeaderOnlyText() const { return "Delete just the " + m_kind + " header."; }

CString CHeaderQueryDlg::GetWithParagraphsText() const
{
    if (m_paragraphs == 1)
        return "Delete the header and the 1 paragraph.";
    if (m_paragraphs == 2)
        return "Delete the header and the 2 paragraphs.";
    return CString::Formatted("Delete the header and all %d paragraphs.", m_paragraphs);
}
