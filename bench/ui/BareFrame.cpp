// The yardstick of the program's memory and start-up: a bare toolkit frame with a menu, two
// toolbars and a status bar. It prints the milliseconds from its start to its first paint
// and its resident memory then, as TAVISTREL2 does under TAVI_STARTUP_PROBE, and quits.
#include "app/ui/CTaviWxApp.h"

#include <gdk/gdk.h>
#include <wx/aui/aui.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/statusbr.h>

#include <cstdio>
#include <cstdlib>

namespace {
class BareApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "bare");
        m_aui = new wxAuiManager(frame);
        auto* bar = new wxMenuBar;
        for (const char* title : {"&File", "&Edit", "&View", "&Help"}) {
            auto* menu = new wxMenu;
            for (int i = 0; i < 8; i++)
                menu->Append(wxID_ANY, wxString::Format("Item %d", i));
            bar->Append(menu, title);
        }
        frame->SetMenuBar(bar);
        for (int t = 0; t < 2; t++) {
            auto* tools = new wxAuiToolBar(frame, wxID_ANY);
            wxBitmap bitmap(16, 16);
            for (int i = 0; i < 8; i++)
                tools->AddTool(wxID_ANY, wxString(), bitmap);
            tools->Realize();
            m_aui->AddPane(tools, wxAuiPaneInfo().ToolbarPane().Top().Row(0).Position(t));
        }
        auto* client = new wxPanel(frame);
        client->Bind(wxEVT_PAINT, [client](wxPaintEvent&) {
            wxPaintDC dc(client);
            static bool first = true;
            if (first) {
                first = false;
                gdk_display_sync(gdk_display_get_default());
                std::printf("first paint after %.1f ms, resident %ld kB\n", ProcessAgeMs(), ResidentKb());
                std::fflush(stdout);
                wxTheApp->CallAfter([] { wxTheApp->GetTopWindow()->Close(true); });
            }
        });
        m_aui->AddPane(client, wxAuiPaneInfo().CenterPane());
        frame->CreateStatusBar(6);
        m_aui->Update();
        frame->SetSize(853, 682);
        frame->Bind(wxEVT_CLOSE_WINDOW, [this, frame](wxCloseEvent&) {
            m_aui->UnInit();
            delete m_aui;
            m_aui = nullptr;
            frame->Destroy();
        });
        frame->Show();
        return true;
    }

private:
    wxAuiManager* m_aui = nullptr;
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(BareApp);

int main(int argc, char** argv)
{
    setenv("GDK_BACKEND", "x11", 1);
    return wxEntry(argc, argv);
}
