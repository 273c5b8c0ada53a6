/*
 * Converts the graph settings between the document's values and slider positions, and tells the
 * graph view what to do about changes. Load has to run before the controls are shown or applied,
 * as it also notes the drawing style that OnClose compares against.
 */
#include "story/relations/CGraphSettingsDlg.h"

#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "story/relations/CGraphView.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest position, since a quotient such as 63.999 must come back as 64; a value
// that is not finite gives 0.
int Position(double v) { return std::clamp(int(std::lround(std::isfinite(v) ? v : 0)), 0, 128); }

} // namespace

int CGraphSettingsDlg::PositionOfThreshold(double t) { return Position(t * 128); }
int CGraphSettingsDlg::PositionOfRepellent(double r) { return Position((r - 0.05) / 0.04); }
int CGraphSettingsDlg::PositionOfAttraction(double a) { return Position((a - 0.01) / 0.1); }

void CGraphSettingsDlg::Load()
{
    threshold = PositionOfThreshold(m_doc.GetConnectionThreshold());
    geographic = std::clamp(m_doc.GetGeographicComponent(), 0, int(SliderMax));
    repellent = PositionOfRepellent(m_doc.GetRepellentForce());
    attraction = PositionOfAttraction(m_doc.GetAttractionForce());
    exclude = m_doc.GetExclusionLevel() == 2;
    circular = m_doc.GetCircularNodes() != 0;
    lines = m_doc.GetConnectingLines() != 0;
    m_circularAtOpen = m_doc.GetCircularNodes();
    m_linesAtOpen = m_doc.GetConnectingLines();
}

void CGraphSettingsDlg::Apply()
{
    m_doc.SetGraphSettings(ThresholdOf(threshold), geographic, RepellentOf(repellent), AttractionOf(attraction),
                           exclude ? 2 : 1, circular ? 1 : 0, lines ? 1 : 0);
    m_doc.SetModifiedFlag();
}

void CGraphSettingsDlg::Defaults()
{
    m_doc.SetDefaultGraphSettings();
    // Load overwrites the style noted at opening, so it is put back for OnClose to detect the
    // change.
    const int circularAtOpen = m_circularAtOpen, linesAtOpen = m_linesAtOpen;
    Load();
    m_circularAtOpen = circularAtOpen;
    m_linesAtOpen = linesAtOpen;
}

bool CGraphSettingsDlg::Refresh()
{
    Apply();
    if (!m_graph || m_graph->IsRunning() || !m_graph->HasNodes()) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    // With no layout running, StopLayout drops the nodes, and the repaint asked for next builds
    // them anew with the applied values.
    m_graph->StopLayout();
    m_graph->SettingsChanged(true);
    return true;
}

void CGraphSettingsDlg::OnClose()
{
    Apply();
    if (m_graph)
        m_graph->SettingsChanged(m_doc.GetCircularNodes() != m_circularAtOpen ||
                                 m_doc.GetConnectingLines() != m_linesAtOpen);
}
