// Late-bound calls into a server library loaded from a scratch install folder, and events to its sinks.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "class_loader.h"
#include "event_sink.h"
#include "gauge_ids.h"
#include "scratch_install.h"

namespace {

// One registered test server and one object of it for the whole run.
struct Server {
    // The library is put into the install folder and registered there before the loader is built,
    // and the object is created last. If registration fails the constructor returns early, leaving
    // both loader and gauge null.
    Server() : install(std::filesystem::temp_directory_path(), "com_bench") {
        std::filesystem::path library = install.add_library(GAUGE_LIBRARY, "gauge.so");
        if (!install.hivetool(HIVETOOL, "register", library)) return;
        loader = std::make_unique<com::ClassLoader>(install.folder(), std::vector<std::string>{"gauge"});
        loader->create(gauge::prog_id, gauge);
    }
    // Members are destroyed in reverse order, so the object is released while its loader still
    // exists, and the loader goes before the install folder.
    ScratchInstall install;
    std::unique_ptr<com::ClassLoader> loader;
    com::ComPtr<com::IDispatch> gauge;
};

Server& server() {
    // Built on the first call and kept until the program exits. Each benchmark takes its reference
    // before its timed loop, so registering and loading are not measured.
    static Server shared;
    return shared;
}

void BM_InvokePropertyGetByDispid(benchmark::State& state) {
    com::IDispatch& gauge = *server().gauge;
    com::Variant result;
    for (auto _ : state) {
        gauge.Invoke(gauge::member::value, com::PropertyGet, {}, &result, nullptr);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_InvokePropertyGetByDispid);

void BM_InvokeMethodWithTwoByReferenceResults(benchmark::State& state) {
    com::IDispatch& gauge = *server().gauge;
    com::Variant width, height;
    // The references point at width and height, which must outlive the calls. The answers arrive
    // there, so Invoke gets no result pointer.
    com::Variant args[] = {com::Variant::ref(width), com::Variant::ref(height)};
    for (auto _ : state) {
        gauge.Invoke(gauge::member::get_size, com::Method, args, nullptr, nullptr);
        benchmark::DoNotOptimize(height);
    }
}
BENCHMARK(BM_InvokeMethodWithTwoByReferenceResults);

void BM_InvokePropertyGetByName(benchmark::State& state) {
    com::IDispatch& gauge = *server().gauge;
    com::Variant result;
    for (auto _ : state) {
        // The name is passed on each call; the difference from BM_InvokePropertyGetByDispid is
        // what calling by name costs.
        com::invoke_by_name(gauge, "value", com::PropertyGet, {}, &result);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_InvokePropertyGetByName);

// A method that fires one event with an I4 argument, to as many sinks as the argument says.
void BM_EventToSinks(benchmark::State& state) {
    com::IDispatch& gauge = *server().gauge;
    // Declared before the connections, so it is destroyed after them: the sinks' handlers hold a
    // reference to it.
    std::int64_t heard = 0;
    // With an argument of 0 the vector is empty and nothing is connected, which gives the cost of
    // the call without listeners.
    std::vector<com::EventConnection> connections(static_cast<std::size_t>(state.range(0)));
    for (com::EventConnection& connection : connections) {
        com::ComPtr<com::EventSink> sink = com::EventSink::create(gauge::events_iid);
        sink->on(gauge::event::changed,
                 [&heard](std::span<com::Variant> args) { heard += *args[0].as<std::int32_t>(); });
        connection.connect(gauge, gauge::events_iid, *sink);
    }
    com::Variant n(1);
    for (auto _ : state) gauge.Invoke(gauge::member::notify, com::Method, std::span(&n, 1), nullptr, nullptr);
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_EventToSinks)->Arg(0)->Arg(3);

}  // namespace
