// Traversals that rewrite a term in place: at every node the module's procedure "appls" applies a rule
// system, the arguments are walked and the canonical form is taken, each traversal in its own order.
// The number of arguments is read again before every step, since a rewriting may change it.
#include <algorithm>
#include <array>
#include <initializer_list>

#include "change_flag.h"
#include "ovrrep.h"
#include "stack_guard.h"

namespace ovr {
namespace {

enum class Step { kApply, kArguments, kCanonical };

struct Traversal {
    const char* name;
    std::initializer_list<Step> steps;
};

const Traversal kTopDown{"ntb_prog", {Step::kApply, Step::kArguments, Step::kCanonical}};
const Traversal kBottomUp{"nbt_prog", {Step::kArguments, Step::kApply, Step::kCanonical}};
const Traversal kTopDownOnly{"ntb0_prog", {Step::kApply, Step::kArguments}};
const Traversal kCanonicalFirst{"stb_prog", {Step::kCanonical, Step::kApply, Step::kArguments}};

constexpr const char* kOrdering = "can_ord_prog";

// The procedure the module's procedure table lists as "appls", bound anew at every call of a traversal.
ExtProcedure bind_appls(Interpreter& in) {
    ProcCall call;
    return in.bind_procedure(in.make_atom_node(in.get_atom("appls")), call) ? call.fn : nullptr;
}

// Calls the procedure with the handles as its arguments; the rest of the argument array stays empty.
void call(Handle<Interpreter>* interp, ExtProcedure appls, std::initializer_list<Handle<node>> handles) {
    std::array<Handle<node>, Interpreter::kMaxArguments> args;
    std::copy(handles.begin(), handles.end(), args.begin());
    appls(interp, args.data(), static_cast<int>(handles.size()));
}

void canonical_form(Interpreter& in, Handle<Interpreter>* interp, Handle<node> t) {
    if (in.can_driver) in.can_driver(interp, &t);
}

Handle<node> argument(Interpreter& in, const Handle<node>& t, int i) {
    return i < in.aryty_of(t) ? t->arg(i) : Handle<node>();
}

bool insufficient(Interpreter& in, int count, int needed, const char* procedure) {
    if (count >= needed) return false;
    report(in, kError, "%s::insufficient arguments", procedure);
    return true;
}

// The checks of every node's visit; the bound "appls", or null after the message.
ExtProcedure checked_appls(Interpreter& in, const char* procedure,
                           std::initializer_list<Handle<node>> handles) {
    static const char* const kOrdinals[] = {"1-st", "2-nd", "3-nd"};
    int i = 0;
    for (const Handle<node>& h : handles) {
        if (!h) {
            report(in, kError, "%s:: %s argument is NULL", procedure, kOrdinals[i]);
            return nullptr;
        }
        ++i;
    }
    ExtProcedure appls = bind_appls(in);
    if (!appls) report(in, kError, "%s:: appls not found", procedure);
    return appls;
}

// A failure at an argument is reported there and does not stop the walk of the others.
int walk(Interpreter& in, Handle<Interpreter>* interp, const Traversal& order, const Handle<node>& x,
         const Handle<node>& y) {
    ensure_stack_room("Rule systems");
    ExtProcedure appls = checked_appls(in, order.name, {x, y});
    if (!appls) return 0;
    for (Step step : order.steps) {
        switch (step) {
            case Step::kApply:
                call(interp, appls, {x, y});
                break;
            case Step::kArguments:
                for (int i = 0; i < in.aryty_of(x); ++i) walk(in, interp, order, argument(in, x, i), y);
                break;
            case Step::kCanonical:
                canonical_form(in, interp, x);
                break;
        }
    }
    return 1;
}

int traverse(Handle<Interpreter>* interp, Handle<node>* args, int count, const Traversal& order) {
    Interpreter& in = **interp;
    if (insufficient(in, count, 2, order.name)) return 0;
    return walk(in, interp, order, args[0], args[1]);
}

// z applied to x until it no longer applies, the arguments ordered again after each change; then the
// canonical form, and x merged through the canonical form of the mark "mrg".
void order_step(Interpreter& in, Handle<Interpreter>* interp, ExtProcedure appls, const Handle<node>& x,
                const Handle<node>& z) {
    ensure_stack_room("Rule systems");
    if (!x) return;
    call(interp, appls, {x, z});
    while (rule_applied(in)) {
        if (in.timed_out()) throw kTimeOutCode;
        for (int i = 0; i < in.aryty_of(x); ++i) order_step(in, interp, appls, argument(in, x, i), z);
        call(interp, appls, {x, z});
    }
    canonical_form(in, interp, x);
    // The merge works on a node of its own holding x's content: x itself below the mrg node would make x
    // its own argument when nothing rewrites the mrg node.
    Handle<node> merged = in.make_node(in.get_mark("mrg"), {in.copy_value(x)});
    canonical_form(in, interp, merged);
    in.assign(x, merged);
}

int order(Interpreter& in, Handle<Interpreter>* interp, const Handle<node>& x, const Handle<node>& y,
          const Handle<node>& z) {
    ensure_stack_room("Rule systems");
    ExtProcedure appls = checked_appls(in, kOrdering, {x, y, z});
    if (!appls) return 0;
    canonical_form(in, interp, x);
    call(interp, appls, {x, y, z});
    for (int i = 0; i < in.aryty_of(x); ++i) order(in, interp, argument(in, x, i), y, z);
    order_step(in, interp, appls, x, z);
    return 1;
}

}  // namespace

int ntb_prog(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    return traverse(interp, args, count, kTopDown);
}

int nbt_prog(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    return traverse(interp, args, count, kBottomUp);
}

int ntb0_prog(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    return traverse(interp, args, count, kTopDownOnly);
}

int stb_prog(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    return traverse(interp, args, count, kCanonicalFirst);
}

int can_ord_prog(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (insufficient(in, count, 3, kOrdering)) return 0;
    return order(in, interp, args[0], args[1], args[2]);
}

}  // namespace ovr
