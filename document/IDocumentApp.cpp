/*
 * Holds the one registered application object as a plain, unowned pointer.
 */
#include "document/IDocumentApp.h"

namespace {

IDocumentApp* g_documentApp = nullptr;

} // namespace

IDocumentApp* GetDocumentApp() { return g_documentApp; }

void RegisterDocumentApp(IDocumentApp* app) { g_documentApp = app; }

void UnregisterDocumentApp(IDocumentApp* app)
{
    // An object already replaced must not clear its successor.
    if (g_documentApp == app)
        g_documentApp = nullptr;
}
