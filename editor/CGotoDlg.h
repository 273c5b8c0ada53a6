// The Go To dialog without its window: the current values, the four entries (remembered
// as "LastEdit", "GotoPgS", "GotoSceneS", "GotoMinS", "GotoPercentS") and the checks of
// the Go buttons. The result is the Go button's id; the document's Go To interprets it.
#pragma once

#include "platform/base/CString.h"

class CGotoDlg {
public:
    // The edits of the "Go To" column and the answers of the Go buttons.
    enum { EDIT_PAGE = 1043, EDIT_SCENE = 1042, EDIT_TIME = 1333, EDIT_PERCENT = 1334 };
    enum { GO_SCENE = 1335, GO_PAGE = 1336, GO_TIME = 1337, GO_PERCENT = 1338 };

    // Opening: the last edit and the four entries from the settings; the page and scene
    // entries are emptied without pages or scene numbers.
    void OnInitDialog();
    // The edit that takes the focus; Enter presses its Go button.
    void OnEditFocused(int edit) { m_lastEdit = edit; }
    int GetDefaultGo() const;
    // Each answers the dialog's result (a GO_ id) or 0 while it stays open.
    int OnGoPage();
    int OnGoScene();
    int OnGoTime();
    int OnGoPercent();
    int OnGo(int button);
    // Closing: the results trimmed, the entries to the settings.
    void SaveEntries();

    // The "Current" column, set by the caller.
    CString m_currentPage, m_currentScene, m_currentTime, m_currentPercent;
    int m_pagesAvailable = 1;
    int m_scenesAvailable = 1;
    // The "Go To" entries as typed.
    CString m_pageEntry, m_sceneEntry, m_timeEntry, m_percentEntry;
    // Results.
    CString m_page, m_scene;
    double m_time = 0;
    double m_percent = 0;
    int m_lastEdit = EDIT_PAGE;
};
