// Reading request texts: the first step of every request a host sends.
#include <benchmark/benchmark.h>

#include <ostream>
#include <string>

#include "reader.h"

namespace {

using namespace ovr;

// No put area is ever set, so each character written goes through overflow() and is dropped there.
class Discard : public std::streambuf {
  protected:
    // Returning anything but eof reports success, so the stream does not go into a failed state.
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// The stream points at discard and the term store is given the stream's address, so the members
// stand in this order and are destroyed in reverse.
struct Store {
    Discard discard;
    std::ostream nowhere{&discard};
    Handle<TermStore> ts{new TermStore()};
    Store() {
        ts->set_parameters();
        ts->set_out_stream(&nowhere);
        ts->set_err_stream(&nowhere);
        read_source(
            *ts, kTextSource,
            TermStore::make_text("MARKS plus(2, 50, \"+!\", 1), minus(2, 50, \"-!\", 1), "
                                 "times(2, 60, \"*!\", 1), frac(2, 70, \"//\", 1), pow(2, 80, \"^!\"), "
                                 "comma(2, 10, \",\"), mixed(2, 75, \"#!\"), sqrt(1);"));
    }
};

// The benchmark's argument is the index here, so DenseRange(0, 3) below has to follow the array's
// length. The operators used must be among those declared in Store.
const char* const kRequests[] = {
    "1//2+!1//3",
    "(2#!(1//2))+!1//3",
    "x^!2-!2*!x-!35, x^!2-!6*!x-!7",
    "sqrt(2)*!(3+!sqrt(8))-!(1.5//0.25)^!3",
};

void BM_ReadRequest(benchmark::State& state) {
    Store s;
    Handle<StringCell> text = TermStore::make_text(kRequests[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(read_string_term(*s.ts, text));
    state.SetLabel(kRequests[state.range(0)]);
}
BENCHMARK(BM_ReadRequest)->DenseRange(0, 3);

// A request of many terms: the reading of each token.
void BM_ReadLongList(benchmark::State& state) {
    Store s;
    std::string list = "1";
    // Terms 1 to 999 follow the leading "1", which makes 1000; i = 8 appends ", x1^!8". The names
    // repeat from x0 to x6 while the exponents keep growing.
    for (int i = 1; i < 1000; ++i) list += ", x" + std::to_string(i % 7) + "^!" + std::to_string(i);
    Handle<StringCell> text = TermStore::make_text(list);
    for (auto _ : state) benchmark::DoNotOptimize(read_string_term(*s.ts, text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(list.size()));
}
BENCHMARK(BM_ReadLongList);

}  // namespace
