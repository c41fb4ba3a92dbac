/*
 * Writes small table files into the scratch engine folder, loads them and compares the resulting
 * tables as flat strings. The loading tests start from a table with one old record, so the outcome
 * shows whether a load replaced the table or left it alone, while the returned number shows
 * whether the declared count was reached. The last test loads both files through installed() and
 * asks lists() about matching and altered records. No library is bound here, so symbols and
 * libraries are just words.
 */
#include "fixture.h"

namespace ovr::testing {
namespace {

using TableFiles = EngineFolderTest;

// Joins the records in table order, a space after each, so that one string comparison checks
// words, order and number of records. An empty library word shows as a slash followed directly by
// the space.
std::string names(const ExtensionTables& tables) {
    std::string all;
    for (const ProgDescr& p : tables.procedures())
        all += p.name + "/" + p.specifier + "/" + p.symbol + "/" + p.library + " ";
    return all;
}

std::string marks(const ExtensionTables& tables) {
    std::string all;
    for (const CanDescr& c : tables.canonicals())
        all += c.mark + "/" + c.key + "/" + c.symbol + "/" + c.library + " ";
    return all;
}

TEST_F(TableFiles, ProcedureFilesReplaceTheTableWithTheirCompleteRecords) {
    // Exactly ProgDescr::kMaxSpecifier characters, the longest specifier accepted; the case that
    // appends one more "V" has 41 and stops the reading loop at that record.
    const std::string forty(40, 'V');
    // A result of 0 goes with two different outcomes: a usable count with too few records still
    // replaces the table, while an unusable count returns before set_procedures.
    const struct {
        std::string content;
        int result;
        std::string records;  // after the old table "old/0V/old_fn/ovrm"
    } cases[] = {
        {"2 a 0V a_fn ovralg\n b 0S b_fn ovrext", 1, "a/0V/a_fn/ovralg b/0S/b_fn/ovrext "},
        // Declared 3, 2 complete: both kept, count 2.
        {"3 a 0V a_fn ovralg b 0S b_fn ovrext", 0, "a/0V/a_fn/ovralg b/0S/b_fn/ovrext "},
        // A record cut after its symbol still counts, without a library.
        {"2 a 0V a_fn ovralg b 0S b_fn", 1, "a/0V/a_fn/ovralg b/0S/b_fn/ "},
        {"2 a 0V a_fn ovralg b 0S", 0, "a/0V/a_fn/ovralg "},
        {"1 a 0V a_fn ovralg surplus words", 1, "a/0V/a_fn/ovralg "},
        // A count of 0, below 0 or none keeps the old table.
        {"0 a 0V a_fn ovralg", 0, "old/0V/old_fn/ovrm "},
        {"-2 a 0V a_fn ovralg", 0, "old/0V/old_fn/ovrm "},
        {"two a 0V a_fn ovralg", 0, "old/0V/old_fn/ovrm "},
        {"", 0, "old/0V/old_fn/ovrm "},
        // A specifier of 40 characters is kept whole; a longer one ends the table.
        {"1 a " + forty + " a_fn ovrm", 1, "a/" + forty + "/a_fn/ovrm "},
        {"2 a 0V a_fn ovrm b " + forty + "V b_fn ovrm", 0, "a/0V/a_fn/ovrm "},
    };
    // Tables are built anew for each case, so a record left by one file cannot satisfy the next
    // expectation.
    for (const auto& c : cases) {
        ExtensionTables tables;
        tables.set_procedures({{"old", "0V", "old_fn", "ovrm", nullptr}});
        EXPECT_EQ(tables.load_procedure_file(write_file("proc_tbl.tbl", c.content)), c.result) << c.content;
        EXPECT_EQ(names(tables), c.records) << c.content;
    }
    ExtensionTables tables;
    tables.set_procedures({{"old", "0V", "old_fn", "ovrm", nullptr}});
    // The stream fails to open, so no count is read and the load returns before it touches the
    // table.
    EXPECT_EQ(tables.load_procedure_file(folder / "missing.tbl"), 0);
    EXPECT_EQ(names(tables), "old/0V/old_fn/ovrm ");
}

TEST_F(TableFiles, CanonicalFilesNeedEveryWordOfARecord) {
    // Read as 99 + 51 characters, which become the mark and the key; "k" and "f" then fill symbol
    // and library, and "ovrm" is left unread because the one declared record is complete.
    const std::string long_word(150, 'm');
    const struct {
        std::string content;
        int result;
        std::string records;
    } cases[] = {
        {"2 plus add add_can ovralg\n\tminus sub sub_can ovralg", 1,
         "plus/add/add_can/ovralg minus/sub/sub_can/ovralg "},
        {"2 plus add add_can ovralg minus sub sub_can", 0, "plus/add/add_can/ovralg "},
        {"0", 0, "old/k/old_can/ovrm "},
        // Words longer than 99 characters read as several words.
        {"1 " + long_word + " k f ovrm", 1, std::string(99, 'm') + "/" + std::string(51, 'm') + "/k/f "},
    };
    for (const auto& c : cases) {
        ExtensionTables tables;
        tables.set_canonicals({{"old", "k", "old_can", "ovrm"}});
        EXPECT_EQ(tables.load_canonical_file(write_file("can_tbl.tbl", c.content)), c.result) << c.content;
        EXPECT_EQ(marks(tables), c.records) << c.content;
    }
}

// The records a module may bring: those of the engine folder's two files, matched word for word.
TEST_F(TableFiles, TheInstalledTablesListTheirRecords) {
    // The second procedure record lacks its library word: loading keeps it, yet lists() must
    // refuse it even when asked with the same empty word.
    write_file(ExtensionTables::kProcedureFile, "2 a 0V a_fn ovralg  b 0S b_fn");
    write_file(ExtensionTables::kCanonicalFile, "1 plus add add_can ovralg");
    ExtensionTables installed = ExtensionTables::installed(folder);
    // Each refused record but the last differs from a stored one in a single word, so every word
    // is shown to take part in the comparison.
    const std::pair<ProgDescr, bool> procedures[] = {
        {{"a", "0V", "a_fn", "ovralg", nullptr}, true},    {{"a", "0V", "a_fn", "ovralg.dll", nullptr}, true},
        {{"a", "0V", "a_fn", "ovralg.so", nullptr}, true}, {{"A", "0V", "a_fn", "ovralg", nullptr}, false},
        {{"a", "0S", "a_fn", "ovralg", nullptr}, false},   {{"a", "0V", "exit", "ovralg", nullptr}, false},
        {{"a", "0V", "a_fn", "ovrm", nullptr}, false},     {{"a", "0V", "a_fn", "../ovralg", nullptr}, false},
        {{"b", "0S", "b_fn", "", nullptr}, false},  // no library: never bindable
    };
    for (const auto& [record, listed] : procedures)
        EXPECT_EQ(installed.lists(record), listed)
            << record.name << " " << record.symbol << " " << record.library;
    EXPECT_TRUE(installed.lists(CanDescr{"plus", "add", "add_can", "ovralg.dll"}));
    EXPECT_FALSE(installed.lists(CanDescr{"plus", "add", "abort", "ovralg"}));
    EXPECT_FALSE(installed.lists(CanDescr{"plus", "sub", "add_can", "ovralg"}));

    // Two ways to get empty tables: an absolute folder without table files, where both loads fail,
    // and a relative one, where installed() returns before reading anything.
    for (const std::filesystem::path& engine : {folder / "none", std::filesystem::path("relative")}) {
        ExtensionTables nothing = ExtensionTables::installed(engine);
        EXPECT_TRUE(nothing.procedures().empty()) << engine;
        EXPECT_TRUE(nothing.canonicals().empty()) << engine;
    }
}

}  // namespace
}  // namespace ovr::testing
