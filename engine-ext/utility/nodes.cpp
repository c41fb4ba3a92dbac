// Node, mark and name procedures: counts of the term store, setting an argument, new nodes, the
// description of a mark, and the value of a name.
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ovrext.h"

namespace ovr {
namespace {

// Marks whose nodes hold a payload instead of arguments: a node of one of them built with argument slots
// would have its first argument read as a payload.
bool is_leaf_mark(const TermStore& ts, const Handle<mark>& m) {
    const BuiltinMarks& k = ts.mk;
    return m == k.INTEGER || m == k.FLOAT || m == k.STRING || m == k.BINARY || m == k.ATOM || m == k.NAME ||
           m == k.NIL;
}

// Whether the target node is the term or lies below it; shared parts are walked once.
bool contains(const Handle<node>& term, const node* target) {
    std::vector<node*> pending{term.get()};
    std::unordered_set<node*> seen;
    while (!pending.empty()) {
        node* t = pending.back();
        pending.pop_back();
        if (t == target) return true;
        if (t == nullptr || !seen.insert(t).second) continue;
        for (int i = 0; i < t->aryty(); ++i) pending.push_back(t->args()[i].get());
    }
    return false;
}

Handle<node> text_or_nil(TermStore& ts, const Handle<StringCell>& text) {
    return text.valid() && text->has_buffer() ? ts.make_string(text->c_str()) : ts.make_nil();
}

// The descriptions examine_mark made, one a mark, each with what it was made of: a mark whose text,
// infix or numbers changed since, or a description mark that changed, gets a new one. An answer is a
// copy, whose leaves share their cells with the description as every copy does; its STRING leaves hold
// texts of their own, never the mark's.
struct MarkDescriptions : RefCounted {
    struct Entry {
        Handle<StringCell> text, infix;
        int aryty = 0, priority = 0, flags = 0;
        Handle<node> description;
    };
    std::unordered_map<const mark*, Entry> entries;
};

// The description of m as a _mark_info node of the info mark: while m is as it was when the kept one was
// made, a new node over new leaves that share the kept leaves' cells.
Handle<node> describe_mark(Interpreter& in, const Handle<mark>& info, const Handle<mark>& m) {
    if (!in.utility_library_state) in.utility_library_state = Handle<RefCounted>(new MarkDescriptions());
    auto& entries = static_cast<MarkDescriptions*>(in.utility_library_state.get())->entries;
    MarkDescriptions::Entry& entry = entries[m.get()];
    Handle<StringCell> infix = m->has_infix_text() ? m->infix : Handle<StringCell>();
    if (!entry.description || entry.description->mark() != info || entry.text.raw() != m->text.raw() ||
        entry.infix.raw() != infix.raw() || entry.aryty != m->aryty() || entry.priority != m->priority() ||
        entry.flags != m->flags()) {
        Handle<node> made =
            in.make_node(info, {text_or_nil(in, m->text), text_or_nil(in, infix), in.make_int(m->aryty()),
                                in.make_int(m->priority()), in.make_int(static_cast<int8_t>(m->flags()))});
        entry = {m->text, infix, m->aryty(), m->priority(), m->flags(), made};
    }
    const Handle<node>& d = entry.description;
    return in.make_node(info, {in.copy_node(d->arg(0)), in.copy_node(d->arg(1)), in.copy_node(d->arg(2)),
                               in.copy_node(d->arg(3)), in.copy_node(d->arg(4))});
}

}  // namespace

extern "C" int prn_node_num(Handle<Interpreter>* interp, Handle<node>*, int) {
    // The store keeps no running count of the nodes it made beside its node list; the count of old never
    // moved from 0, and rule modules that print it read it so.
    (*interp)->out_stream() << 0u;
    return 1;
}

extern "C" int prn_real_node_num(Handle<Interpreter>* interp, Handle<node>*, int) {
    (*interp)->out_stream() << static_cast<unsigned>((*interp)->node_list.count());
    return 1;
}

extern "C" int set(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (count < 3) {
        report(in, kError, "set::insufficient arguments");
        return 0;
    }
    if (!in.is_int(args[1])) {
        report(in, kError, "set::second argument must be int");
        return 0;
    }
    const Handle<node>& x = args[0];
    mpz_class position = TermStore::int_to_mpz(args[1]);
    if (position < 1) {
        report(in, kError, "set::position must be 1 or more");
        return 0;
    }
    if (in.aryty_of(x) < position) {
        report(in, kError, "set::arity of first argument too small");
        return 0;
    }
    // A node below itself would make every walk of the term endless and the node never freed.
    if (contains(args[2], x.get())) {
        report(in, kError, "set::the value holds the node itself");
        return 0;
    }
    x->arg(static_cast<int>(position.get_si()) - 1) = args[2];
    return 1;
}

extern "C" int create_node(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    in.set_out(in.make_nil());
    if (count < 2) {
        report(in, kError, "create_node:: no arguments");
        return 0;
    }
    if (!args[0]) {
        report(in, kError, "create_node:: call with NULL first argument !!!");
        return 0;
    }
    if (!in.is_int(args[1]) || TermStore::int_to_mpz(args[1]) < 0) {
        report(in, kError, "create_node:: call with incorrect second argument !!!");
        return 0;
    }
    if (is_leaf_mark(in, args[0]->mark())) {
        report(in, kError, "create_node:: the mark of a leaf takes no arguments");
        return 0;
    }
    mpz_class n = TermStore::int_to_mpz(args[1]);
    Handle<node> made = n <= in.max_aryty
                            ? in.make_node_with_mark(args[0]->mark(), static_cast<int>(n.get_si()))
                            : Handle<node>();
    if (!made || made->aryty() != n) {
        report(in, kError, "create_node:: can't create new node");
        return 0;
    }
    in.set_out(made);
    return 1;
}

extern "C" int examine_mark(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    // A refused call leaves NIL in out; nothing before the answer reads out, so it is set once either way.
    auto refuse = [&in](const char* message) {
        in.set_out(in.make_nil());
        report(in, kError, "%s", message);
        return 0;
    };
    if (count < 1) return refuse("examine_mark:: no arguments");
    if (!args[0]) return refuse("examine_mark:: call with NULL argument !!!");
    Handle<mark> info = in.find_mark("_mark_info");
    if (!info) {
        info = in.get_mark("_mark_info");
        if (!info) return refuse("examine_mark:: can't allocate new mark");
        info->set_aryty(5);
    } else if (info->aryty() != 5) {
        return refuse("examine_mark:: existing mark don't match, I'm stummied");
    }
    const Handle<mark>& m = args[0]->mark();
    if (!m) return refuse("examine_mark:: argument with NULL mark !!!");
    in.set_out(describe_mark(in, info, m));
    return 1;
}

extern "C" int garb(Handle<Interpreter>*, Handle<node>*, int) {
    // Counted handles free every node when its last holder goes: there is nothing left to collect.
    return 1;
}

extern "C" int stat_fun(Handle<Interpreter>* interp, Handle<node>*, int) {
    (*interp)->bind_system_names();
    return 1;
}

extern "C" int vl_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    // A leaf's first slot is its payload, not a term.
    if (in.aryty_of(t) < 1 || !in.is_name(t->arg(0))) return 0;
    Handle<node> value = in.name_slot_of(t->arg(0));
    if (value && contains(value, t.get())) {
        report(in, kError, "vl_can:: the value holds the term itself");
        return 0;
    }
    return in.assign(t, value);
}

extern "C" int delete_node(Handle<Interpreter>*, Handle<node>*) { return 1; }

extern "C" int delete_tree(Handle<Interpreter>*, Handle<node>*) { return 1; }

}  // namespace ovr
