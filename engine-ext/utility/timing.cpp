// Time stamps as BINARY terms holding the calendar time, elapsed seconds, and their printing.
#include <cstring>
#include <ctime>

#include "ovrext.h"

namespace ovr {
namespace {

constexpr int kStampSize = sizeof(std::time_t);

Handle<node> make_stamp(TermStore& ts, std::time_t now) {
    Handle<StringCell> cell(new StringCell());
    std::memcpy(cell->allocate(kStampSize), &now, kStampSize);
    Handle<node> t = ts.new_node(ts.mk.BINARY, 1);
    t->arg(0) = cell.as<node>();
    t->set_shape(0, kStampSize);
    return t;
}

// Only a stamp of this library's size is read, so a BINARY term of another kind is never read past its end.
bool is_stamp(const TermStore& ts, const Handle<node>& t) {
    return t && t->mark() == ts.mk.BINARY && t->size() == kStampSize && ts.string_of(t) &&
           ts.string_of(t)->has_buffer();
}

}  // namespace

extern "C" int prn_time(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (count < 1) {
        report(in, kError, "prn_time::insufficient arguments");
        return 0;
    }
    if (!in.is_int(args[0])) {
        report(in, kError, "prn_time:: argument must be integer");
        return 0;
    }
    mpz_class s = TermStore::int_to_mpz(args[0]);
    // Truncating division keeps the sign of the dividend in every unit.
    mpz_class h = s / 3600, m = s / 60 % 60, r = s % 60;
    std::ostream& out = in.out_stream();
    if (h != 0)
        out << h << "h " << m << "min ";
    else if (m != 0)
        out << m << "min ";
    out << r << "s " << std::flush;
    return 1;
}

extern "C" int time_start(Handle<Interpreter>* interp, Handle<node>*, int) {
    Interpreter& in = **interp;
    std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1)) {
        report(in, kError, "time_start:: can't get the time");
        in.set_out(in.make_nil());
        return 0;
    }
    in.set_out(make_stamp(in, now));
    return 1;
}

extern "C" int time_stop(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (count < 1) {
        report(in, kError, "time_stop::insufficient arguments");
        return 0;
    }
    if (!is_stamp(in, args[0])) {
        report(in, kError, "time_stop:: argument must be binary");
        return 0;
    }
    std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1)) {
        report(in, kError, "time_stop:: can't get the time");
        in.set_out(in.make_nil());
        return 0;
    }
    std::time_t start = 0;
    std::memcpy(&start, in.string_of(args[0])->c_str(), kStampSize);
    // A stamp read back from anywhere may hold any value: the difference is taken without overflow.
    in.set_out(in.mpz_to_node(mpz_class(static_cast<long>(now)) - static_cast<long>(start)));
    return 1;
}

}  // namespace ovr
