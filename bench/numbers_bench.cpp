// Rational addition and multiplication through the canonical forms, as evaluation runs them (a new
// operation node over two RAT terms, rewritten in place), against bare GMP on the same values.
#include <benchmark/benchmark.h>
#include <gmpxx.h>

#include <vector>

#include "number_terms.h"
#include "ovralg.h"

namespace {

using namespace ovr;

// Pairs of fractions whose parts have the given number of bits: with 12 every part of the operands and
// of the results is a small INTEGER, as in school exercises; with 200 every part is a big one.
struct Operands {
    static constexpr int kPairs = 64;
    Handle<Interpreter> in{new Interpreter()};
    std::vector<mpq_class> values;
    std::vector<Handle<node>> terms;

    explicit Operands(int bits) {
        in->init();
        gmp_randclass random(gmp_randinit_default);
        random.seed(20240613);
        for (int i = 0; i < 2 * kPairs; ++i) {
            mpq_class q(random.get_z_bits(bits) + 1, random.get_z_bits(bits) + 2);
            q.canonicalize();
            if (q.get_den() == 1) q += mpq_class(1, 3);
            values.push_back(q);
            terms.push_back(make_rat_node(*in, q));
        }
    }
};

void canonical(benchmark::State& state, CanFunction fn) {
    Operands ops(static_cast<int>(state.range(0)));
    Handle<Interpreter>& in = ops.in;
    int i = 0;
    for (auto _ : state) {
        Handle<node> t = in->make_node(in->mk.APPLMRK, {ops.terms[i], ops.terms[i + 1]});
        fn(&in, &t);
        benchmark::DoNotOptimize(t);
        i = (i + 2) % (2 * Operands::kPairs);
    }
    state.SetItemsProcessed(state.iterations());
}

void bare(benchmark::State& state, void (*op)(mpq_ptr, mpq_srcptr, mpq_srcptr)) {
    Operands ops(static_cast<int>(state.range(0)));
    mpq_class r;
    int i = 0;
    for (auto _ : state) {
        op(r.get_mpq_t(), ops.values[i].get_mpq_t(), ops.values[i + 1].get_mpq_t());
        benchmark::DoNotOptimize(r);
        i = (i + 2) % (2 * Operands::kPairs);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_AddCanRational(benchmark::State& state) { canonical(state, add_can); }
void BM_MpqAdd(benchmark::State& state) { bare(state, mpq_add); }
void BM_MultCanRational(benchmark::State& state) { canonical(state, mult_can); }
void BM_MpqMul(benchmark::State& state) { bare(state, mpq_mul); }
BENCHMARK(BM_AddCanRational)->Arg(12)->Arg(200);
BENCHMARK(BM_MpqAdd)->Arg(12)->Arg(200);
BENCHMARK(BM_MultCanRational)->Arg(12)->Arg(200);
BENCHMARK(BM_MpqMul)->Arg(12)->Arg(200);

}  // namespace
