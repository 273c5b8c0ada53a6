/*
 * Turns typed entries into a result for the caller: a Go handler records its edit as the last one
 * used, checks its entry and answers its GO_ id, or 0 to keep the dialog open. Page and scene go
 * out as trimmed text, time and percent as numbers. The entries are loaded on opening and stored
 * as typed by SaveEntries.
 */
#include "editor/CGotoDlg.h"

#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "editor/DialogSettings.h"

#include <cstdlib>

using namespace dlgsettings;

void CGotoDlg::OnInitDialog()
{
    m_lastEdit = GetInt("LastEdit", EDIT_PAGE);
    // A stored value that is none of the four edits falls back to the page.
    if (m_lastEdit != EDIT_PAGE && m_lastEdit != EDIT_SCENE && m_lastEdit != EDIT_TIME && m_lastEdit != EDIT_PERCENT)
        m_lastEdit = EDIT_PAGE;
    m_pageEntry = GetString("GotoPgS");
    m_sceneEntry = GetString("GotoSceneS");
    m_timeEntry = GetString("GotoMinS");
    m_percentEntry = GetString("GotoPercentS");
    if (!m_pagesAvailable)
        m_pageEntry.Empty();
    if (!m_scenesAvailable)
        m_sceneEntry.Empty();
}

int CGotoDlg::GetDefaultGo() const
{
    switch (m_lastEdit) {
    case EDIT_SCENE: return GO_SCENE;
    case EDIT_TIME: return GO_TIME;
    case EDIT_PERCENT: return GO_PERCENT;
    default: return GO_PAGE;
    }
}

int CGotoDlg::OnGo(int button)
{
    switch (button) {
    case GO_SCENE: return OnGoScene();
    case GO_TIME: return OnGoTime();
    case GO_PERCENT: return OnGoPercent();
    default: return OnGoPage();
    }
}

int CGotoDlg::OnGoPage()
{
    m_lastEdit = EDIT_PAGE;
    m_page = Trimmed(m_pageEntry);
    if (m_page.IsEmpty() || !m_pagesAvailable) {
        PlayWaveSound(SOUND_ERROR);
        return 0;
    }
    return GO_PAGE;
}

int CGotoDlg::OnGoScene()
{
    m_lastEdit = EDIT_SCENE;
    m_scene = Trimmed(m_sceneEntry);
    if (m_scene.IsEmpty() || !m_scenesAvailable) {
        PlayWaveSound(SOUND_ERROR);
        return 0;
    }
    return GO_SCENE;
}

int CGotoDlg::OnGoTime()
{
    m_lastEdit = EDIT_TIME;
    if (Trimmed(m_timeEntry).IsEmpty()) {
        PlayWaveSound(SOUND_ERROR);
        return 0;
    }
    // atof skips leading blanks, so the entry needs no trimming here; text without a number gives
    // 0.
    m_time = std::atof(m_timeEntry);
    return GO_TIME;
}

int CGotoDlg::OnGoPercent()
{
    m_lastEdit = EDIT_PERCENT;
    if (Trimmed(m_percentEntry).IsEmpty()) {
        PlayWaveSound(SOUND_ERROR);
        return 0;
    }
    m_percent = std::atof(m_percentEntry);
    // Both ends are allowed. A value such as 120 resets result and entry before the message, so
    // the dialog stays open with an acceptable entry.
    if (m_percent < 0 || m_percent > 100) {
        m_percent = 0;
        m_percentEntry = "0.0";
        AfxMessageBox("Please enter a value between 0.0 and 100.0", MB_OK);
        return 0;
    }
    return GO_PERCENT;
}

void CGotoDlg::SaveEntries()
{
    m_page.Trim();
    m_scene.Trim();
    WriteInt("LastEdit", m_lastEdit);
    WriteString("GotoPgS", m_pageEntry);
    WriteString("GotoSceneS", m_sceneEntry);
    WriteString("GotoMinS", m_timeEntry);
    WriteString("GotoPercentS", m_percentEntry);
}
