/*
 * Copies a paragraph's text and type into dialog fields and, on OK, compares the fields with the
 * paragraph again, so that an undo group is opened only for a real difference.
 */
#include "editor/CEditLockedParaDlg.h"

#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "document/UndoGroupCodes.h"

void CEditLockedParaDlg::OnInitDialog()
{
    m_text = m_para->GetPlainText();
    m_types.clear();
    m_typeIndex = -1;
    const BYTE type = m_para->GetType();
    if (type == PT_ACTION || type == PT_SCENE) {
        m_types = {PT_ACTION, PT_SCENE};
        m_typeIndex = type == PT_ACTION ? 0 : 1;
    }
}

bool CEditLockedParaDlg::OnOK()
{
    CString text = m_text;
    text.Trim();
    if (text.IsEmpty())
        return false;
    BYTE type = m_para->GetType();
    if (m_types.size() > 1 && m_typeIndex >= 0 && m_typeIndex < int(m_types.size()))
        type = m_types[size_t(m_typeIndex)];
    // A scene's text is put into capitals before the comparison, so changing the action "Int.
    // hall" to a scene counts as a text change as well and runs both edits below.
    if (type == PT_SCENE)
        text.MakeUpper();
    const bool textChanged = text != m_para->GetPlainText();
    if (!textChanged && type == m_para->GetType())
        return true;
    m_doc->UndoAddHeadAtPara(UG_EDIT_PARAGRAPH, m_para);
    m_doc->NotifyViews(nullptr, HINT_LOCKED_PARA_EDIT);
    if (textChanged) {
        m_doc->ReplaceParaText(m_para, text, -1, false, text.GetLength(), true);
        m_doc->NotifyViews(nullptr, HINT_PARA_TEXT, m_para);
    }
    if (type != m_para->GetType())
        m_doc->ConvertParaAt(nullptr, m_para, type);
    return true;
}
