// Rule application: Peano addition and Fibonacci numbers computed by rule systems bound as canonical
// forms, and one application of a ten-rule system to a term of fifty nodes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "printer.h"
#include "reader.h"
#include "rules.h"

namespace {

using namespace ovr;

struct Engine {
    Handle<Interpreter> in = Interpreter::create();

    Engine() {
        in->init();
        source(R"(
MARKS EQU(2, 8, "=", 0), s(1), plus(2), fib(1), h(3), k(2);
NAMES Add, Fib;
Add := rs (x, y) (plus(0, y) = y, plus(s(x), y) = s(plus(x, y)));
Fib := rs n (fib(0) = 0, fib(s(0)) = s(0), fib(s(s(n))) = plus(fib(s(n)), fib(n)));
)");
        can_rules("plus", "Add");
        can_rules("fib", "Fib");
    }
    void source(const char* text) { read_source(*in, kTextSource, TermStore::make_text(text)); }
    Handle<node> term(const std::string& text) { return read_string_term(*in, TermStore::make_text(text)); }
    void can_rules(const char* mark_text, const char* name_text) {
        Handle<mark> m = in->get_mark(mark_text);
        m->set_can_slot(Handle<node>::marker(), 0);
        m->set_can_slot(in->value_of(in->get_name(name_text)), 1);
    }
    static std::string peano(int n) {
        std::string t = "0";
        for (int i = 0; i < n; ++i) t = "s(" + t + ")";
        return t;
    }

    Handle<node> value(const char* name_text) { return in->value_of(in->get_name(name_text)); }
    // A benchmark whose rules gave a wrong result measures nothing.
    void expect(benchmark::State& state, const Handle<node>& t, const std::string& wanted) {
        if (term_text(*in, t) != wanted) state.SkipWithError(("wrong result " + term_text(*in, t)).c_str());
    }
};

// plus(s^n(0), s^n(0)) takes n + 1 applications; a fresh root each time, as the result replaces it.
void BM_PeanoAddition(benchmark::State& state) {
    Engine e;
    int n = static_cast<int>(state.range(0));
    Handle<node> x = e.term(Engine::peano(n));
    Handle<mark> plus = e.in->get_mark("plus");
    Handle<node> sum;
    for (auto _ : state) {
        sum = e.in->make_node(plus, {x, x});
        applr(*e.in, sum, e.value("Add"));
    }
    e.expect(state, sum, Engine::peano(2 * n));
    state.SetItemsProcessed(state.iterations() * (n + 1));
    state.SetLabel("items: rule applications");
}
BENCHMARK(BM_PeanoAddition)->Arg(100);

// Applications of Fib and Add while fib(n) is computed on Peano numbers.
std::int64_t fibonacci_applications(int n, std::int64_t& value) {
    if (n < 2) {
        value = n;
        return 1;
    }
    std::int64_t a = 0, b = 0;
    std::int64_t count = 1 + fibonacci_applications(n - 1, a) + fibonacci_applications(n - 2, b);
    value = a + b;
    return count + a + 1;  // plus(fib(n-1), fib(n-2)) recurses on its first argument
}

void BM_FibonacciByRules(benchmark::State& state) {
    Engine e;
    int n = static_cast<int>(state.range(0));
    Handle<node> x = e.term(Engine::peano(n));
    Handle<mark> fib = e.in->get_mark("fib");
    Handle<node> call;
    for (auto _ : state) {
        call = e.in->make_node(fib, {x});
        applr(*e.in, call, e.value("Fib"));
    }
    std::int64_t value = 0;
    state.SetItemsProcessed(state.iterations() * fibonacci_applications(n, value));
    e.expect(state, call, Engine::peano(static_cast<int>(value)));
    state.SetLabel("items: rule applications");
}
BENCHMARK(BM_FibonacciByRules)->Arg(15);

// Ten rules over h(k-tree of depth 4, k-tree of depth 3, s(s(a))), fifty nodes. The first nine fail at
// various depths; the tenth of Last applies and rebuilds the same term, so the subject can be reused,
// the tenth of None fails too.
constexpr const char* kTenRules = R"(
NAMES Last, None;
Last := rs (x, y, z) (
    h(x, y, 0) = r1, h(x, y, s(0)) = r2, h(k(x, 0), y, z) = r3, h(x, k(y, 0), z) = r4,
    h(k(k(x, y), 0), y, z) = r5, h(x, x, z) = r6, h(k(x, y), k(y, x), s(0)) = r7,
    h(x, y, s(s(0))) = r8, h(k(x, y), y, s(s(b))) = r9, h(x, y, z) = h(x, y, z));
None := rs (x, y, z) (
    h(x, y, 0) = r1, h(x, y, s(0)) = r2, h(k(x, 0), y, z) = r3, h(x, k(y, 0), z) = r4,
    h(k(k(x, y), 0), y, z) = r5, h(x, x, z) = r6, h(k(x, y), k(y, x), s(0)) = r7,
    h(x, y, s(s(0))) = r8, h(k(x, y), y, s(s(b))) = r9, h(x, y, s(0)) = r10);
)";

std::string tree(int depth) {
    return depth == 0 ? "a" : "k(" + tree(depth - 1) + ", " + tree(depth - 1) + ")";
}

void ten_rules(benchmark::State& state, const char* rs_name, const char* yes) {
    Engine e;
    e.source(kTenRules);
    Handle<node> rs = e.value(rs_name);
    const std::string text = "h(" + tree(4) + ", " + tree(3) + ", s(s(a)))";
    Handle<node> subject = e.term(text);
    for (auto _ : state) applr(*e.in, subject, rs);
    state.SetItemsProcessed(state.iterations());
    e.expect(state, e.value("yes"), yes);
    e.expect(state, subject, term_text(*e.in, e.term(text)));
}
void BM_TenRulesLastApplies(benchmark::State& state) { ten_rules(state, "Last", "1"); }
void BM_TenRulesNoneApplies(benchmark::State& state) { ten_rules(state, "None", "0"); }
BENCHMARK(BM_TenRulesLastApplies);
BENCHMARK(BM_TenRulesNoneApplies);

}  // namespace
