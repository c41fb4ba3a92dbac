// Sums and products of polynomials in the Component form through the canonical functions, as a pupil's
// step computes them: like terms merge in the sum, the product distributes and merges.
#include <benchmark/benchmark.h>

#include "form_terms.h"
#include "ovralg.h"

namespace {

using namespace ovr;

// The sum of (k + shift)·x^k for k = n down to 1, highest power first.
Handle<node> polynomial(Interpreter& in, int n, int shift) {
    Handle<node> x = in.make_atom_node(in.get_atom("x"));
    Handle<node> p;
    for (int k = 1; k <= n; ++k) {
        Handle<node> monomial = make_factor(in, in.make_int(k + shift), make_degree(in, x, in.make_int(k)));
        p = p ? make_component(in, monomial, p) : monomial;
    }
    return p;
}

void operation(benchmark::State& state, CanFunction fn) {
    Handle<Interpreter> in = Interpreter::create();
    in->init();
    int n = static_cast<int>(state.range(0));
    Handle<node> p = polynomial(*in, n, 0), q = polynomial(*in, n, 1);
    for (auto _ : state) {
        Handle<node> t = in->make_node(in->mk.APPLMRK, {p, q});
        fn(&in, &t);
        benchmark::DoNotOptimize(t);
    }
    state.SetComplexityN(n);
}

void BM_SumOfPolynomials(benchmark::State& state) { operation(state, add_can); }
void BM_ProductOfPolynomials(benchmark::State& state) { operation(state, mult_can); }

BENCHMARK(BM_SumOfPolynomials)->Arg(3)->Arg(6)->Arg(12);
BENCHMARK(BM_ProductOfPolynomials)->Arg(3)->Arg(6)->Arg(12);

}  // namespace
