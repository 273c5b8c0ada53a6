/*
 * Keeps the pointer GetTaviApp answers: the first object built registers itself, and only that
 * object's destruction clears it.
 */
#include "app/CTaviApp.h"

#include "platform/base/Time.h"

namespace {

CTaviApp* g_app = nullptr;

} // namespace

CTaviApp::CTaviApp()
{
    if (!g_app) {
        g_app = this;
        RegisterDocumentApp(this);
    }
    m_lastAutoSaveTick = GetTickCount();
    InitPrintKinds(3);
}

CTaviApp::~CTaviApp()
{
    if (g_app == this) {
        g_app = nullptr;
        UnregisterDocumentApp(this);
    }
}

CTaviApp* GetTaviApp() { return g_app; }
