// The polynomial gcd and the sum of two fractions through the engine's canonical functions, on school
// exercises and on univariate polynomials of degree 10, 20 and 50 with 8-bit coefficients. The
// polynomials of degree n are P·C and Q·C with random P, Q, C of degree n/2 drawn from a fixed linear
// congruential sequence (x := 1103515245·x + 12345 mod 2^31, coefficient = (x >> 8) mod 256 - 128,
// leading coefficient nonzero), so that other systems can be timed on the very same inputs.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "form_terms.h"
#include "ovralg.h"
#include "polynomial_forms.h"
#include "polynomial_terms.h"

namespace {

using namespace ovr;

// Terms in x, y, z built from their coefficients and exponents.
struct Engine {
    Handle<Interpreter> in = Interpreter::create();
    VariableTable vars;
    Engine() {
        in->init();
        for (const char* name : {"x", "y", "z"}) vars.index_of(in->get_atom(name));
    }
    struct Monomial3 {
        int coefficient, x, y, z;
    };
    Handle<node> polynomial(std::initializer_list<Monomial3> monomials) {
        std::vector<Term> terms;
        for (const Monomial3& m : monomials)
            terms.push_back(
                {monomial_product(monomial_product(power_of(0, m.x), power_of(1, m.y)), power_of(2, m.z)),
                 m.coefficient});
        return term(IntPolynomial::from_terms(std::move(terms)));
    }
    Handle<node> term(const IntPolynomial& p) {
        return polynomial_term(*in, RationalPolynomial::of(p), vars);
    }
};

class Sequence {
  public:
    int coefficient() {
        state_ = (1103515245u * state_ + 12345u) % (1u << 31);
        return static_cast<int>((state_ >> 8) % 256) - 128;
    }
    // Coefficients of degree 0 to n; the leading one is not 0.
    IntPolynomial polynomial(int n) {
        std::vector<Term> terms;
        for (int e = 0; e <= n; ++e) {
            int c = coefficient();
            if (e == n && c == 0) c = 1;
            terms.push_back({power_of(0, e), c});
        }
        return IntPolynomial::from_terms(std::move(terms));
    }

  private:
    unsigned state_ = 20261217;
};

// P·C, Q·C and two numerators of degree n - 1, as engine terms in x.
struct Univariate {
    Engine engine;
    Handle<node> a, b, p, q;
    explicit Univariate(int n) {
        Sequence s;
        IntPolynomial c = s.polynomial(n / 2);
        IntPolynomial pa = s.polynomial(n - n / 2) * c, pb = s.polynomial(n - n / 2) * c;
        a = engine.term(pa);
        b = engine.term(pb);
        p = engine.term(s.polynomial(n - 1));
        q = engine.term(s.polynomial(n - 1));
    }
};

void run_gcd(benchmark::State& state, Engine& engine, const Handle<node>& a, const Handle<node>& b) {
    for (auto _ : state) {
        Handle<node> t = engine.in->make_node(engine.in->mk.APPLMRK, {a, b});
        gl_gcd(&engine.in, &t);
        benchmark::DoNotOptimize(t);
    }
}

void run_sum(benchmark::State& state, Engine& engine, const Handle<node>& x, const Handle<node>& y) {
    for (auto _ : state) {
        Handle<node> t = engine.in->make_node(engine.in->mk.APPLMRK, {x, y});
        glalgebra_add(&engine.in, &t);
        benchmark::DoNotOptimize(t);
    }
}

// gcd(x^2 - 1, x^2 - 2x + 1), gcd(6x + 6, 4x + 4), gcd(xy + y, xz + z), gcd(x^2 - y^2, (x + y)^2).
std::pair<Handle<node>, Handle<node>> school_pair(Engine& e, int which) {
    switch (which) {
        case 0:
            return {e.polynomial({{1, 2, 0, 0}, {-1, 0, 0, 0}}),
                    e.polynomial({{1, 2, 0, 0}, {-2, 1, 0, 0}, {1, 0, 0, 0}})};
        case 1:
            return {e.polynomial({{6, 1, 0, 0}, {6, 0, 0, 0}}), e.polynomial({{4, 1, 0, 0}, {4, 0, 0, 0}})};
        case 2:
            return {e.polynomial({{1, 1, 1, 0}, {1, 0, 1, 0}}), e.polynomial({{1, 1, 0, 1}, {1, 0, 0, 1}})};
        default:
            return {e.polynomial({{1, 2, 0, 0}, {-1, 0, 2, 0}}),
                    e.polynomial({{1, 2, 0, 0}, {2, 1, 1, 0}, {1, 0, 2, 0}})};
    }
}

void BM_SchoolGcd(benchmark::State& state) {
    Engine engine;
    auto [a, b] = school_pair(engine, static_cast<int>(state.range(0)));
    run_gcd(state, engine, a, b);
}
BENCHMARK(BM_SchoolGcd)->DenseRange(0, 3);

// 1/(x + 1) + 1/(x - 1), x/(x + 1) + 1/(x + 1), (x + y)/(x - y) + (x - y)/(x + y).
void BM_SchoolFractionSum(benchmark::State& state) {
    Engine e;
    Interpreter& in = *e.in;
    Handle<node> one = in.make_int(1), x = e.polynomial({{1, 1, 0, 0}});
    Handle<node> xp1 = e.polynomial({{1, 1, 0, 0}, {1, 0, 0, 0}}),
                 xm1 = e.polynomial({{1, 1, 0, 0}, {-1, 0, 0, 0}});
    Handle<node> sum = e.polynomial({{1, 1, 0, 0}, {1, 0, 1, 0}}),
                 difference = e.polynomial({{1, 1, 0, 0}, {-1, 0, 1, 0}});
    std::pair<Handle<node>, Handle<node>> fractions[] = {
        {make_glalgebra(in, one, xp1), make_glalgebra(in, one, xm1)},
        {make_glalgebra(in, x, xp1), make_glalgebra(in, one, xp1)},
        {make_glalgebra(in, sum, difference), make_glalgebra(in, difference, sum)},
    };
    const auto& [a, b] = fractions[state.range(0)];
    run_sum(state, e, a, b);
}
BENCHMARK(BM_SchoolFractionSum)->DenseRange(0, 2);

void BM_UnivariateGcd(benchmark::State& state) {
    Univariate u(static_cast<int>(state.range(0)));
    run_gcd(state, u.engine, u.a, u.b);
}
BENCHMARK(BM_UnivariateGcd)->Arg(10)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);

// p/(P·C) + q/(Q·C).
void BM_UnivariateFractionSum(benchmark::State& state) {
    Univariate u(static_cast<int>(state.range(0)));
    Interpreter& in = *u.engine.in;
    run_sum(state, u.engine, make_glalgebra(in, u.p, u.a), make_glalgebra(in, u.q, u.b));
}
BENCHMARK(BM_UnivariateFractionSum)->Arg(10)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
