/*
 * Keeps a snapshot of the cast and its aliases as rows, and turns edits of those rows into
 * document commands. Refresh rebuilds the snapshot after each successful edit and after undo or
 * redo, so pointers to rows taken from GetGroups earlier are no longer valid. The static
 * predicates say what is allowed, and Assign, Unassign and Drop test them again before they call
 * the document.
 */
#include "app/story/CAliasModel.h"

#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "production/CCharacterResource.h"

CString CAliasModel::ROW::GetText() const
{
    if (IsAlias())
        return "aka " + alias;
    return character ? character->GetName() : CString();
}

// The serial at opening marks where the dialog's own edits begin. If it is 40, a head serial of 41
// can be undone and one of 40 cannot.
CAliasModel::CAliasModel(CTaviDoc& doc) : m_doc(doc), m_openSerial(doc.GetGroupSerial()) { Refresh(); }

void CAliasModel::Refresh()
{
    m_groups.clear();
    m_suggestions.clear();
    for (CElement* e : m_doc.GetResourceList()) {
        if (e->GetType() != ET_CHARACTER)
            continue;
        auto* character = static_cast<CCharacterResource*>(e);
        GROUP group{{character, CString()}, {}};
        for (const CString& alias : character->GetAliases())
            group.aliases.push_back({character, alias});
        if (group.aliases.empty())
            m_suggestions.push_back(character->GetName());
        m_groups.push_back(std::move(group));
    }
}

CString CAliasModel::GetAliasLabel(const ROW* selected)
{
    if (!CanType(selected))
        return "Enter alias:";
    return "Enter alias for " + selected->character->GetName() + ":";
}

bool CAliasModel::CanAssign(const ROW* selected, const CString& text)
{
    // Trim changes the string in place, hence the copy. Text made only of spaces counts as empty.
    CString trimmed = text;
    return CanType(selected) && !trimmed.Trim().IsEmpty();
}

bool CAliasModel::CanDrag(const ROW& row)
{
    return row.character && (row.IsAlias() || row.character->GetAliasCount() == 0);
}

bool CAliasModel::IsDropTarget(const ROW& dragged, const ROW& target)
{
    return target.character && !target.IsAlias() && target.character != dragged.character;
}

CString CAliasModel::DraggedAlias(const ROW& dragged) { return dragged.IsAlias() ? dragged.alias : dragged.GetText(); }

bool CAliasModel::Assign(const ROW* selected, const CString& text)
{
    CString alias = text;
    alias.Trim();
    // The order matters: CanType rejects a null selection before the command reads
    // selected->character.
    if (!CanType(selected) || alias.IsEmpty() || !m_doc.DoCmdAddAlias(selected->character, alias)) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    Refresh();
    return true;
}

bool CAliasModel::Unassign(const ROW* selected)
{
    if (!CanUnassign(selected) || !m_doc.DoCmdRemoveAlias(selected->character, selected->alias))
        return false;
    Refresh();
    return true;
}

bool CAliasModel::Drop(const ROW& dragged, const ROW& target)
{
    // Both rows are checked before the command, so a drop on an alias row or on the same character
    // never reaches the document.
    if (!CanDrag(dragged) || !IsDropTarget(dragged, target) ||
        !m_doc.DoCmdAddAlias(target.character, DraggedAlias(dragged))) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    Refresh();
    return true;
}

bool CAliasModel::CanUndo() const { return m_doc.GetUndoHeadSerial() > m_openSerial; }

bool CAliasModel::CanRedo() const { return m_doc.GetRedoHeadSerial() > m_openSerial; }

void CAliasModel::Undo()
{
    if (!CanUndo())
        return;
    // A callback replaces the document's own undo and does not add to it; the rows are rebuilt
    // either way.
    if (undo)
        undo();
    else
        m_doc.OnEditUndo();
    Refresh();
}

void CAliasModel::Redo()
{
    if (!CanRedo())
        return;
    if (redo)
        redo();
    else
        m_doc.OnEditRedo();
    Refresh();
}
