#include "fixture.h"
#include "interpreter.h"
#include "printer.h"
#include "reader.h"

namespace ovr::testing {
namespace {

class Binding : public EngineFolderTest {
  protected:
    Binding() { tables.library_folder = folder; }
    ExtensionTables tables;
};

TEST_F(Binding, ProceduresBindOnceFromKnownLibrariesInTheEngineFolder) {
    install_probe("calls", "ovrext");
    tables.set_procedures({{"p", "0V", "probe_procedure", "ovrext", nullptr},
                           {"p", "0SS", "probe_can", "ovrext", nullptr},
                           {"q", "0", "probe_procedure", "ovrext.dll", nullptr}});
    const ProgDescr* p = tables.bind_procedure("p");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->specifier, "0V");  // the first of two records of one name
    EXPECT_EQ(p->bound, tables.procedures()[0].bound);
    ASSERT_NE(tables.bind_procedure("q"), nullptr);  // a Windows library word names the same library
    EXPECT_EQ(tables.bind_procedure("q")->bound, p->bound);
    EXPECT_EQ(tables.bind_procedure("P"), nullptr);
    // A table read from a file replaces the names that bind.
    ASSERT_EQ(tables.load_procedure_file(write_file("proc_tbl.tbl", "1 r 0S probe_procedure ovrext")), 1);
    EXPECT_EQ(tables.bind_procedure("p"), nullptr);
    ASSERT_NE(tables.bind_procedure("r"), nullptr);
    EXPECT_EQ(tables.bind_procedure("r")->specifier, "0S");
}

TEST_F(Binding, LibrariesOutsideTheKnownNamesNeverLoad) {
    install_probe("calls", "ovrext");
    install_probe("calls", "probe");
    std::filesystem::create_directories(folder / "sub");
    install_probe("calls", "sub/ovrext");
    for (const std::string& library :
         std::vector<std::string>{"probe", "../ovrext", "sub/ovrext", (folder / "ovrext.so").string(),
                                  "libc.so.6", "", "ovrext.so.1", "ovrext/"}) {
        ExtensionTables t;
        t.library_folder = folder;
        t.set_procedures({{"p", "0", "probe_procedure", library, nullptr}});
        t.set_canonicals({{"m", "k", "probe_can", library}});
        EXPECT_EQ(t.bind_procedure("p"), nullptr) << library;
        EXPECT_EQ(t.find_can_function("m"), nullptr) << library;
    }
    // Without an absolute engine folder nothing loads, not even a known name.
    for (const char* place : {"", "relative/folder"}) {
        ExtensionTables t;
        t.library_folder = place;
        t.set_procedures({{"p", "0", "probe_procedure", "ovrext", nullptr}});
        EXPECT_EQ(t.bind_procedure("p"), nullptr) << place;
    }
}

// A known library reaches the C library's functions through dlsym; calling one of those would end the
// host.
TEST_F(Binding, OnlyALibrarysOwnSymbolsBind) {
    install_probe("calls", "ovrext");
    for (const char* symbol : {"abort", "exit", "_exit", "quick_exit"}) {
        tables.set_procedures({{"p", "0", symbol, "ovrext", nullptr}});
        tables.set_canonicals({{"m", "k", symbol, "ovrext"}});
        EXPECT_EQ(tables.bind_procedure("p"), nullptr) << symbol;
        EXPECT_EQ(tables.find_can_function("m"), nullptr) << symbol;
        EXPECT_EQ(tables.find_can_function_by_key("k"), nullptr) << symbol;
    }
    tables.set_procedures({{"p", "0V", "probe_procedure", "ovrext", nullptr}});
    EXPECT_NE(tables.bind_procedure("p"), nullptr);
}

TEST_F(Binding, AMissingSymbolOrLibraryIsTriedAgainOnTheNextCall) {
    tables.set_procedures({{"late", "0", "late_symbol", "ovrext", nullptr}});
    EXPECT_EQ(tables.bind_procedure("late"), nullptr);  // no library yet
    install_probe("bare", "ovrext");
    EXPECT_EQ(tables.bind_procedure("late"), nullptr);  // the library lacks the symbol and is released
    install_probe("late", "ovrext");
    ASSERT_NE(tables.bind_procedure("late"), nullptr);
    EXPECT_NE(tables.procedures()[0].bound, nullptr);
}

TEST_F(Binding, CanonicalFunctionsAreFoundByMarkNameOrKeyWord) {
    install_probe("calls", "ovralg");
    tables.set_canonicals(
        {{"wrap", "unwrap", "probe_can", "ovralg"}, {"other", "k", "no_such_symbol", "ovralg"}});
    void* f = tables.find_can_function("wrap");
    EXPECT_NE(f, nullptr);
    EXPECT_EQ(tables.find_can_function_by_key("unwrap"), f);
    EXPECT_EQ(tables.find_can_function_by_key("wrap"), nullptr);  // a mark name is no key word
    EXPECT_EQ(tables.find_can_function("other"), nullptr);
    EXPECT_EQ(tables.find_can_function("unknown"), nullptr);
}

TEST_F(Binding, ACanonicalFunctionIsLoadedOnceAndAMissingOneIsTriedAgain) {
    tables.set_canonicals({{"m", "k", "late_symbol", "ovrext"}});
    EXPECT_EQ(tables.find_can_function("m"), nullptr);  // no library yet
    install_probe("bare", "ovrext");
    EXPECT_EQ(tables.find_can_function_by_key("k"), nullptr);  // the library lacks the symbol
    install_probe("late", "ovrext");
    void* f = tables.find_can_function("m");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(tables.canonicals()[0].bound, f);
    install_probe("bare", "ovrext");  // the loaded library stays: the export found is kept
    EXPECT_EQ(tables.find_can_function_by_key("k"), f);
}

// The Interpreter's side: calls and canonical forms reach library functions through its tables.
class InterpreterBinding : public EngineFolderTest {
  protected:
    InterpreterBinding() : in_(Interpreter::create()), in(*in_) {
        in.init();
        in.extensions.library_folder = folder;
        install_probe("calls", "ovrext");
    }
    std::string evaluate(const char* text) {
        return term_text(in, in.evaluate(read_string_term(in, TermStore::make_text(text))));
    }

