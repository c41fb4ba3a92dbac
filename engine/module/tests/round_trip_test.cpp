#include <set>

#include "fixture.h"
#include "module_writer.h"
#include "printer.h"
#include "reader.h"

namespace ovr::testing {
namespace {

// Declarations that change marks the engine already has, terms of every leaf kind, texts that need
// escapes, shared sub-terms and names that refer to names.
constexpr const char* kSource = R"(
MARKS ASS(2, 10, ":=", 0), LL(2, 5, ";", 0), plus(2, 50, "+", 1), f(3), rewrite(2, 20, "->", 0);
NAMES swap, data, texts, shared, link, later;
swap := proc (a, b) (return (b, a));
data := (123456789012345678901234567890, -7, 2.5, -0.125, f(a, b, c), x + y + z, p -> q);
texts := ("", "a b\t(c),d", "endl1 space1 lapki1 lapki2", "100% %41 null", "\n", ")"
                                "\xC0\xFF"
                                R"(");
shared := (VAL data, VAL data);
link := f(data, later, link);
later := 1;
)";

class RoundTrip : public ModuleTest {
  protected:
    RoundTrip() {
        a.init();
        EXPECT_TRUE(read_source(a, kTextSource, TermStore::make_text(kSource)));
        // Words that the module text escapes; the loading engine's tables list them.
        install_tables("2 p 0VS p_fun ovralg  odd,name% 0 x(y) ovrext", "1 plus add add_can ovralg");
        a.extensions.load_procedure_file(folder / ExtensionTables::kProcedureFile);
        a.extensions.load_canonical_file(folder / ExtensionTables::kCanonicalFile);
        write_module(a, folder / "m.skein");
        b.init();
        b.extensions.library_folder = folder;
        EXPECT_TRUE(ModuleLoader(folder / "m.skein", b).load());
    }

