// Building, copying, comparing and printing terms: the work under every rewriting step; and the lookups
// and the console log under every request.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <iterator>
#include <ostream>
#include <string>

#include "printer.h"
#include "report.h"
#include "term_store.h"

namespace {

using namespace ovr;

struct Store {
    Handle<TermStore> ts{new TermStore()};
    Handle<mark> plus, times;
    Store() {
        ts->set_parameters();
        plus = ts->get_mark("plus");
        ts->define_mark(plus, 2, 50, mark::kInfix | mark::kLeftAssoc, TermStore::make_text("+"));
        times = ts->get_mark("times");
        ts->define_mark(times, 2, 60, mark::kInfix | mark::kLeftAssoc, TermStore::make_text("*"));
    }
    // A sum of n products c_i * x_i.
    Handle<node> polynomial(int n) {
        Handle<node> sum = ts->make_int(0);
        for (int i = 0; i < n; ++i) {
            Handle<node> x = ts->make_atom_node(ts->get_atom("x" + std::to_string(i)));
            sum = ts->make_node(plus, {sum, ts->make_node(times, {ts->make_int(i + 1), x})});
        }
        return sum;
    }
};

void BM_BuildTerm(benchmark::State& state) {
    Store s;
    for (auto _ : state) benchmark::DoNotOptimize(s.polynomial(static_cast<int>(state.range(0))));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildTerm)->Arg(100);

void BM_CopyAndCompare(benchmark::State& state) {
    Store s;
    Handle<node> t = s.polynomial(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(s.ts->equal_terms(s.ts->copy_term(t), t));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CopyAndCompare)->Arg(100);

void BM_PrintTerm(benchmark::State& state) {
    Store s;
    Handle<node> t = s.polynomial(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(term_text(*s.ts, t));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrintTerm)->Arg(100);

// The reader asks for every operator-like token whether it is an infix text: a module declares a few
// hundred marks, and most tokens asked about are no infix text.
void BM_FindMarkByInfix(benchmark::State& state) {
    Store s;
    for (int i = 0; i < 300; ++i) {
        Handle<mark> m = s.ts->get_mark("mark" + std::to_string(i));
        if (i % 10 == 0)
            s.ts->define_mark(m, 2, 50, mark::kInfix, TermStore::make_text("op" + std::to_string(i)));
    }
    const std::string_view asked[] = {"+", "op150", "(", ",", "op290", "=="};
    for (auto _ : state)
        for (std::string_view text : asked) benchmark::DoNotOptimize(s.ts->find_mark_by_infix(text));
    state.SetItemsProcessed(state.iterations() * std::size(asked));
}
BENCHMARK(BM_FindMarkByInfix);

// The log of one request on a machine without a log stream, as the host writes it, flushing every piece.
void BM_ConsoleLogOfARequest(benchmark::State& state) {
    int null_fd = open("/dev/null", O_WRONLY);
    ConsoleStreamBuf buffer(null_fd);
    std::ostream console(&buffer);
    console << std::unitbuf;
    for (auto _ : state) {
        console << "\n" << "\nnew iteration" << "\n" << "    SolveType : " << 1 << "\n" << "    Task      : "
                << "1//2+!1//3" << "\n    Total time: 0:0:0.001" << "\n    Result    : " << "5//6"
                << "\n    TERMINATE_THREAD\nClose iteration";
    }
    buffer.flush_all();
    close(null_fd);
}
BENCHMARK(BM_ConsoleLogOfARequest);

}  // namespace