    Handle<Interpreter> in_;
    Interpreter& in;
};

TEST_F(InterpreterBinding, ProcedureCallsBindOnFirstUse) {
    in.extensions.set_procedures({{"probe", "0VV", "probe_procedure", "ovrext", nullptr}});
    EXPECT_EQ(evaluate("probe(a, b)"), "42");  // called with the two arguments its specifier names
    EXPECT_EQ(evaluate("probe(a, b)"), "42");
    ProcCall call;
    EXPECT_TRUE(in.bind_procedure(in.make_atom_node(in.get_atom("probe")), call));
    EXPECT_STREQ(call.specifier, "0VV");
    EXPECT_FALSE(in.bind_procedure(in.make_string("probe"), call));  // only an atom names a procedure
    EXPECT_FALSE(in.bind_procedure(in.make_atom_node(in.get_atom("absent")), call));
}

TEST_F(InterpreterBinding, ANewProcedureTableRebindsNamesBoundBefore) {
    Handle<node> probe = in.make_atom_node(in.get_atom("probe"));
    ProcCall call;
    in.extensions.set_procedures({{"probe", "0VV", "probe_procedure", "ovrext", nullptr}});
    ASSERT_TRUE(in.bind_procedure(probe, call));
    in.extensions.set_procedures({{"probe", "0S", "probe_procedure", "ovrext", nullptr}});
    ASSERT_TRUE(in.bind_procedure(probe, call));
    EXPECT_STREQ(call.specifier, "0S");
    EXPECT_EQ(evaluate("probe(a, b)"), "41");  // one argument now: the probe answers 40 + their number
    in.extensions.set_procedures({{"other", "0V", "probe_procedure", "ovrext", nullptr}});
    EXPECT_FALSE(in.bind_procedure(probe, call));
    EXPECT_EQ(evaluate("probe(a, b)"), "probe (a,b)");  // no procedure: the application stays as data
}

TEST_F(InterpreterBinding, AMarkKeepsTheFunctionItFoundAndAsksAgainWhileItFoundNone) {
    Handle<mark> wrap = in.get_mark("wrap");
    EXPECT_EQ(in.can_function_of(wrap), nullptr);
    EXPECT_EQ(evaluate("wrap(x)"), "wrap(x)");
    EXPECT_EQ(in.can_function_of(wrap), nullptr);  // every call looks again
    in.extensions.set_canonicals({{"wrap", "w", "probe_can", "ovrext"}});
    CanFunction f = in.can_function_of(wrap);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(evaluate("wrap(x)"), "x");
    in.extensions.set_canonicals({});
    EXPECT_EQ(in.can_function_of(wrap), f);  // kept in the mark

    // A record whose export cannot be had yet is asked again at the next use, the table unchanged.
    Handle<mark> late = in.get_mark("late");
    in.extensions.set_canonicals({{"late", "l", "late_symbol", "ovralg"}});
    EXPECT_EQ(in.can_function_of(late), nullptr);
    install_probe("late", "ovralg");
    EXPECT_NE(in.can_function_of(late), nullptr);

    // The marker says the mark's rule system stands in: the table is not asked.
    Handle<mark> held = in.get_mark("held");
    held->set_can_slot(Handle<node>::marker(), 0);
    in.extensions.set_canonicals({{"held", "h", "probe_can", "ovrext"}});
    EXPECT_EQ(in.can_function_of(held), nullptr);
    EXPECT_TRUE(held->slot(0).is_marker());
}

}  // namespace
}  // namespace ovr::testing
