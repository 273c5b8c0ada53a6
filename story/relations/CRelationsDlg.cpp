/*
 * Fills the lists of the relations dialog from the document. Load takes the current character and
 * copies the characters related to it into rows; SelectRow turns a row index into the scenes where
 * both are listed; SelectScene and OpenScene take an index into that scene list. The calls build
 * on each other in that order, and a new Load or SelectRow empties the scene list, so older scene
 * indexes end there.
 */
#include "story/relations/CRelationsDlg.h"

#include "common/TextHelpers.h"
#include "content/CParagraph.h"
#include "content/ElementAttributes.h"
#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"

#include <algorithm>

void CRelationsDlg::Load()
{
    m_rows.clear();
    m_scenes.clear();
    m_synopsis.Empty();
    CElement* current = m_doc.GetCurrentCharacter();
    m_character = current && current->GetType() == ET_CHARACTER ? static_cast<CCharacterResource*>(current) : nullptr;
    if (!m_character)
        return;
    // The relations are rebuilt here and cleared again at the end of Load, so a row copies the
    // numbers instead of pointing into the list.
    m_doc.RebuildCharacterRelations();
    CString name = m_character->GetShortName();
    TitleCase(name);
    m_caption = "Relations for " + name;
    m_column = "Characters Related to " + name;
    for (const auto& d : m_character->GetRelationList())
        if (d->other && (d->sharedScenes > 0 || d->weight > 0))
            m_rows.push_back({d->other, d->other->GetName(), d->sharedScenes, d->weight});
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const ROW& a, const ROW& b) {
        return a.sharedScenes != b.sharedScenes ? a.sharedScenes > b.sharedScenes : a.weight > b.weight;
    });
    // The cut comes after the sort, so the rows dropped are the weakest relations.
    if (m_rows.size() > size_t(MaxRows))
        m_rows.resize(MaxRows);
    m_doc.ClearCharacterRelations();
}

void CRelationsDlg::SelectRow(int row)
{
    m_scenes.clear();
    m_synopsis.Empty();
    if (!m_character || row < 0 || row >= int(m_rows.size()))
        return;
    const CCharacterResource* other = m_rows[row].character;
    for (CParagraph* p = m_doc.GetFirstParagraph(); p; p = p->GetNext()) {
        if (p->GetType() != PT_SCENE)
            continue;
        const CBreakdownPage* page = m_doc.GetBreakdownPage(p);
        if (page && page->HasResource(m_character) && page->HasResource(other))
            m_scenes.push_back({"[" + p->FormatTiming(false, true) + "]\t" + page->GetName(0), p});
    }
}

void CRelationsDlg::SelectScene(int index)
{
    // The list holds plain paragraph pointers, so the header is looked up in the script before it
    // is used.
    if (index < 0 || index >= int(m_scenes.size()) || !m_doc.IsParagraphInScript(m_scenes[index].header))
        return;
    CParagraph* header = m_scenes[index].header;
    m_doc.UpdateCurrentPara(nullptr, header);
    const CBreakdownPage* page = m_doc.GetBreakdownPage(header);
    m_synopsis = m_doc.GetPageSynopsis(page);
}

void CRelationsDlg::OpenScene(int index)
{
    if (index < 0 || index >= int(m_scenes.size()) || !m_doc.IsParagraphInScript(m_scenes[index].header))
        return;
    m_doc.FindView("CTaviView", true);
    m_doc.UpdateCurrentPara(nullptr, m_scenes[index].header);
    m_doc.GoToPosition(m_scenes[index].header, 0);
}
