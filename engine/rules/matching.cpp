// Matching patterns against terms, and building the instances of right-hand sides and conditions.
#include "matcher.h"
#include "rhs_builder.h"
#include "rule_terms.h"
#include "rules.h"

namespace ovr {
namespace {

// The argument slots of a binding array; a leaf has none.
std::span<Handle<node>> slots_of(const Handle<node>& array) {
    if (!array || array->aryty() == 0) return {};
    return {&array->args()[0], static_cast<std::size_t>(array->aryty())};
}

}  // namespace

bool match_pattern(Interpreter& in, const Handle<node>& pattern, const Handle<node>& subject,
                   std::span<Handle<node>> slots, std::vector<int>* trail) {
    return rules::Matcher(in, slots, trail).match(pattern, subject);
}

Handle<node> do_match(Interpreter& in, const Handle<node>& pattern, const Handle<node>& subject,
                      const Handle<node>& bindings) {
    Handle<node> bound = in.copy_value(bindings);
    if (match_pattern(in, pattern, subject, slots_of(bound))) return bound;
    return in.copy_term(in.zero_node);
}

Handle<node> build_rhs(Interpreter& in, const Handle<node>& term, std::span<const Handle<node>> bindings) {
    return rules::RhsBuilder(in, bindings).build(term);
}

extern "C" int do_match_fun(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!rules::has_arguments(in, count, 3, "do_match_fun")) return 0;
    in.set_out(do_match(in, args[0], args[1], args[2]));
    return 1;
}

extern "C" int vsc_fun(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!rules::has_arguments(in, count, 2, "vsc_fun")) return 0;
    // A private copy of the array: code run while the term is built may assign into the one given.
    Handle<node> bindings = in.copy_value(args[1]);
    in.set_out(build_rhs(in, args[0], slots_of(bindings)));
    return 1;
}

}  // namespace ovr
