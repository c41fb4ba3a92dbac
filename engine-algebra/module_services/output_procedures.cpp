// Procedures through which a rule module writes to the engine's output stream: terms in infix notation
// or as rule-text sentences, mixed lists of texts and terms, plain texts, mark names, a line about the
// call itself, and terms with shared or cyclic parts.
#include <ostream>
#include <unordered_set>

#include "ovralg.h"
#include "printer.h"
#include "shared_term_writer.h"

namespace ovr {
namespace {

bool has_parameter(Interpreter& in, int count, const char* procedure) {
    if (count >= 1) return true;
    report(in, kError, "%s:: too few parameters", procedure);
    return false;
}

bool is_pair(const Interpreter& in, const Handle<node>& t) {
    return t && t->aryty() == 2 && t->mark() == in.mk.APPLMRK;
}

// A STRING as its bare text, anything else as the engine prints it.
void write_item(Interpreter& in, const Handle<node>& t) {
    if (in.is_string(t))
        in.out_stream() << string_text(in, t);
    else
        print_term(in, t);
}

}  // namespace

int infprn(Handle<Interpreter>* interp, Handle<node>* term) { return print_node(**interp, *term); }

int pref_prn(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!has_parameter(in, count, "pref_prn")) return 0;
    in.dump_term(args[0]);
    return 1;
}

// The list is a right-nested chain of pairs (head, tail). Texts are written bare, each term between two
// texts is printed, and a run of terms without a text is printed as the one term it forms with the rest
// of the chain.
int put_prog(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!has_parameter(in, count, "put")) return 0;
    std::unordered_set<const node*> walked;
    for (Handle<node> q = args[0];;) {
        // A chain that leads back into itself is printed once as a whole, within the printer's depth.
        if (!is_pair(in, q) || !walked.insert(q.get()).second) {
            write_item(in, q);
            break;
        }
        Handle<node> head = q->arg(0), tail = q->arg(1);
        if (in.is_string(head)) {
            write_item(in, head);
        } else if (in.is_string(tail) || (is_pair(in, tail) && in.is_string(tail->arg(0)))) {
            print_term(in, head);
        } else {
            print_term(in, q);
            break;
        }
        q = tail;
    }
    in.out_stream().flush();
    return 1;
}

int outtext(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!has_parameter(in, count, "outtext")) return 0;
    if (!in.is_string(args[0])) {
        report(in, kError, "outtext:: invalid parameter");
        return 0;
    }
    in.out_stream() << string_text(in, args[0]) << std::flush;
    return 1;
}

int prt_mrk(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!has_parameter(in, count, "prt_mrk")) return 0;
    if (!args[0]) {
        report(in, kError, "prt_mrk:: argument is NULL");
        return 0;
    }
    const Handle<StringCell>& text = in.text_of(args[0]->mark());
    in.out_stream() << "\n " << (text ? text->c_str() : "") << std::flush;
    return 1;
}

int prt_arg(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!has_parameter(in, count, "prt_arg")) return 0;
    in.out_stream() << "\n prt_arg\nintrptr = " << static_cast<const void*>(&in) << "\n num = " << count
                    << "\n args[0] = " << static_cast<const void*>(args[0].get()) << std::flush;
    return 1;
}

int prn_inf_tree(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!has_parameter(in, count, "prn_inf_tree")) return 0;
    return SharedTermWriter(in).write_tree(args[0]);
}

}  // namespace ovr
