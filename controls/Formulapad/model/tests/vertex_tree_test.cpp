#include "vertex_tree.h"

#include <gtest/gtest.h>

#include "characters.h"
#include "formula_fixture.h"
#include "tree_builder.h"

namespace formulapad {
namespace {

// Tree dumps: a vertex is its label, then its children in parentheses. Labels: "row" a row's grouping
// vertex, "imp" a product written without a sign, "~" and a sign an operand group, a sign or special
// operator its character or name, a template its name, any other element its lexeme text.
std::string Label(const CTreeVertex& vertex) {
    const CLexem* element = vertex.Element();
    if (element == nullptr) return vertex.IsImpliedProduct() ? "imp" : "row";
    if (auto* sign = SignOf(element)) {
        std::string text = element->Kind() == kSpecialKind
                               ? static_cast<const CSpecOperatorLexem*>(sign)->Name()
                               : std::string(1, sign->Char());
        return sign->IsPrototype() ? "~" + text : text;
    }
    if (element->Subkind() == kAtomSub) return static_cast<const CSpecAtomLexem*>(element)->Name();
    if (element->Kind() == kTemplateKind) return GetTemplateName(element->Subkind());
    return element->GetLexemText();
}

std::string Dump(const CTreeVertex& vertex) {
    std::string text = Label(vertex);
    if (vertex.ChildCount() == 0) return text;
    text += "(";
    for (const auto& child : vertex.Children())
        text += (child == vertex.Children().front() ? "" : " ") + Dump(*child);
    return text + ")";
}

// Every child knows its parent and lies one deeper; answers the first vertex that breaks it.
const CTreeVertex* BrokenLink(const CTreeVertex& vertex) {
    for (const auto& child : vertex.Children()) {
        if (child->Parent() != &vertex || child->Depth() != vertex.Depth() + 1) return child.get();
        if (const CTreeVertex* broken = BrokenLink(*child)) return broken;
    }
    return nullptr;
}

// The formula's lines as dumps joined by " | ", or "refused". The structure pass runs first unless `raw`.
std::string Tree(const std::string& text, bool raw = false) {
    Formula formula(text);
    if (!raw && formula.Prepare() != 0) return "refused";
    CVertexTree tree;
    if (!tree.Rebuild(*formula.root)) return tree.Root() == nullptr ? "refused" : "refused, yet a tree stays";
    if (BrokenLink(*tree.Root())) return "broken links";
    std::string lines;
    for (const auto& line : tree.Root()->Children()) lines += (lines.empty() ? "" : " | ") + Dump(*line);
    return lines;
}

struct Case {
    const char* text;
    const char* tree;
};

void ExpectTrees(std::initializer_list<Case> cases, bool raw = false) {
    for (const auto& c : cases) EXPECT_EQ(Tree(c.text, raw), c.tree) << c.text;
}

TEST(VertexTree, Relations) {
    ExpectTrees({
        {"x=1", "row(=(~=(x) ~=(1)))"},
        {"x<2", "row(<(~=(x) ~=(2)))"},
        {"x@spec$<=#2", "row(<=(~=(x) ~=(2)))"},
        {"a+b=c", "row(=(~=(+(~+(a) ~+(b))) ~=(c)))"},
        {"x=-1", "row(=(~=(x) ~=(-(~+(1(-))))))"},
        {"x=1=2", "refused"},
        {"x=1=", "refused"},
        {"=1", "refused"},
        {"x=", "refused"},
        // Brackets and roots take the relation allowance of the row around them.
        {"(a=b)", "row(br_row_round(row(=(~=(a) ~=(b)))))"},
        {"x=(a=b)", "refused"},
        {"x=@sqrroot$a=b#", "refused"},
    });
}

TEST(VertexTree, SumsCarryTheMinusToTheOperandAfterIt) {
    ExpectTrees({
        {"a+b", "row(+(~+(a) ~+(b)))"},
        {"a-b+c", "row(-(~+(a) ~+(b(-))) +(~+(b(-)) ~+(c)))"},
        {"-x", "row(-(~+(x(-))))"},
        {"-x+y", "row(-(~+(x(-))) +(~+(x(-)) ~+(y)))"},
        // A group of one operator vertex carries the minus itself; a left group of two carries it last.
        {"a-b*c", "row(-(~+(a) ~+(*(~*(b) ~*(c) -))))"},
        {"a-b*c*d+e",
         "row(-(~+(a) ~+(*(~*(b) ~*(c)) *(~*(c) ~*(d)))) +(~+(*(~*(b) ~*(c)) *(~*(c) ~*(d)) -) ~+(e)))"},
        {"a+-b", "refused"},
        {"+a", "refused"},
        {"a-", "refused"},
        // The unary test of a "-" after a template whose content lexeme text cannot write.
        {"(x#)-1", "refused"},
    });
}

TEST(VertexTree, ProductsQuotientsAndPercentages) {
    ExpectTrees({
        {"2*x", "row(*(~*(2) ~*(x)))"},
        {"a*b:c", "row(*(~*(a) ~*(:(~:(b) ~:(c)))))"},
        {"a/b", "row(/(~:(a) ~:(b)))"},
        {"a*-b", "refused"},
        {"5%", "row(%(5))"},
        {"2*5%", "row(*(~*(2) ~*(%(5))))"},
        {"-5%", "row(-(~+(%(5 -))))"},
        {"x%", "refused"},
        {"5%3", "refused"},
        {"5%%", "refused"},
    });
}

TEST(VertexTree, ProductsWrittenWithoutASign) {
    ExpectTrees({
        {"2x", "row(imp(2 x))"},
        {"2x+1", "row(+(~+(imp(2 x)) ~+(1)))"},
        {"y=2x", "row(=(~=(y) ~=(imp(2 x))))"},
        {"-2x", "row(-(~+(imp(2 x -))))"},
        {"3(x+1)", "row(imp(3 br_row_round(row(+(~+(x) ~+(1))))))"},
        {"(x+1)(x-1)", "row(imp(br_row_round(row(+(~+(x) ~+(1)))) br_row_round(row(-(~+(x) ~+(1(-)))))))"},
        {"2(a)(b)", "row(imp(2 br_row_round(row(a)) br_row_round(row(b))))"},
        {"2@sqrroot$3#", "row(imp(2 sqrroot(row(3))))"},
        {"2@hor_frac$a$b#", "row(imp(2 hor_frac(row(a) row(b))))"},
        // Powers, roots, fractions and indexed letters are factors on either side, and so is a letter.
        {"2@index_up$x$2#-8=0", "row(=(~=(-(~+(imp(2 index_up(row(x) row(2)))) ~+(8(-)))) ~=(0)))"},
        {"@index_up$a$2#b", "row(imp(index_up(row(a) row(2)) b))"},
        {"x@sqrroot$2#", "row(imp(x sqrroot(row(2))))"},
        {"@hor_frac$1$2#x", "row(imp(hor_frac(row(1) row(2)) x))"},
        {"@sqrroot$2#@sqrroot$3#", "row(imp(sqrroot(row(2)) sqrroot(row(3))))"},
        {"2@index_dn$x$1#", "row(imp(2 index_dn))"},
        // Not after a letter before a letter or a bracket, nor before a number.
        {"x2", "refused"},
        {"xy", "refused"},
        {"2 3", "refused"},
        {"A(1;2)", "refused"},
        {"(a)2", "refused"},
    });
}

TEST(VertexTree, Templates) {
    ExpectTrees({
        {"@hor_frac$a+1$b#", "row(hor_frac(row(+(~+(a) ~+(1))) row(b)))"},
        {"@diag_frac$1$2#", "row(diag_frac(row(1) row(2)))"},
        {"@mixed_frac$1$2$3#", "row(mixed_frac)"},
        {"@hor_frac$x=1$2#", "refused"},
        {"@index_up$x$2#", "row(index_up(row(x) row(2)))"},
        {"@index_up$x+1$2#-1", "row(-(~+(index_up(row(+(~+(x) ~+(1))) row(2))) ~+(1(-))))"},
        {"@index_dn$x$1#", "row(index_dn)"},
        {"@index_dn$xy$1#", "refused"},
        {"@index_updn$x$2$1#", "row(index_updn(row(x) row(2) 1))"},
        {"@index_updn$xy$2$1#", "refused"},
        {"@progmem$a$n+1#", "row(progmem(row(+(~+(n) ~+(1)))))"},
        {"@progmem$a$@spec_atom$inf##", "row(progmem(inf))"},
        {"@progmem$a$n=1#", "refused"},
        {"@progmem$ab$n#", "refused"},
        {"@sqrroot$x+1#", "row(sqrroot(row(+(~+(x) ~+(1)))))"},
        {"@func$0$2x#", "row(func(row(imp(2 x))))"},
        {"@br_row_abs$x#-1", "row(-(~+(br_row_abs(row(x))) ~+(1(-))))"},
        {"(a+b)*c", "row(*(~*(br_row_round(row(+(~+(a) ~+(b))))) ~*(c)))"},
        {"@bool$1#", "row(bool)"},
    });
}

TEST(VertexTree, SystemsUnionsAndLines) {
    ExpectTrees({
        {"@system$x=1$y=2#", "row(system(row(=(~=(x) ~=(1))) row(=(~=(y) ~=(2)))))"},
        {"@union$x<1$x>2#", "row(union(row(<(~=(x) ~=(1))) row(>(~=(x) ~=(2)))))"},
        {"x=1@#y=2", "row(=(~=(x) ~=(1))) | row(=(~=(y) ~=(2)))"},
        {"x+@union$a$b#", "refused"},
        {"@system$x=1$y=#", "refused"},
        {"x=1@#y=", "refused"},
    });
}

// Every editor-made aggregate is a system or a union; the plain one stands for its single line.
TEST(VertexTree, APlainAggregateStandsForItsOnlyLine) {
    for (int lines : {1, 2}) {
        Formula formula("");
        auto* aggregate = new CAggregatTemplate;
        for (int i = 0; i < lines; ++i) {
            auto* line = new CLineRow;
            LexList list;
            std::string text = "a+b";
            CLexTranslator().CreateLexList(text, list);
            line->AppendList(list);
            aggregate->AddLine(line);
        }
        formula.Line().Add(aggregate);
        formula.root->SetContext(&formula.context, nullptr);
        CVertexTree tree;
        if (lines == 1) {
            ASSERT_TRUE(tree.Rebuild(*formula.root));
            EXPECT_EQ(Dump(*tree.Root()->Child(0)), "row(row(+(~+(a) ~+(b))))");
        } else {
            EXPECT_FALSE(tree.Rebuild(*formula.root));
        }
    }
}

TEST(VertexTree, SetExpressions) {
    ExpectTrees({
        {"x@spec$blng#@spec_atom$eset#", "row(blng(~blng(x) ~blng(eset)))"},
        {"x@spec$nblng#@spec_atom$real#", "row(nblng(~blng(x) ~blng(real)))"},
        {"1@spec$blng#@spec_atom$eset#", "refused"},
        {"x@spec$blng#@spec_atom$eset#@spec$unite#@spec_atom$real#@spec$intsct#@spec_atom$eset#",
         "row(blng(~blng(x) ~blng(unite(~unite(eset) ~unite(intsct(~intsct(real) ~intsct(eset)))))))"},
        {"x@spec$blng#(1;2)@spec$unite#[3;4]",
         "row(blng(~blng(x) ~blng(unite(~unite(interval) ~unite(interval)))))"},
        {"x@spec$blng#{1;-2}", "row(blng(~blng(x) ~blng(br_row_figur(1 -))))"},
        {"@index_dn$a$1#@spec$blng#@spec_atom$eset#", "row(blng(~blng(index_dn) ~blng(eset)))"},
        {"x@spec$blng#@spec_atom$eset#1", "refused"},
        {"x@spec$blng#@spec_atom$inf#", "refused"},
        {"x@spec$blng#@spec_atom$eset#@spec$unite#", "refused"},
        {"x+1@spec$blng#@spec_atom$eset#", "refused"},
    });
}

// Ranges and intervals as the tree finds them, without the structure pass that checks them first.
TEST(VertexTree, RangesAndIntervalEnds) {
    ExpectTrees(
        {
            {"x@spec$blng#@br_row_figur$1;2;3#", "row(blng(~blng(x) ~blng(br_row_figur(1 2 3))))"},
            {"x@spec$blng#@br_row_figur$-1;2#", "row(blng(~blng(x) ~blng(br_row_figur(- 2))))"},
            {"x@spec$blng#@br_row_figur$1;;2#", "refused"},
            {"x@spec$blng#@br_row_figur$1;2;#", "refused"},
            {"x@spec$blng#@br_row_figur$#", "refused"},
            {"x@spec$blng#@br_row_figur$1;a#", "refused"},
            {"x@spec$blng#@interval$0$1$-3$@hor_frac$1$2##", "row(blng(~blng(x) ~blng(interval)))"},
            {"x@spec$blng#@interval$0$1$a$2#", "refused"},
            // Typed intervals become templates before the row is parsed.
            {"x@spec$blng#(1;5]", "row(blng(~blng(x) ~blng(interval)))"},
        },
        true);
}

TEST(VertexTree, DeepFormulas) {
    std::string nested = "x";
    for (int i = 0; i < CLexTranslator::kMaxNesting; ++i) nested = "@hor_frac$" + nested + "$2#";
    EXPECT_EQ(Tree(nested).substr(0, 26), "row(hor_frac(row(hor_frac(");
    // Typed brackets become a template only while the formula's text still reads back.
    EXPECT_EQ(Tree("(" + nested + ")"), "refused");
    Formula bracketed("(" + nested.substr(10, nested.size() - 13) + ")");
    EXPECT_EQ(bracketed.Prepare(), 0);
    EXPECT_EQ(Formula(bracketed.Text()).Text(), bracketed.Text());
    // Each level builds its fraction in the groups of both signs beside it: twice as often per level.
    auto chain = [](int depth) {
        std::string text = "1";
        for (int i = 0; i < depth; ++i) text = "a+@hor_frac$" + text + "$2#+b";
        return text;
    };
    EXPECT_NE(Tree(chain(10)), "refused");
    EXPECT_EQ(Tree(chain(20)), "refused");
}

// The first tree of a formula, kept with it, for the queries.
struct Built {
    Formula formula;
    CVertexTree tree;
    explicit Built(const std::string& text) : formula(text) {
        EXPECT_EQ(formula.Prepare(), 0) << text;
        EXPECT_TRUE(tree.Rebuild(*formula.root)) << text;
    }
    // The first vertex, depth first, whose label is `label`.
    CTreeVertex* Find(const std::string& label, CTreeVertex* from = nullptr) {
        if (from == nullptr) from = tree.Root();
        if (Label(*from) == label) return from;
        for (const auto& child : from->Children()) {
            if (CTreeVertex* found = Find(label, child.get())) return found;
        }
        return nullptr;
    }
};

TEST(VertexQueries, ClimbingFromAnOperand) {
    Built built("x=a-b@#y=1");
    CTreeVertex* b = built.Find("b");
    ASSERT_NE(b, nullptr);
    CTreeVertex* minus = built.Find("-");
    CTreeVertex* relation = built.Find("=");
    EXPECT_EQ(b->EnclosingOperandGroup(), b->Parent());
    EXPECT_EQ(b->EnclosingOperator(), minus);
    EXPECT_EQ(b->EnclosingSign(), b->Parent());
    EXPECT_EQ(b->ParentOperation(), b->Parent());
    EXPECT_EQ(b->EnclosingRelation(), relation);
    EXPECT_EQ(b->RelationOrTop(), relation->Child(1));
    EXPECT_EQ(relation->RelationOrTop(), relation);
    EXPECT_EQ(b->EnclosingAggregate(false), built.tree.Root());
    EXPECT_EQ(built.tree.Root()->EnclosingAggregate(true), built.tree.Root());
    EXPECT_EQ(b->OperatorOf(), minus);
    EXPECT_EQ(minus->OperatorOf(), minus);
    EXPECT_EQ(b->OperandGroupOf(), b->Parent());
    EXPECT_TRUE(relation->IsDescendant(b));
    EXPECT_FALSE(b->IsDescendant(relation));
    EXPECT_FALSE(b->IsDescendant(b));
    EXPECT_TRUE(b->IsSelfOrDescendant(b));
    EXPECT_EQ(built.tree.FirstSignVertex(), relation);
    EXPECT_EQ(b->Depth(), 6);  // root, line, "=", group, "-", group
}

TEST(VertexQueries, ClimbingStopsAtTemplatesAndRows) {
    Built built("a+@hor_frac$b$c#");
    CTreeVertex* b = built.Find("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->EnclosingOperandGroup(), nullptr);  // the fraction comes first
    EXPECT_EQ(b->EnclosingSign(), nullptr);
    EXPECT_EQ(b->EnclosingOperator(), nullptr);  // the numerator's row comes first
    EXPECT_EQ(b->ParentOperation(), built.Find("hor_frac"));
    EXPECT_EQ(built.Find("hor_frac")->FirstSignBelow(), nullptr);
    EXPECT_EQ(built.Find("+")->FirstSignBelow(), built.Find("+"));
}

TEST(VertexQueries, OperandShapes) {
    Built built("a-b-c*d+(e)");
    CTreeVertex* plus = built.Find("+");
    ASSERT_NE(plus, nullptr);
    CTreeVertex* b = built.Find("b");
    EXPECT_TRUE(b->IsSimpleOperand());  // b carries the minus before it
    EXPECT_EQ(b->OperandCount(), 1);
    EXPECT_TRUE(b->IsAtomicOperand());
    CTreeVertex* product = plus->Child(0)->Child(0);
    EXPECT_EQ(Dump(*product), "*(~*(c) ~*(d) -)");
    EXPECT_FALSE(product->IsSimpleOperand());
    EXPECT_EQ(product->OperandCount(), 2);
    EXPECT_FALSE(product->IsAtomicOperand());
    EXPECT_TRUE(product->Child(0)->IsAtomicOperand());  // a group holding one letter
    CTreeVertex* brackets = built.Find("br_row_round");
    EXPECT_TRUE(brackets->Parent()->IsAtomicOperand());
    EXPECT_TRUE(brackets->IsAtomicOperand());  // one row holding one letter
}

TEST(VertexQueries, MovedSubtreesKeepTheirDepths) {
    Built built("a+b*c");
    CTreeVertex* product = built.Find("*");
    CTreeVertex* group = product->Parent();
    std::unique_ptr<CTreeVertex> taken = group->DetachChild(product);
    ASSERT_EQ(taken.get(), product);
    EXPECT_EQ(product->Parent(), nullptr);
    EXPECT_EQ(product->Depth(), 0);
    EXPECT_EQ(product->Child(0)->Child(0)->Depth(), 2);
    EXPECT_EQ(group->DetachChild(product), nullptr);
    CTreeVertex* a = built.Find("a");
    a->AddChild(std::move(taken));
    EXPECT_EQ(product->Depth(), a->Depth() + 1);
    EXPECT_EQ(BrokenLink(*built.tree.Root()), nullptr);
}

// Layout with the fake surface: every character 10 wide and 20 high.
struct LaidOut : Built {
    FixedMetricSurface dc;
    explicit LaidOut(const std::string& text) : Built(text) {
        dc.SelectFont(formula.context.Settings().formula_font);
        formula.root->LayoutWithFont(dc, 0, 100);
    }
    std::string HitAt(int x, int y) {
        CTreeVertex* hit = tree.HitTest(x, y);
        return hit ? Label(*hit) : "nothing";
    }
};

TEST(VertexHitTest, AFractionIsHitOnItsBar) {
    LaidOut laid("a+@hor_frac$b$c#");
    const CLexem* fraction = laid.Find("hor_frac")->Element();
    const Box& box = fraction->GetBox();
    int x = box.left + box.width / 2;
    int axis = fraction->Axis();
    for (int dy : {-2, 0, 2}) EXPECT_EQ(laid.HitAt(x, axis + dy), "hor_frac") << dy;
    for (int dy : {-3, 3}) EXPECT_NE(laid.HitAt(x, axis + dy), "hor_frac") << dy;
    for (const char* letter : {"a", "b", "c"}) {
        const Box& box = laid.Find(letter)->Element()->GetBox();
        EXPECT_EQ(laid.HitAt(box.left + box.width / 2, box.top + box.height / 2), letter);
    }
    EXPECT_EQ(laid.HitAt(-50, -50), "nothing");
}

}  // namespace
}  // namespace formulapad
