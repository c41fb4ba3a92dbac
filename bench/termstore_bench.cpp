// Building, copying, comparing and printing terms: the work under every rewriting step.
#include <benchmark/benchmark.h>

#include "printer.h"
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

}  // namespace
