// The algebra library's memory belongs to its engine instance; the library's exports are bound by name.
#include "algebra_state.h"

#include <dlfcn.h>

#include "dispatch_fixture.h"

namespace ovr::testing {
namespace {

// Two engine instances live side by side in one process, and whatever is stored for the first must
// be invisible through the second.
TEST(AlgebraState, EachInterpreterKeepsItsOwn) {
    Handle<Interpreter> first = Interpreter::create(), second = Interpreter::create();
    first->init();
    second->init();
    // Held by reference, so the writes below land in the instance's own state. With a copy, the
    // address check further down would fail.
    AlgebraState& a = algebra_state(*first);
    a.factor_degree_flag = true;
    a.busy_variables.push_back(first->get_atom("x"));
    a.main_variable = first->make_atom_node(first->get_atom("x"));
    a.main_variable_requested = true;
    EXPECT_EQ(&algebra_state(*first), &a) << "made once";
    // The second state is first asked for after the first has been filled, so a shared object, or
    // defaults taken from the first, would show up here.
    const AlgebraState& b = algebra_state(*second);
    EXPECT_FALSE(b.factor_degree_flag);
    EXPECT_TRUE(b.busy_variables.empty());
    EXPECT_FALSE(b.main_variable);
    EXPECT_FALSE(b.main_variable_requested);
    EXPECT_TRUE(a.is_busy(first->get_atom("x")));
    EXPECT_FALSE(a.is_busy(first->get_atom("y")));
}

TEST(AlgebraExports, EveryFunctionCanBeBoundByName) {
    // RTLD_NOW resolves the module's undefined functions at load, so an unresolved one fails here
    // with a dlerror text and not at some later call. RTLD_LOCAL keeps its symbols out of the
    // global scope, so they are looked up through this handle.
    void* library = dlopen(OVRALG_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // The lookup is by plain, unmangled name, so an export that loses its C linkage fails here
    // even though it still compiles.
    for (const char* name : {"algebras_add",  "algebras_sub",
                             "algebras_mult", "algebras_div",
                             "algebras_pow",  "algebras_nod",
                             "algebras_mod",  "algebras_sqrt",
                             "algebras_ls",   "algebras_mr",
                             "algebras_le",   "algebras_me",
                             "use_float",     "get_usefloat_can",
                             "set_use_order", "check_order_state",
                             "is_type_can",   "isnum_can",
                             "isint_can",     "isname_can",
                             "isatom_can",    "isstring_can",
                             "equ_can",       "equ_node",
                             "var_can",       "mark_can",
                             "copy_can",      "ART_can",
                             "new_can",       "type_can",
                             "arg_can",       "appl_can",
                             "can_can",       "ccan",
                             "lift_name",     "fct",
                             "psub",          "caten",
                             "setname_prog",  "let",
                             "complex_can"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    dlclose(library);
}

}  // namespace
}  // namespace ovr::testing
