// The screen fonts of the views: per font area a face and a point size, stored in the
// display section, stepped by the Enlarge and Reduce font commands, and the script
// view's font measured into the screen font record.
#include "app/CTaviApp.h"

#include "common/Diagnostics.h"
#include "common/SCREEN_FONT_WIDTHS.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/gdi/CDC.h"

#include <algorithm>

namespace {
// The face the menus use on this desktop; the screen-font areas of the lists and forms
// default to it.
constexpr const char* kMenuFace = "Arial";
constexpr int kMenuPoints = 9;

CString TrimmedFace(CString face)
{
    face.Trim();
    return face;
}

// The page layout's face: the script format's, with "Courier New" for any Courier.
CString PageLayoutFace()
{
    CTaviDoc* doc = CTaviDoc::GetTheDocument();
    if (!doc)
        return CString();
    CString face = doc->GetPrintSetup().m_face;
    if (face.Find("Courier") >= 0)
        face = "Courier New";
    return TrimmedFace(face);
}
} // namespace

CString CTaviApp::DefaultScreenFont(int area, int& size)
{
    if (area == 0 || area == 1) {
        const int w = CWinAppEx::GetDisplayInfo().screenWidth;
        size = std::clamp(w / ((w - 800) / 40 + 100), 8, 16);
        if (area == 1) {
            const CString face = PageLayoutFace();
            return face.IsEmpty() ? CString("Courier New") : face;
        }
        return "Courier New";
    }
    size = kMenuPoints;
    return kMenuFace;
}

void CTaviApp::FontKeyNames(int area, CString& pointKey, CString& faceKey)
{
    pointKey = CString::Formatted("point%d", area);
    faceKey = CString::Formatted("typface%d", area);
}

CString CTaviApp::LoadFontInfo(int area, int& size)
{
    TraceStep("CTaviApp::LoadFontInfo()");
    CString pointKey, faceKey;
    FontKeyNames(area, pointKey, faceKey);
    size = GetDisplayInt(pointKey, 0);
    if (size == 0)
        size = -1;
    CString face = area == 1 ? PageLayoutFace() : TrimmedFace(GetDisplayString(faceKey));
    if (size < 4 || face.IsEmpty()) {
        int defaultSize = 0;
        const CString defaultFace = DefaultScreenFont(area, defaultSize);
        if (size < 4)
            size = defaultSize;
        if (face.IsEmpty())
            face = defaultFace;
        SaveFontInfo(area, size, face, false);
    }
    return face;
}

void CTaviApp::SaveFontInfo(int area, int size, const CString& face, bool notify)
{
    CString pointKey, faceKey;
    FontKeyNames(area, pointKey, faceKey);
    WriteDisplayInt(pointKey, size);
    WriteDisplayString(faceKey, face);
    if (notify)
        if (CTaviDoc* doc = CTaviDoc::GetTheDocument())
            doc->NotifyViews(nullptr, HINT_LAYOUT_OR_FONT, reinterpret_cast<void*>(intptr_t(area)));
}

int CTaviApp::StepFontSize(int area, int direction)
{
    int s = 0;
    const CString face = LoadFontInfo(area, s);
    const int lowest = s < 2 ? 2 : s < 4 ? s : 4;
    const int highest = std::min(s > 30 ? s : 30, 64);
    // Every face the program draws with is scalable: the next size is one point away.
    const int answer = s + (direction > 0 ? 1 : -1);
    if (answer < lowest || answer > highest) {
        PlayWaveSound(SOUND_ERROR);
        return 0;
    }
    SaveFontInfo(area, answer, face, true);
    return answer;
}

bool CTaviApp::GetScriptFontMetrics(CDC& dc, bool pageLayout)
{
    int size = 0;
    const CString face = LoadFontInfo(pageLayout ? 1 : 0, size);
    int formatLine = 0;
    if (pageLayout)
        if (CTaviDoc* doc = CTaviDoc::GetTheDocument()) {
            const CPrintSetup& setup = doc->GetPrintSetup();
            formatLine = setup.ToScreenUnits(setup.m_lineHeight, dc.GetDeviceCaps(LOGPIXELSX) * std::max(size, 4));
        }
    return MeasureScreenFont(dc, face, std::max(size, 4), pageLayout, formatLine);
}
