/*
 * Keeps a type combo box in step with the document's current paragraph, using a fixed table of
 * texts and types. OnChoose sends the chosen type to the document and reads back what the
 * paragraph became, while Update refreshes the box from the document's state. Both end in SetType,
 * which derives the selection.
 */
#include "editor/CTypeComboBox.h"

#include "content/CParagraph.h"
#include "document/CTaviDoc.h"

namespace {
struct ENTRY {
    const char* text;
    BYTE type;
};
constexpr ENTRY kEntries[CTypeComboBox::EntryCount] = {
    {"Action", PT_ACTION},       {"Dialogue", PT_DIALOGUE}, {"Cue", PT_CUE},
    {"Trans In", PT_TRANS_IN},   {"Trans Out", PT_TRANS_OUT}, {"Scene", PT_SCENE},
    {"Sequence", PT_SEQUENCE},   {"Act", PT_ACT},           {"Custom", PT_CUSTOM},
};
} // namespace

const char* CTypeComboBox::GetEntryText(int index) { return index >= 0 && index < EntryCount ? kEntries[index].text : ""; }

BYTE CTypeComboBox::IndexToType(int index) { return index >= 0 && index < EntryCount ? kEntries[index].type : BYTE(NoType); }

int CTypeComboBox::TypeToIndex(BYTE type)
{
    for (int i = 0; i < EntryCount; i++)
        if (kEntries[i].type == type)
            return i;
    // A type without an entry; SetType stores this as the selection.
    return -1;
}

void CTypeComboBox::SetType(BYTE type)
{
    if (type == m_type)
        return;
    m_selection = TypeToIndex(type);
    m_type = type;
}

void CTypeComboBox::OnChoose(CTaviDoc* doc, int index)
{
    const BYTE type = IndexToType(index);
    if (!doc || type == NoType)
        return;
    doc->DoCmdConvertCurrentPara(type);
    const CParagraph* current = doc->GetCurrentPara();
    // The box shows what the paragraph became, also when the conversion was refused.
    m_type = NoType;
    // Without the reset of m_type, SetType would return early when the type has not changed.
    SetType(current ? current->GetType() : BYTE(NoType));
}

void CTypeComboBox::Update(CTaviDoc* doc, bool enable, bool multiParagraphSelection)
{
    BYTE type = NoType;
    if (doc && doc->GetCurrentPara())
        type = doc->GetCurrentPara()->GetType();
    // Selected paragraphs may differ in type, so no single type is shown and the box is disabled.
    if (multiParagraphSelection || !enable) {
        type = NoType;
        enable = false;
    }
    SetType(type);
    m_enabled = enable;
}
