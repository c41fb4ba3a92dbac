// The main of the benchmarks that draw with wx: wx is started around the benchmark run, on the display the
// caller gives (xvfb-run).
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

int main(int argc, char** argv) {
    // The benchmark's options first: wx refuses options it does not know.
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
