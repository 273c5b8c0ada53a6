#include "app/CTaviApp.h"

#include "platform/base/Time.h"

namespace {

CTaviApp* g_app = nullptr;

} // namespace

CTaviApp::CTaviApp()
{
    if (!g_app)
        g_app = this;
    m_lastAutoSaveTick = GetTickCount();
}

CTaviApp::~CTaviApp()
{
    if (g_app == this)
        g_app = nullptr;
}

CTaviApp* GetTaviApp() { return g_app; }

SCREEN_FONT_WIDTHS::SCREEN_FONT_WIDTHS()
{
    for (int i = 0; i < 256; i++)
        regular[i] = bold[i] = charWidth;
}

SCREEN_FONT_WIDTHS& GetScreenFontWidths()
{
    static SCREEN_FONT_WIDTHS widths;
    return widths;
}