    Handle<Interpreter> a_ = Interpreter::create(), b_ = Interpreter::create();
    Interpreter &a = *a_, &b = *b_;
};

TEST_F(RoundTrip, EveryNameKeepsItsValue) {
    std::set<std::string> names;
    a.for_each_name([&](const Handle<name>& n) { names.insert(n->text->c_str()); });
    ASSERT_GT(names.size(), 30u);
    for (const std::string& text : names) {
        Handle<name> na = a.find_name(text), nb = b.find_name(text);
        ASSERT_TRUE(nb) << text;
        EXPECT_EQ(nb->aryty(), na->aryty()) << text;
        for (int i = 0; i < na->aryty(); ++i)
            EXPECT_EQ(term_text(b, nb->elements()[i]), term_text(a, na->elements()[i]))
                << text << "[" << i << "]";
    }
    EXPECT_EQ(term_text(b, b.value_of(b.find_name("texts"))),
              "\"\",\"a b\t(c),d\",\"endl1 space1 lapki1 lapki2\",\"100% %41 null\",\"\n\",\"\xC0\xFF\"");
}

TEST_F(RoundTrip, SharingAndReferencesSurvive) {
    Handle<node> data = b.value_of(b.find_name("data"));
    Handle<node> shared = b.value_of(b.find_name("shared"));
    EXPECT_EQ(shared->arg(0), data);
    EXPECT_EQ(shared->arg(1), data);
    // NAME leaves designate the loaded names themselves, the one that holds the leaf included.
    Handle<node> link = b.value_of(b.find_name("link"));
    EXPECT_EQ(b.name_of(link->arg(1)), b.find_name("later"));
    EXPECT_EQ(b.name_of(link->arg(2)), b.find_name("link"));
    EXPECT_EQ(term_text(b, b.name_slot_of(link->arg(1))), "1");
    // The engine's own nodes stay the engine's own.
    EXPECT_EQ(b.value_of(b.find_name("$_one")), b.one_node);
    EXPECT_EQ(b.value_of(b.names.mstack), b.statement_stack);
}

TEST_F(RoundTrip, MarksKeepTheirDeclarationsAndTablesTheirRecords) {
    for (const char* text : {"plus", "rewrite", "LL", "ASS", "f", "comma", "INTEGER"}) {
        Handle<mark> ma = a.find_mark(text), mb = b.find_mark(text);
        ASSERT_TRUE(mb) << text;
        EXPECT_EQ(mb->aryty(), ma->aryty()) << text;
        EXPECT_EQ(mb->flags(), ma->flags()) << text;
        EXPECT_EQ(mb->priority(), ma->priority()) << text;
        EXPECT_STREQ(mb->has_infix_text() ? mb->infix->c_str() : "-",
                     ma->has_infix_text() ? ma->infix->c_str() : "-")
            << text;
    }
    // The Interpreter's own marks are the objects its tables hold.
    EXPECT_EQ(b.marks.LL, b.find_mark("LL"));
    EXPECT_EQ(b.mk.INTEGER, b.find_mark("INTEGER"));
    // Requests are read with the loaded declarations.
    Handle<node> request = read_string_term(b, TermStore::make_text("p -> q + r"));
    EXPECT_EQ(request->mark(), b.find_mark("rewrite"));
    EXPECT_EQ(request->arg(1)->mark(), b.find_mark("plus"));

    ASSERT_EQ(b.extensions.procedures().size(), 2u);
    EXPECT_EQ(b.extensions.procedures()[1].name, "odd,name%");
    EXPECT_EQ(b.extensions.procedures()[1].symbol, "x(y)");
    EXPECT_EQ(b.extensions.procedures()[0].specifier, "0VS");
    ASSERT_EQ(b.extensions.canonicals().size(), 1u);
    EXPECT_EQ(b.extensions.canonicals()[0].library, "ovralg");
}

// NIL inside levels-1 commas: a term of that depth.
Handle<node> comma_chain(Interpreter& in, int levels) {
    Handle<node> t = in.make_nil();
    for (int i = 1; i < levels; ++i) t = in.make_node(in.marks.comma, {t, in.make_nil()});
    return t;
}

// What the loader would refuse is not written: the file stays absent and no temporary file is left.
TEST_F(RoundTrip, TermsAModuleCannotHoldAreNotWritten) {
    // Each case fills the two elements of v.
    using Fill = void (*)(Interpreter&, name&);
    const std::pair<const char*, Fill> cases[] = {
        {"a mark without a name",
         [](Interpreter& c, name& v) {
             Handle<mark> nameless(new mark(&c, 2, {}, 0));
             v.elements()[0] = c.make_node(nameless, {c.make_int(1), c.make_int(2)});
         }},
        {"records nested too deeply",
         [](Interpreter& c, name& v) { v.elements()[0] = comma_chain(c, ModuleLoader::kMaxNesting + 1); }},
        // The second element is shallow in the text, since the first was written before, yet deeper than
        // a loader takes.
        {"a term too deep",
         [](Interpreter& c, name& v) {
             v.elements()[0] = comma_chain(c, ModuleLoader::kMaxNesting);
             v.elements()[1] = c.make_node(c.marks.comma, {v.elements()[0], c.make_nil()});
         }},
    };
    for (const auto& [what, fill] : cases) {
        Handle<Interpreter> c = fresh_interpreter();
        ASSERT_TRUE(read_source(*c, kTextSource, TermStore::make_text("NAMES v[2];")));
        fill(*c, *c->find_name("v"));
        EXPECT_THROW(write_module(*c, folder / "refused.skein"), std::runtime_error) << what;
        EXPECT_FALSE(std::filesystem::exists(folder / "refused.skein")) << what;
    }
    // The tables and the module of the fixture, nothing else.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 3);

    Handle<Interpreter> c = fresh_interpreter();
    ASSERT_TRUE(read_source(*c, kTextSource, TermStore::make_text("NAMES v[2];")));
    c->find_name("v")->elements()[0] = comma_chain(*c, ModuleLoader::kMaxNesting);
    write_module(*c, folder / "deepest.skein");
    EXPECT_TRUE(ModuleLoader(folder / "deepest.skein", *fresh_interpreter()).load());
}

}  // namespace
}  // namespace ovr::testing
