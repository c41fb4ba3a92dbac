// The language table: keys in UTF-16 order, lookups by language and key, the faults of a partial table,
// and the shipped Langs.xml holding every key in four languages.
#include "lang_table.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "text_format.h"

namespace morvena {
namespace {

// Keeps what the table writes to its log so that a test can count the lines. The sink holds a
// pointer to this object, so a Logged must stay in place and outlive the table; the tests declare
// it first, which destroys it last.
struct Logged {
    std::vector<std::string> lines;
    LogSink sink() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

// The first language has four keys in unsorted order. The second lacks three of them and brings
// "only_later", which the first does not have; the third has only "alpha". Row gaps and a foreign
// key are thus covered by one text.
constexpr const char* kThreeLanguages = R"(<languages>
  <lang><l name="tab_two">два</l><l name="Zeta">Z</l><l name="alpha">first</l><l name="mixed">a<b>b</b>c</l></lang>
  <lang><l name="tab_two">два ua</l><l name="only_later">later</l></lang>
  <lang><l name="alpha">english alpha</l></lang>
</languages>)";

// Capital letters have smaller code units than small ones ('Z' is 0x5A, 'a' is 0x61), so "Zeta"
// comes before "alpha". The key list follows the first language, which is why "only_later" is not
// in it.
TEST(LangTable, KeysSortByUtf16CodeUnitsAndLookUpExactly) {
    Logged logged;
    LangTable table(logged.sink());
    std::string error;
    ASSERT_TRUE(table.load_text(kThreeLanguages, &error)) << error;
    EXPECT_EQ(table.keys(), (std::vector<std::u16string>{u"Zeta", u"alpha", u"mixed", u"tab_two"}));
    EXPECT_EQ(table.utf8(0, "tab_two"), "два");
    EXPECT_EQ(table.utf8(1, "tab_two"), "два ua");
    EXPECT_EQ(table.utf8(0, "mixed"), "abc");  // text split by markup is joined
    EXPECT_EQ(table.utf8(2, "alpha"), "english alpha");
    EXPECT_EQ(table.utf8(2, "tab_two"), "");  // the language lacks the key
    EXPECT_EQ(table.utf8(3, "alpha"), "");    // a fourth language has no row
    EXPECT_EQ(table.utf8(-1, "alpha"), "");
    // This count comes after all the lookups on purpose: a known key without a text and a language
    // number out of range give an empty text and add no line, so the single line stems from
    // loading.
    EXPECT_TRUE(logged.lines.size() == 1) << "only the later language's own key is logged";
}

// A key the table does not know gives an empty text and one log line per lookup, unlike a known
// key that a language merely lacks.
TEST(LangTable, MissingKeysGiveEmptyTextsAndNeverTheFirstKeysText) {
    Logged logged;
    LangTable table(logged.sink());
    std::string error;
    ASSERT_TRUE(table.load_text(kThreeLanguages, &error)) << error;
    // "TAB_TWO" shows that case matters, and "only_later" that a key found only in a later
    // language stays unknown, even when asked for in that language.
    for (const char* key : {"TAB_TWO", "no_such_key", "only_later", ""}) {
        // Drops the line logged while loading, and those of the previous key, so that the two
        // lines expected below belong to the two lookups of this round.
        logged.lines.clear();
        EXPECT_EQ(table.utf8(0, key), "") << key;
        EXPECT_EQ(table.utf8(1, key), "") << key;
        EXPECT_EQ(logged.lines.size(), 2u) << key;
    }
    // The later language's unknown key did not land on the first key of its row.
    EXPECT_EQ(table.utf8(1, "Zeta"), "");
}

// A failed load must leave the table as it was, so one good load comes first and its text is
// looked up again after each refusal.
TEST(LangTable, RefusedFilesKeepThePreviousTable) {
    LangTable table;
    std::string error;
    ASSERT_TRUE(table.load_text(kThreeLanguages, &error)) << error;
    const char* refused[] = {
        "<languages><lang>",                                // not well-formed
        "<other><lang><l name=\"a\">x</l></lang></other>",  // another root
        "<languages></languages>",                          // no lang
        "<languages><lang><l>no name</l></lang></languages>",
    };
    for (const char* text : refused) {
        // Emptied each round, otherwise the message of an earlier refusal would satisfy the check
        // that this one wrote its own.
        error.clear();
        EXPECT_FALSE(table.load_text(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(table.utf8(0, "tab_two"), "два") << text;
    }
    EXPECT_FALSE(table.load("/nonexistent/Langs.xml", &error));
}

// Every key the workspace uses, with the number of "%s" its texts take.
const std::pair<const char*, int> kWorkspaceKeys[] = {
    {"tab_two", 0},
    {"tab_draft", 0},
    {"tab_clean", 0},
    {"tab_help", 0},
    {"tab_options", 0},
    {"group_operations", 0},
    {"group_primitive", 0},
    {"group_matrix", 0},
    {"group_component", 0},
    {"group_checkpoints", 0},
    {"ex_create_new_matrix", 0},
    {"ex_copy_object", 0},
    {"ex_create_explanation", 0},
    {"ex_create_polinom", 0},
    {"ex_check_answer", 0},
    {"ex_enter_result", 0},
    {"ex_do_expert", 0},
    {"ex_add_matrix", 0},
    {"ex_mul_matrix", 0},
    {"ex_transpon_matrix", 0},
    {"ex_mul_matrix_num", 0},
    {"ex_delete_matrix", 0},
    {"ex_elem_operation", 0},
    {"ex_mult_lines", 0},
    {"ex_change_lines", 0},
    {"ex_change_columns", 0},
    {"ex_insert_line", 0},
    {"ex_delete_line", 0},
    {"ex_insert_column", 0},
    {"ex_delete_column", 0},
    {"ex_rang", 0},
    {"ex_determinant", 0},
    {"ex_inverse", 0},
    {"ex_solvesys", 0},
    {"ex_selfvectors", 0},
    {"ex_selfvalues", 0},
    {"ex_jord", 0},
    {"ex_ortsys", 0},
    {"tsk_system", 0},
    {"tsk_determinant", 0},
    {"tsk_inverse", 0},
    {"tsk_xarakter", 0},
    {"tsk_selfvectorsvalues", 0},
    {"tsk_rang", 0},
    {"tsk_jord", 0},
    {"tsk_ortsys", 0},
    {"tsk_test", 0},
    {"triangle_matrix", 0},
    {"determinant", 0},
    {"rank", 0},
    {"with_one_matrix", 0},
    {"diagonal_matrix", 0},
    {"one_matrix", 0},
    {"inverse_matrix", 0},
    {"rank_osn_matrix", 0},
    {"rank_ras_matrix", 0},
    {"roots_system", 0},
    {"sub_one_matrix", 0},
    {"determinant_exp0", 0},
    {"determinant_exp1", 0},
    {"rank_exp0", 0},
    {"rank_exp1", 0},
    {"rank_exp2", 0},
    {"inverse_matrix_exp0", 0},
    {"inverse_matrix_exp1", 0},
    {"inverse_matrix_exp2", 0},
    {"inverse_matrix_exp3", 0},
    {"inverse_matrix_exp4", 0},
    {"system_exp0", 0},
    {"xarakter_exp0", 0},
    {"xarakter_exp1", 0},
    {"triangle_matrix_exp0", 0},
    {"triangle_matrix_exp2", 0},
    {"diagonal_matrix_exp0", 0},
    {"diagonal_matrix_exp2", 0},
    {"one_matrix_exp0", 0},
    {"one_matrix_exp2", 0},
    {"with_one_matrix_exp0", 0},
    {"with_one_matrix_exp1", 0},
    {"multy_diagonal_items_exp0", 0},
    {"multy_diagonal_items_exp1", 0},
    {"multy_diagonal_items_exp2", 0},
    {"roots_exp1", 2},
    {"roots_exp2", 0},
    {"roots_exp3", 0},
    {"roots_exp4", 0},
    {"roots_exp5", 0},
    {"roots_exp_trg", 0},
    {"roots_exp_dgn", 0},
    {"roots_exp_one", 0},
    {"roots_general", 0},
    {"sum_str", 2},
    {"sum_str2", 3},
    {"swap_str", 2},
    {"swap_sign_str", 3},
    {"del_str", 1},
    {"root_str", 2},
    {"deny_delete_line", 0},
    {"deny_delete_column", 0},
    {"engine_error", 1},
    {"newmatr_chsize", 0},
    {"newmatr_error", 0},
    {"newmatr_matrix", 0},
};

// Ties the shipped file to the list above in both directions: each listed key needs a text in all
// four languages, and the file may hold no further key. A new key therefore has to be added in
// both places.
TEST(LangsXml, HoldsEveryKeyInFourLanguagesWithFittingPlaceholders) {
    Logged logged;
    LangTable table(logged.sink());
    std::string error;
    ASSERT_TRUE(table.load(LANGS_XML, &error)) << error;
    ASSERT_EQ(table.language_count(), 4);
    std::set<std::string> texts;
    for (const auto& [key, placeholders] : kWorkspaceKeys)
        for (int language = 0; language < 4; ++language) {
            std::string text = table.utf8(language, key);
            EXPECT_FALSE(text.empty()) << key << " in language " << language;
            // Builds as many dummy arguments as the list states, for example three "X" for
            // "sum_str2". Since format_text gives nothing when the counts differ, a translation
            // with a lost or extra "%s" fails here.
            std::vector<std::string> arguments(placeholders, "X");
            EXPECT_TRUE(format_text(text, arguments).has_value()) << key << " in language " << language;
            if (language == 1) texts.insert(text);
        }
    // The loop has already found every listed key, so equal sizes leave no room for an unlisted
    // one.
    EXPECT_EQ(table.keys().size(), std::size(kWorkspaceKeys)) << "a key no code uses";
    // Covers loading and all lookups so far; a key that only a later language holds would show up
    // here as a line.
    EXPECT_TRUE(logged.lines.empty());
    // The Ukrainian texts are the workspace's own, not copies of the Russian ones where the languages differ.
    EXPECT_NE(table.utf8(0, "tsk_inverse"), table.utf8(1, "tsk_inverse"));
}

TEST(TextFormat, FillsPlaceholdersInOrderAndRefusesWhatDoesNotFit) {
    // An expected value of std::nullopt stands for a refused pattern, so filled and refused
    // patterns share one comparison.
    struct Case {
        const char* pattern;
        std::vector<std::string> arguments;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"Row %s added to row %s with %s", {"1", "2", "-1/2"}, "Row 1 added to row 2 with -1/2"},
        {"100%% of %s", {"x"}, "100% of x"},
        {"no placeholders", {}, "no placeholders"},
        {"%s and %s", {"1"}, std::nullopt},  // too few arguments
        {"%s", {"1", "2"}, std::nullopt},    // too many
        {"%d rows", {"1"}, std::nullopt},    // another form
        {"ends with %", {}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(format_text(c.pattern, c.arguments), c.expected) << c.pattern;
}

}  // namespace
}  // namespace morvena
