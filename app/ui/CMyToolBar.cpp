/*
 * Gives view strips their thin look and their click-to-activate behaviour, and holds the two fixed
 * tables that lead from a view class to its strip. ViewToolbarResource turns the class name into a
 * resource id, and ViewToolbarOfResource turns that id into a title and bar id. A view that gets a
 * strip therefore needs a row in both tables.
 */
#include "app/ui/CMyToolBar.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CViewHost.h"

#include <gtk/gtk.h>

#include <cstring>

namespace {
// GTK pads toolbar buttons for touch; a view's strip stays a thin line of small tools.
void StyleAsStrip(wxWindow* bar)
{
    // The provider serves the whole screen, so the first bar installs it and later bars only add
    // the style class.
    static bool installed = false;
    if (!installed) {
        installed = true;
        GtkCssProvider* css = gtk_css_provider_new();
        gtk_css_provider_load_from_data(css,
                                        ".tavi-strip { padding: 0px 2px; min-height: 0px; }"
                                        ".tavi-strip button { padding: 1px 3px; min-height: 0px; min-width: 0px; }",
                                        -1, nullptr);
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        // The screen keeps its own reference to the provider, so this one can be dropped.
        g_object_unref(css);
    }
    if (GtkWidget* widget = static_cast<GtkWidget*>(bar->GetHandle()))
        gtk_style_context_add_class(gtk_widget_get_style_context(widget), "tavi-strip");
}
} // namespace

CMyToolBar::CMyToolBar(wxWindow* parent, wxWindowID id, long style)
    : wxToolBar(parent, id, wxDefaultPosition, wxDefaultSize, style)
{
    StyleAsStrip(this);
    // The host and its view are looked up at each click. A bar whose parent is no CViewHost, or
    // whose host has no view, leaves the active view alone. Skip passes the press on to the bar's
    // default handling.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        if (auto* host = dynamic_cast<CViewHost*>(GetParent()))
            if (CMainFrame* frame = CMainFrame::GetMainFrame())
                if (host->GetView())
                    frame->SetActiveView(host->GetView());
        e.Skip();
    });
}

wxSize CMyToolBar::GetButtonSize(int index) const
{
    const wxToolBarToolBase* tool = GetToolByPos(index);
    if (!tool)
        return wxSize();
    if (tool->IsControl())
        return tool->GetControl()->GetSize();
    // A stretchable separator has no fixed width, so it counts as 0 wide; a plain one is as wide
    // as the bar's tool separation.
    if (tool->IsSeparator())
        return wxSize(tool->IsStretchable() ? 0 : GetToolSeparation(), GetToolSize().GetHeight());
    return GetToolSize();
}

// Search by resource id, as bar ids repeat: 1821 and 1816 both give 59511. An unknown id such as 9
// comes back as {9, "", 0}.
VIEW_TOOLBAR ViewToolbarOfResource(unsigned resourceId)
{
    static const VIEW_TOOLBAR table[] = {{1815, "Edit", 59510},  {1821, "Chart", 59511},    {1822, "Relations", 59512},
                                         {1823, "Step", 59513},  {1824, "Chrono", 59514},   {1825, "Schedule", 59515},
                                         {1826, "Timeline", 59516},
                                         // The explorers' caption strips all carry control id 59511.
                                         {1816, "Characters", 59511}, {1817, "Scenes", 59511},
                                         {1818, "Threads", 59511},    {1819, "Locations", 59511},
                                         {1820, "Resources", 59511}};
    for (const VIEW_TOOLBAR& t : table)
        if (t.resourceId == resourceId)
            return t;
    return {resourceId, "", 0};
}

// The whole name must match, case included, and may not be null. "CHeaderExplorerView" gives 1817,
// which the table above titles "Scenes".
unsigned ViewToolbarResource(const char* viewClass)
{
    static const struct {
        const char* viewClass;
        unsigned resource;
    } table[] = {{"CTaviView", 1815},     {"CStepView", 1823}, {"CChronoView", 1824},
                 {"CScheduleView", 1825}, {"CChartView", 1821}, {"CGraphView", 1822},
                 {"CCharacterExplorerView", 1816}, {"CHeaderExplorerView", 1817},
                 {"CThreadExplorerView", 1818}, {"CLocationExplorerView", 1819},
                 {"CResourceExplorerView", 1820},
                 {"CTimelineExplorerView", 1826}};
    for (const auto& t : table)
        if (std::strcmp(t.viewClass, viewClass) == 0)
            return t.resource;
    return 0;
}
