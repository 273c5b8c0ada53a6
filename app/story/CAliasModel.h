// CAliasModel: the "Aliases" dialog without its window. Every cast member is a row with
// its aliases under it ("aka " and the alias); an alias is assigned by typing it for the
// selected character, or by dragging a row that has nothing under it (an alias, or a
// character without aliases) onto another character; an alias row is unassigned. Every
// change is the document's alias command, with its checks and its undo group.
//
// The dialog's Undo and Redo step only through the groups made while it is open: they
// are enabled by the undo ring's own group serials (CTaviDoc::GetUndoHeadSerial), so a
// full ring, which keeps its counts equal as old groups fall out, never hides a new one.
#pragma once

#include "platform/base/CString.h"

#include <functional>
#include <vector>

class CCharacterResource;
class CTaviDoc;

class CAliasModel {
public:
    struct ROW {
        CCharacterResource* character; // the row's character, or the alias's owner
        CString alias;                 // empty for a character's row
        CString GetText() const;       // the name, or "aka " and the alias
        bool IsAlias() const { return !alias.IsEmpty(); }
    };
    // A character's row and the rows of its aliases.
    struct GROUP {
        ROW row;
        std::vector<ROW> aliases;
    };

    explicit CAliasModel(CTaviDoc& doc);

    // The cast in resource-list order with their aliases, and the suggestions: the cast
    // members without aliases.
    void Refresh();
    const std::vector<GROUP>& GetGroups() const { return m_groups; }
    const std::vector<CString>& GetSuggestions() const { return m_suggestions; }

    // The label over the alias box for the selection (null: nothing selected) and
    // whether the box and Assign may be used with the box's text.
    static CString GetAliasLabel(const ROW* selected);
    static bool CanType(const ROW* selected) { return selected && !selected->IsAlias(); }
    static bool CanAssign(const ROW* selected, const CString& text);
    static bool CanUnassign(const ROW* selected) { return selected && selected->IsAlias(); }
    // A row can be dragged when nothing hangs under it; a drop target is another
    // character's row that is not the dragged alias's own.
    static bool CanDrag(const ROW& row);
    static bool IsDropTarget(const ROW& dragged, const ROW& target);
    // The alias a dragged row gives: its text without "aka ".
    static CString DraggedAlias(const ROW& dragged);

    // Each answers true when the document changed; a refusal plays the error sound (the
    // document shows its own messages).
    bool Assign(const ROW* selected, const CString& text);
    bool Unassign(const ROW* selected);
    bool Drop(const ROW& dragged, const ROW& target);

    bool CanUndo() const;
    bool CanRedo() const;
    // Undo and Redo as the main frame's commands (so a pending edit ends first); tests
    // and headless callers leave them to the document's own.
    std::function<void()> undo, redo;
    void Undo();
    void Redo();

private:
    CTaviDoc& m_doc;
    unsigned long long m_openSerial;
    std::vector<GROUP> m_groups;
    std::vector<CString> m_suggestions;
};
