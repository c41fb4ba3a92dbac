// The algebra fixture with the marks these tests build terms from, the rule module's operation marks
// on request, and builders of the internal algebra forms.
#pragma once

#include <string>

#include "dispatch.h"
#include "fixture.h"

namespace ovr::testing {

class DispatchTest : public AlgebraTest {
  protected:
    DispatchTest() { read_source(in, kTextSource, TermStore::make_text("MARKS p(2), q(1), r(3), g(3);")); }

    // Declares the module's "mrk" operation marks, as a rule module that builds external terms does.
    void declare_operation_marks() {
        read_source(in, kTextSource,
                    TermStore::make_text("MARKS mrkAdd(2, 50, \"+\", 1), mrkSub(2, 50, \"-\", 1), "
                                         "mrkMult(2, 60, \"*\", 1), mrkDiv(2, 60, \"/\", 1), "
                                         "mrkPow(2, 70, \"^\");"));
    }

    Handle<node> node_of(const Handle<mark>& m, std::initializer_list<Handle<node>> args) {
        return in.make_node(m, args);
    }
    Handle<node> atom(const char* text) { return in.make_atom_node(in.get_atom(text)); }

    // One term of each operand kind the dispatch tells apart, by a short name.
    Handle<node> sample(const std::string& kind) {
        Handle<node> x = atom("x");
        Handle<node> power = node_of(in.mk.DEGREE, {x, in.make_int(2)});
        Handle<node> monomial = node_of(in.mk.Factor, {in.make_int(2), x});
        if (kind == "DEGREE") return power;
        if (kind == "Factor") return monomial;
        if (kind == "MComponent")
            return node_of(in.mk.MComponent, {power, node_of(in.mk.DEGREE, {atom("y"), in.make_int(1)})});
        if (kind == "Component")
            return node_of(in.mk.Component, {monomial, node_of(in.mk.Factor, {in.make_int(1), atom("y")})});
        if (kind == "Append") return node_of(in.mk.Append, {monomial, in.make_int(1)});
        if (kind == "GLAlgebra")
            return node_of(in.mk.GLAlgebra,
                           {in.make_int(1), node_of(in.mk.Append, {monomial, in.make_int(1)})});
        if (kind == "Interval")
            return node_of(in.mk.Interval, {in.make_int(0), in.make_int(0), in.make_int(1), in.make_int(5)});
        if (kind == "Sets") return node_of(in.mk.Sets, {in.make_int(3)});
        if (kind == "OR") return node_of(in.get_mark("OR"), {sample("Sets"), sample("Interval")});
        return read(kind);
    }
};

}  // namespace ovr::testing
