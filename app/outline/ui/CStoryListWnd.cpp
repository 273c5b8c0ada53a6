/*
 * Serves two views with one window: the chrono flag decides which outline view the base class gets
 * from the factory and which tools go on the strip. The view reports picker changes through a
 * callback, which has an effect only once AddStripTools has made the picker.
 */
#include "app/outline/ui/CStoryListWnd.h"

#include "app/outline/CChronoView.h"
#include "app/outline/CStepView.h"
#include "app/outline/ui/CThreadPickerCtrl.h"
#include "resources/CommandIds.h"

#include <wx/toolbar.h>

// The factory captures the parameter, not m_chrono, because the base class is constructed before
// the members are set.
CStoryListWnd::CStoryListWnd(wxWindow* parent, CTaviDoc* doc, bool chrono)
    : COutlineWnd(parent, doc,
                  [chrono](CTaviDoc& d, IOutlineWindow& w) -> std::unique_ptr<COutlineView> {
                      if (chrono)
                          return std::make_unique<CChronoView>(d, w);
                      return std::make_unique<CStepView>(d, w);
                  }),
      m_chrono(chrono)
{
    // Calls that come before the picker exists are dropped. Nothing is lost by that, since the
    // picker fills itself when it is constructed.
    GetStoryView().onPickerChanged = [this](int what) {
        if (m_picker)
            m_picker->Follow(what);
    };
}

// The cast is unchecked and relies on the factory above making only story list views.
CStoryListView& CStoryListWnd::GetStoryView() const { return static_cast<CStoryListView&>(GetOutline()); }

void CStoryListWnd::AddStripTools(wxToolBar* strip)
{
    // The picker takes the strip's second place.
    m_picker = new CThreadPickerCtrl(strip, wxID_ANY, GetStoryView().GetThreadPicker(), this);
    // The tools appear in the order of these calls.
    strip->AddControl(m_picker);
    strip->AddSeparator();
    AddTool(strip, ID_INSERT_STEP, "Insert Step (Ins)");
    if (m_chrono) {
        AddTool(strip, ID_INSERT_SEQUENCE_DIVIDER, "Insert Sequence Divider (Ctrl+D)");
        AddTool(strip, ID_TOGGLE_OFF_SCREEN, "Toggle O.S.");
    } else {
        AddTool(strip, ID_INSERT_SCENE_HEADER, "Insert Scene Header");
        AddTool(strip, ID_INSERT_SEQUENCE_HEADER, "Insert Sequence Header (Ctrl+Q)");
        AddTool(strip, ID_INSERT_ACT_HEADER, "Insert Act Header (Ctrl+A)");
    }
    AddTool(strip, ID_DELETE_ITEM, "Delete Item (Del)");
    strip->AddSeparator();
    AddTool(strip, ID_NEW_THREAD, "New Thread");
    AddTool(strip, ID_THREAD_PROPERTIES, "Thread Properties");
    strip->AddSeparator();
    AddTool(strip, ID_EDIT_FIND, "Find (Ctrl+F)");
    AddTool(strip, ID_EDIT_REPLACE, "Replace (Ctrl+H)");
    if (m_chrono) {
        AddTool(strip, ID_REMOVE_ALL_DIVIDERS, "Remove All Dividers");
        AddTool(strip, ID_REVERT_SCRIPT_ORDER, "Revert to Script Order");
    } else {
        AddTool(strip, ID_REVERT_CHRONO_ORDER, "Revert to Chrono Order");
    }
}
