// One term appended to a file of the task folder, printed by the engine or written by the rule module's
// "put" procedure.
#include <unistd.h>

#include <fstream>

#include "output_switch.h"
#include "ovrext.h"
#include "printer.h"
#include "task_folder.h"

namespace ovr {
namespace {

enum class Writer { printer, put_procedure };

// The module's "put" procedure applied to the term; false when the module has none.
bool run_put(Interpreter& in, const Handle<node>& term) {
    Handle<atom> put = in.find_atom("put");
    return put && in.apply(in.make_node(in.mk.APPLMRK, {in.make_atom_node(put), term}));
}

int append_term(Interpreter& in, Handle<node>* args, int count, Writer writer) {
    // Both procedures speak with the texts of prn_file: rule modules know them by those.
    if (count < 2) {
        report(in, kError, "prn_file:: insufficient arguments");
        return 0;
    }
    // string_of reads any leaf's payload as a text: only a STRING's is one.
    Handle<StringCell> name = in.is_string(args[0]) ? in.string_of(args[0]) : Handle<StringCell>();
    if (!name || name->length() == 0) {
        report(in, kError, "prn_file:: first argument must be valid string");
        return 0;
    }
    std::optional<std::filesystem::path> file = task_file(in, kError, "prn_file", name->c_str());
    if (!file) return 0;
    std::error_code ec;
    if (std::filesystem::exists(*file, ec) && access(file->c_str(), W_OK) != 0) {
        report(in, kError, "prn_file:: can't access to file %s", name->c_str());
        return 0;
    }
    std::ofstream out(*file, std::ios::out | std::ios::app | std::ios::binary);
    if (!out) {
        report(in, kError, "prn_file:: can't open file %s", name->c_str());
        return 0;
    }
    out << "\n";
    bool written = true;
    {
        OutputSwitch to_file(in, out);
        if (writer == Writer::printer)
            print_term(in, args[1]);
        else
            written = run_put(in, args[1]);
    }
    out.close();
    if (!written) {
        report(in, kError, "put_file:: the procedure put did not run");
        return 0;
    }
    if (!out) {
        report(in, kError, "prn_file:: can't write file %s", name->c_str());
        return 0;
    }
    return 1;
}

}  // namespace

extern "C" int prn_file(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    return append_term(**interp, args, count, Writer::printer);
}

extern "C" int put_file(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    return append_term(**interp, args, count, Writer::put_procedure);
}

}  // namespace ovr
