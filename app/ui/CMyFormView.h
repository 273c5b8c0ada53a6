// CMyFormView: the base of the detail and breakdown form views. A view of the document in
// a tab (a CWxView, so that the frame routes commands to it and tracks it as the active
// view) whose whole area is a scrolled form: its controls, laid out by sizers from
// CFormBuilder rows, scroll when the tab is smaller than the form. A close button (icon
// 236, "Close Window") stands in the top right corner and closes the lower row of the
// split; the form takes the font of the "Detail / Breakdown" screen-font area (2). Every
// form answers "Customize Checklist..." (109, from the structural checklist's menu).
//
// Document hints: a paragraph's text change (22) that concerns the heading of the
// current scene, act or sequence, or a cue, becomes the specific hint (165, 167, 166,
// 172); every child control but the sender then gets the hint (the program's check lists
// and combo boxes their OnDocUpdate, controls implementing IFormHintControl theirs; hint
// 0 repaints them); then the form: 0 repaints, 18 RefreshControls, 21 for area 2
// RecreateFonts, 165 to 167 FollowCurrentHeading. A hidden form (another tab of its set
// shows) only notes that it missed hints and refreshes its controls once it becomes the
// active view: a move of the caret does not refresh eight forms of which one is seen.
#pragma once

#include "app/ui/CFormBuilder.h"
#include "platform/ui/CWxView.h"

class CMyIconButton;
class CTaviDoc;
class wxScrolledWindow;

// A control of a form view that follows the document's hints (the element-bound edits
// and labels): the form passes it every hint, and its RefreshControls asks it to show
// the document's values again.
class IFormHintControl {
public:
    virtual ~IFormHintControl() = default;
    virtual void OnDocUpdate(LPARAM hint, void* object) = 0;
    virtual void RefreshFromDocument() {}
};

class CMyFormView : public CWxView {
public:
    enum { FORM_FONT_AREA = 2, CLOSE_BUTTON_ID = 1 };
    CMyFormView(wxWindow* parent, CTaviDoc* doc, int dialogId);

    CTaviDoc* GetTaviDoc() const { return m_doc; }
    int GetDialogId() const { return m_dialogId; }
    int GetHelpTopic() const { return m_helpTopic; }
    void SetHelpTopic(int topic) { m_helpTopic = topic; }
    // The scrolled window that holds the controls (their parent).
    wxScrolledWindow* GetFormWindow() const { return m_form; }
    CFormBuilder& GetForm() { return m_builder; }
    CMyIconButton* GetCloseButton() const { return m_close; }
    // The form's controls from rows, inside the house margin.
    void BuildForm(std::vector<FORM_ROW> rows);
    // The head rows across the form, then columns side by side below them, each taking
    // its share of the width and all the height left (rows with FF_GROW take it).
    void BuildFormColumns(std::vector<FORM_ROW> head, std::vector<std::vector<FORM_ROW>> columns,
                          const std::vector<int>& shares);

    // Runs once, soon after the view is made (or when a caller needs it at once): makes the
    // controls (OnCreateForm), the close button, the fonts, and shows the values.
    void InitialUpdate();
    // Makes the controls; the subclass's BuildForm goes here.
    virtual void OnCreateForm() {}
    // The form's fonts from screen-font area 2, for every control.
    virtual void RecreateFonts();
    // Shows the document's values again: the bound rows, then every control of the
    // program's own refills itself (check lists and combo boxes Fill, an element combo
    // box resetting its list first; IFormHintControls RefreshFromDocument).
    virtual void RefreshControls();
    // The current scene, act or sequence changed its heading (hints 165 to 167): in the
    // detail mode, while the form's tab set shows one of the cards (tabs 0-2), the card of
    // a heading that became the current paragraph comes forward (scene 0, sequence 1, act
    // 2), the active view staying the one that was.
    virtual void FollowCurrentHeading();

    // "Customize Checklist..." (109): the checklist dialog, then the items as the settings
    // that new scripts start from.
    void CustomizeChecklist();

    void OnUpdate(const void* sender, LPARAM hint, void* object) override;
    // The form became the frame's active view: a form that missed hints while it was
    // hidden shows the document's values again (a subclass calls this first).
    virtual void OnActivateView();
    // The view-switch commands and "Font..." of the form's context menu.
    std::vector<UINT> GetContextMenuCommands() override;
    void OnDraw(CDC&) override {}

private:
    void PlaceCloseButton();

    CTaviDoc* m_doc;
    int m_dialogId;
    int m_helpTopic = 1;
    wxScrolledWindow* m_form = nullptr;
    CMyIconButton* m_close = nullptr;
    CFormBuilder m_builder;
    bool m_initialised = false;
    // Hints came while the form was hidden: its controls wait for the form to be shown.
    bool m_stale = false;
};
