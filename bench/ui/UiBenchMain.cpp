// The windowed benchmarks' program: the toolkit started on the X server of the run (make
// bench gives it Xvfb), the user's settings left alone.
#include "bench/BenchHome.h"
#include "bench/ui/UiBench.h"

#include "app/ui/CTaviShell.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <cstdlib>

namespace {
class BenchApp : public wxApp {
public:
    int FilterEvent(wxEvent& event) override
    {
        if (CTaviShell* shell = uibench::CurrentShell())
            shell->GetIdleLoop().Filter(event);
        return wxApp::FilterEvent(event);
    }
};
} // namespace

int main(int argc, char** argv)
{
    // The user's settings and files stay untouched; the program reads the data this build
    // made (dictionaries, thesaurus) unless told otherwise.
    CBenchHome home;
    setenv("TAVI_SHARE_DIR", TAVI_BUILT_DATA, 0);
    setenv("GDK_BACKEND", "x11", 1);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
