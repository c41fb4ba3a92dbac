// Rational and float arithmetic through the canonical forms, as evaluation runs them (a new operation
// node over two number terms, rewritten in place), against bare GMP on the same values; and the float
// text, written at every answer holding a float.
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
    Handle<Interpreter> in = Interpreter::create();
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

// Pairs of floats between 1 and 101 at the machine precision of the given bits, set as a rule module
// sets it (prec_gmp).
struct FloatOperands {
    static constexpr int kPairs = 64;
    Handle<Interpreter> in = Interpreter::create();
    std::vector<Handle<node>> terms;

    explicit FloatOperands(int bits) {
        in->init();
        Handle<node> setting = in->make_node(in->mk.APPLMRK, {in->make_int(bits)});
        set_def_prec_gmp(&in, &setting);
        gmp_randclass random(gmp_randinit_default);
        random.seed(20240613);
        for (int i = 0; i < 2 * kPairs; ++i) {
            mpf_class x(0, bits);
            x = random.get_f(bits) * 100 + 1;
            terms.push_back(in->make_float(x));
        }
    }
};

template <class Numbers>
void canonical(benchmark::State& state, CanFunction fn) {
    Numbers ops(static_cast<int>(state.range(0)));
    Handle<Interpreter>& in = ops.in;
    int i = 0;
    for (auto _ : state) {
        Handle<node> t = in->make_node(in->mk.APPLMRK, {ops.terms[i], ops.terms[i + 1]});
        fn(&in, &t);
        benchmark::DoNotOptimize(t);
        i = (i + 2) % (2 * Numbers::kPairs);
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

void BM_FloatText(benchmark::State& state) {
    FloatOperands ops(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ops.in->float_to_text(ops.in->float_of(ops.terms[i])->value));
        i = (i + 1) % (2 * FloatOperands::kPairs);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_AddCanRational(benchmark::State& state) { canonical<Operands>(state, add_can); }
void BM_MpqAdd(benchmark::State& state) { bare(state, mpq_add); }
void BM_MultCanRational(benchmark::State& state) { canonical<Operands>(state, mult_can); }
void BM_MpqMul(benchmark::State& state) { bare(state, mpq_mul); }
void BM_AddCanFloat(benchmark::State& state) { canonical<FloatOperands>(state, add_can); }
void BM_MultCanFloat(benchmark::State& state) { canonical<FloatOperands>(state, mult_can); }
void BM_DivCanFloat(benchmark::State& state) { canonical<FloatOperands>(state, div_can); }
void BM_PowCanFloat(benchmark::State& state) { canonical<FloatOperands>(state, pow_can); }
BENCHMARK(BM_AddCanRational)->Arg(12)->Arg(200);
BENCHMARK(BM_MpqAdd)->Arg(12)->Arg(200);
BENCHMARK(BM_MultCanRational)->Arg(12)->Arg(200);
BENCHMARK(BM_MpqMul)->Arg(12)->Arg(200);
// Float rows at the machine's precision: 100 bits (a new machine) and 256 (the calculator's module).
BENCHMARK(BM_AddCanFloat)->Arg(100)->Arg(256);
BENCHMARK(BM_MultCanFloat)->Arg(100)->Arg(256);
BENCHMARK(BM_DivCanFloat)->Arg(100)->Arg(256);
BENCHMARK(BM_PowCanFloat)->Arg(100)->Arg(256);
BENCHMARK(BM_FloatText)->Arg(100)->Arg(256);

}  // namespace
