// Feeds arbitrary bytes to the reader of request texts, as a host would send them.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "printer.h"
#include "reader.h"

namespace {

// The reader reports every flaw of its input; the fuzzer needs none of it.
class Discard : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

Discard discard;
std::ostream nowhere(&discard);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ovr::Handle<ovr::TermStore> ts(new ovr::TermStore());
    ts->set_parameters();
    ts->set_log_stream(&nowhere);
    ovr::read_source(
        *ts, ovr::kTextSource,
        ovr::TermStore::make_text("MARKS plus(2, 50, \"+\", 1), minus(2, 50, \"-\", 1), "
                                  "times(2, 60, \"*\", 1), comma(2, 10, \",\"), f(1); NAMES x, v[3];"));
    std::string text(reinterpret_cast<const char*>(data), size);
    ovr::ReadOutcome outcome;
    ovr::Handle<ovr::node> t = ovr::read_string_term(*ts, ovr::TermStore::make_text(text), &outcome);
    // A refused text leaves no term behind.
    if (outcome.refused && t) __builtin_trap();
    ovr::term_text(*ts, t);
    return 0;
}
