/*
 * Checks the state that init leaves in an interpreter: the default values of the system names, the
 * fields tied to them, the marks accepted as statements, and the console and file stream. The
 * fixture has already run init once, so a test either inspects that result or changes values and
 * runs init or bind_system_names again. Comparing nodes as well as texts matters, since several
 * fields must hold the same node as a name and not just an equal value.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fixture.h"

namespace ovr::testing {
namespace {

using Initialisation = InterpreterTest;

TEST_F(Initialisation, SystemNamesHoldTheirDefaults) {
    // The second column is the printed form, so strings keep their quotation marks and a NIL value
    // reads NULL.
    const std::pair<const char*, const char*> defaults[] = {
        {"$_one", "1"},        {"$_zero", "0"},         {"stop_trace_ent", "0"},  {"factor_trace", "0"},
        {"MAXDELAY", "(-1)"},  {"USERAT", "1"},         {"USEONLYORDER", "0"},    {"ASCII_ORDER", "1"},
        {"PATH", "\"ovr\""},   {"NETPATH", "\"net\""},  {"$_atoms", "proc,rs"},   {"$_mstack", "NULL"},
        {"$_hmstack", "NULL"}, {"EXTERNFUNCS", "NULL"}, {"SETNOCANFUNC", "NULL"}, {"compile", "NULL"},
    };
    for (const auto& [name_text, value_shown] : defaults) {
        EXPECT_TRUE(in.find_name(name_text)) << name_text;
        EXPECT_EQ(value_text(name_text), value_shown) << name_text;
    }
    // The fields are the names' very nodes.
    EXPECT_EQ(in.one_node, value("$_one"));
    EXPECT_EQ(in.zero_node, value("$_zero"));
    EXPECT_EQ(value("stop_trace_ent"), in.zero_node);
    // Both trace names print 0, but only stop_trace_ent shares the node of $_zero. The text
    // comparison above cannot show that difference.
    EXPECT_NE(value("factor_trace"), in.zero_node);
    EXPECT_EQ(in.statement_stack, value("$_mstack"));
    EXPECT_EQ(in.saved_stacks, value("$_hmstack"));
    EXPECT_EQ(in.proc_atom_node, value("$_atoms")->arg(0));
    EXPECT_EQ(in.rs_atom_node, value("$_atoms")->arg(1));
    EXPECT_EQ(in.result, value("out"));
    EXPECT_EQ(in.in_value, value("in"));
    // The addresses are compared: yes_ref must lead to the slot of yes itself, so that a value
    // stored through it is seen under the name.
    EXPECT_EQ(&in.name_slot_of(in.yes_ref), &value("yes"));
    EXPECT_EQ(text(in.any_node), "_");
    EXPECT_EQ(text(in.Rs_atom_node), "Rs");
    for (const char* a : {"return", "loc", "entry"}) EXPECT_TRUE(in.find_atom(a)) << a;
    EXPECT_FALSE(in.compile_on);
    EXPECT_FALSE(in.extcan_on);
    EXPECT_EQ(in.can_driver, &poly_can);
}

TEST_F(Initialisation, StatementMarksAreTheOnesTheReaderAccepts) {
    // find_mark is used because set-up must already have registered these marks. The list below
    // goes through get_mark, which also serves marks such as f that a test introduces. Case
    // counts: IF is accepted, If is not.
    for (const char* m : {"APPLMRK", "ARRAYMRK", "ADD", "colon", "EQU", "comma", "LL", "ASS", "do", "IF",
                          "ELSE", "while", "`", "arg", "VL", "vl"})
        EXPECT_TRUE(in.is_statement_mark(in.find_mark(m))) << m;
    for (const char* m : {"var", "rewrite", "If", "match", "test", "$compiled_rs", "$_rmrk", "intern",
                          "__procedure_stack", "INTEGER", "f"})
        EXPECT_FALSE(in.is_statement_mark(in.get_mark(m))) << m;
    EXPECT_FALSE(in.is_statement_mark(Handle<mark>()));

    const Handle<mark>& comma = in.marks.comma;
    EXPECT_EQ(comma->aryty(), 2);
    EXPECT_EQ(comma->priority(), 7);
    EXPECT_STREQ(comma->infix->c_str(), ",");
    EXPECT_EQ(comma->flags(), 49);
}

TEST_F(Initialisation, ASecondSetUpKeepsTheModulesStateAndRestoresTheEngineSettings) {
    const char* kept[] = {"$_one", "$_zero", "$_atoms", "$_mstack", "$_hmstack", "EXTERNFUNCS"};
    const char* reset[] = {"MAXDELAY", "USERAT", "USEONLYORDER", "ASCII_ORDER", "PATH", "NETPATH"};
    // Each name gets an atom spelled like itself, so a kept value is recognised by its own name.
    for (const char* n : kept) value(n) = atom(n);
    // Set-up takes the proc and rs atoms from the two arguments of this value, so it needs a pair
    // and not the single atom stored by the loop above.
    value("$_atoms") = pair(atom("procedure"), atom("rules"));
    for (const char* n : reset) value(n) = str("module");

    in.init();
    for (const char* n : {"$_one", "$_zero", "$_mstack", "$_hmstack", "EXTERNFUNCS"})
        EXPECT_EQ(value_text(n), n);
    // The fields follow the values the module left, not the defaults.
    EXPECT_EQ(text(in.one_node), "$_one");
    EXPECT_EQ(text(in.statement_stack), "$_mstack");
    EXPECT_EQ(text(in.proc_atom_node), "procedure");
    EXPECT_EQ(text(in.rs_atom_node), "rules");
    for (const char* n : reset) EXPECT_NE(value_text(n), "\"module\"") << n;
    EXPECT_EQ(value("stop_trace_ent"), in.zero_node);
}

TEST_F(Initialisation, CompileAndExtcanAreOnForAnyValueButNilAndTheValueOfNil) {
    // With nil bound to the atom none, a switch holding none counts as off, just like NIL.
    value("nil") = atom("none");
    struct Case {
        Handle<node> value;
        bool on;
    } cases[] = {
        {in.make_nil(), false},
        {atom("none"), false},
        {atom("rules"), true},
        {integer(0), true},
    };
    in.get_name("extcan");
    for (Case& c : cases) {
        value("compile") = c.value;
        value("extcan") = c.value;
        // The switches are read when the names are bound, so a changed value takes effect only
        // after this call. The integer 0 turns them on, because the test is against nil and not
        // against zero.
        in.bind_system_names();
        EXPECT_EQ(in.compile_on, c.on) << text(c.value);
        EXPECT_EQ(in.extcan_on, c.on) << text(c.value);
        EXPECT_EQ(in.compile_value, c.value);
    }
}

TEST_F(Initialisation, TeeStreamCopiesToTheConsoleAndTheFile) {
    std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "interpreter_tee.log";
    // The stream appends, so a file left by an earlier run would change the contents compared at
    // the end.
    std::filesystem::remove(file);
    TeeStreamBuf& tee = in.tee_stream();
    EXPECT_TRUE(tee.echo);
    ASSERT_TRUE(tee.open(file.c_str()));
    std::ostream os(&tee);
    ::testing::internal::CaptureStdout();
    os << "a\xC0\n";  // code page 1251: Cyrillic capital A; the console shows whole lines
    tee.echo = false;
    os << "b";
    // The b was written with echo off and appears only in the file. The console gets the letter as
    // two UTF-8 bytes, while the file keeps the original byte C0.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "a\xD0\x90\n");
    tee.close();
    EXPECT_FALSE(tee.is_open());
    os << "c";  // with no file and no echo it goes nowhere

    ASSERT_TRUE(tee.open(file.c_str()));  // appends
    // The file is read while the stream still has it open, so the text must be flushed first.
    os << "d" << std::flush;
    std::ifstream read(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(read), {}),
              "a\xC0\n"
              "bd");
}

}  // namespace
}  // namespace ovr::testing
