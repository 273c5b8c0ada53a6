// CAliasTree: the tree of the aliases dialog: every cast member (bold, expanded) with its
// aliases under it ("aka " and the alias). A row with nothing under it can be dragged onto
// another character's row: while the button is held the target under the pointer is
// highlighted and the tree scrolls when the pointer leaves it above or below (faster
// beyond 30 pixels); letting go over a target asks the dialog to make the alias.
#pragma once

#include "app/story/CAliasModel.h"

#include <wx/timer.h>
#include <wx/treectrl.h>

#include <functional>

class CAliasTree : public wxTreeCtrl {
public:
    CAliasTree(wxWindow* parent, wxWindowID id);

    // The model's rows; the character `select` is selected when it has a row.
    void Fill(const CAliasModel& model, const CCharacterResource* select);
    // The row of an item (null for none).
    const CAliasModel::ROW* GetRow(const wxTreeItemId& item) const;
    const CAliasModel::ROW* GetSelectedRow() const;
    wxTreeItemId FindItem(const CString& text) const;

    // Drag state, for the dialog and the tests.
    bool IsDragging() const { return m_dragged.IsOk(); }
    wxTreeItemId GetDropItem() const { return m_target; }
    int GetScrollStep() const { return m_scrollStep; }
    // The pointer at a client point while dragging: the step and the target follow it.
    void TrackDrag(const wxPoint& point);
    void BeginDrag(const wxTreeItemId& item);
    // Ends the drag over the current target (none: nothing is made).
    void EndDrag();

    // Told when a drag starts (the row), and when a drop asks for an alias.
    std::function<void(const CAliasModel::ROW&)> onDragStart;
    std::function<void(const CAliasModel::ROW& dragged, const CAliasModel::ROW& target)> onDrop;
    std::function<void()> onDragEnd;

private:
    void OnTimer(wxTimerEvent&);
    void SetTarget(const wxTreeItemId& item);
    std::vector<CAliasModel::ROW> m_rows; // item data indexes into it
    wxTreeItemId m_dragged;
    wxTreeItemId m_target;
    int m_scrollStep = 0;
    wxTimer m_timer;
};
