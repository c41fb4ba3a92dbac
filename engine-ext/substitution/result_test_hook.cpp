// A test hook for the request path of named procedures: the procedure a name holds, applied to a term
// read from text, with the result printed.
#include <iostream>
#include <string>

#include "ovrrep.h"
#include "printer.h"
#include "reader.h"

namespace ovr {
namespace {

// The printed result of the procedure held by the name, applied to the request read as engine text;
// empty after a message when there is no such procedure or the call fails.
std::string get_result_by_name(Handle<Interpreter>* interp, const char* request, const char* procedure) {
    if (interp == nullptr || !*interp) {
        std::cerr << "GetResult::No Interpr instance given" << std::endl;
        return {};
    }
    Interpreter& in = **interp;
    if (request == nullptr || procedure == nullptr) {
        report(in, kError, "GetResult:: NULL arguments");
        return {};
    }
    Handle<name> n = in.find_name(procedure);
    if (!n) {
        report(in, kError, "GetResult:: can't allocate procedure %s", procedure);
        return {};
    }
    Handle<node> call =
        in.make_node(in.mk.APPLMRK, {n->value(), read_string_term(in, TermStore::make_text(request))});
    if (!in.apply(call)) {
        report(in, kError, "GetResult:: error of function call");
        return {};
    }
    // The call node holds what the procedure or rule system made of the request.
    return term_text(in, call, kPrintDepth);
}

}  // namespace

int GetResTest(Handle<Interpreter>* interp, Handle<node>*, int) {
    std::cout << "\n GetResult test : \n" << std::flush;
    std::cout << get_result_by_name(interp, "1,2,t", "GetTest") << std::endl;
    return 1;
}

}  // namespace ovr
