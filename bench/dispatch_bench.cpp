// The cost of routing an algebra operation: a pair that no family takes (the whole row is tested), the
// equality of two monomials (routed to their family), and the evaluated copy the families compare
// coefficients with.
#include <benchmark/benchmark.h>

#include "dispatch.h"
#include "reader.h"

namespace {

using namespace ovr;

struct Engine {
    Handle<Interpreter> in = Interpreter::create();
    Engine() {
        in->init();
        read_source(*in, kTextSource,
                    TermStore::make_text("MARKS mrkAdd(2, 50, \"+\", 1), mrkMult(2, 60, \"*\", 1), "
                                         "mrkPow(2, 70, \"^\");"));
    }
    Handle<node> atom(const char* text) { return in->make_atom_node(in->get_atom(text)); }
    Handle<node> monomial(int coefficient) {
        Handle<node> power = in->make_node(in->mk.DEGREE, {atom("x"), in->make_int(2)});
        return in->make_node(in->mk.Factor, {in->make_int(coefficient), power});
    }
};

void BM_NoFamilyApplies(benchmark::State& state) {
    Engine e;
    Handle<node> a = e.atom("x"), b = e.atom("y");
    for (auto _ : state) {
        Handle<node> t = e.in->make_node(e.in->mk.APPLMRK, {a, b});
        benchmark::DoNotOptimize(algebras_add(&e.in, &t));
    }
}
BENCHMARK(BM_NoFamilyApplies);

void BM_EqualityOfMonomials(benchmark::State& state) {
    Engine e;
    Handle<node> a = e.monomial(3), b = e.monomial(3);
    for (auto _ : state) benchmark::DoNotOptimize(algebras_eq(*e.in, a, b));
}
BENCHMARK(BM_EqualityOfMonomials);

void BM_NumericEvalCopy(benchmark::State& state) {
    Engine e;
    Handle<node> t = read_string_term(*e.in, TermStore::make_text("mrkAdd(mrkMult(2, x), mrkPow(2, 10))"));
    for (auto _ : state) benchmark::DoNotOptimize(numeric_eval_copy(*e.in, t));
}
BENCHMARK(BM_NumericEvalCopy);

}  // namespace
