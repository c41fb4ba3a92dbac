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
        a.extensions.set_procedures(
            {{"p", "0VS", "p_fun", "ovralg", nullptr}, {"odd name", "0", "x(y)", "ovrext", nullptr}});
        a.extensions.set_canonicals({{"plus", "add", "add_can", "ovralg"}});
        write_module(a, folder / "m.skein");
        b.init();
        EXPECT_TRUE(ModuleLoader(folder / "m.skein", b).load());
    }

    Handle<Interpreter> a_{new Interpreter()}, b_{new Interpreter()};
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
    EXPECT_EQ(b.extensions.procedures()[1].name, "odd name");
    EXPECT_EQ(b.extensions.procedures()[1].symbol, "x(y)");
    EXPECT_EQ(b.extensions.procedures()[0].specifier, "0VS");
    ASSERT_EQ(b.extensions.canonicals().size(), 1u);
    EXPECT_EQ(b.extensions.canonicals()[0].library, "ovralg");
}

TEST_F(RoundTrip, AMarkWithoutATextAndTooDeepATerm) {
    Handle<mark> nameless(new mark(&a, 2, {}, 0));
    a.set_value(a.get_name("odd"), a.make_node(nameless, {a.make_int(1), a.make_int(2)}));
    write_module(a, folder / "odd.skein");
    Handle<Interpreter> c = fresh_interpreter();
    ASSERT_TRUE(ModuleLoader(folder / "odd.skein", *c).load());
    Handle<node> odd = c->value_of(c->find_name("odd"));
    EXPECT_FALSE(odd->mark()->text.valid());
    EXPECT_EQ(odd->mark()->aryty(), 2);

    Handle<node> deep = a.make_nil();
    for (int i = 0; i <= ModuleLoader::kMaxNesting; ++i)
        deep = a.make_node(a.marks.comma, {deep, a.make_nil()});
    a.set_value(a.get_name("deep"), deep);
    EXPECT_THROW(write_module(a, folder / "deep.skein"), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(folder / "deep.skein"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);  // no temporary file left
}

}  // namespace
}  // namespace ovr::testing
