/*
 * Checks the document tree from loading to saving: which blank text survives, how queries take
 * variables and report failures, how positions are counted, and how text is escaped and decoded.
 * Most tests parse a short text and compare what queries return; the file tests work in a
 * temporary folder and check that a saved document reads back the same and replaces the old file
 * cleanly.
 */
#include "xml_document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "temp_folder.h"

namespace platform::xml {
namespace {

Document parse(std::string_view text, LoadOptions options = {}) {
    std::string error;
    std::optional<Document> document = Document::load_text(text, options, &error);
    EXPECT_TRUE(document) << error;
    // EXPECT_TRUE records a failed load but does not end the test, so a stand-alone empty element
    // is returned to keep the caller from using a missing document.
    return document ? std::move(*document) : *Document::load_text("<empty/>", {}, nullptr);
}

std::vector<std::string> child_names(const Node& node) {
    std::vector<std::string> names;
    for (const Node& child : node.children()) names.push_back(child.name());
    return names;
}

TEST(WhiteSpace, BlankTextNodesAreDroppedUnlessPreserved) {
    const std::string text = "<a>\n  <b> x </b>\n  <c xml:space='preserve'> <d/> </c>\n</a>";
    const Document dropped = parse(text);
    EXPECT_EQ(child_names(dropped.root()), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(dropped.root().first_child().text(), " x ");  // text with letters keeps its blanks
    // Child 1 is c, whose xml:space keeps the two blanks around d even though blank nodes
    // elsewhere are dropped.
    EXPECT_EQ(child_names(dropped.root().children()[1]), (std::vector<std::string>{"#text", "d", "#text"}));

    const Document kept = parse(text, {.preserve_white_space = true});
    EXPECT_EQ(child_names(kept.root()), (std::vector<std::string>{"#text", "b", "#text", "c", "#text"}));
}

// The formula list of a task condition, looked up by an id from the document itself.
constexpr std::string_view kCondition = R"(<TASK><CONDITION><FORMULASLIST>
  <FORMULA id="1"><math>one</math></FORMULA>
  <FORMULA id="a'b"><math>quoted</math></FORMULA>
  <FORMULA id='say "x"'><math>double</math></FORMULA>
  <FORMULA id=""><math>empty</math></FORMULA>
</FORMULASLIST></CONDITION></TASK>)";

// A bound value is compared as one string whatever quotes it holds. The id "a'b" finds its
// formula, though its quote would end a literal in the query text, and "x' or '1'='1" matches no
// id.
TEST(BoundVariables, AnIdFindsItsFormulaAndCannotWidenTheQuery) {
    const Document document = parse(kCondition);
    const struct {
        std::string id;
        std::vector<std::string> found;
    } cases[] = {
        {"1", {"one"}},       {"a'b", {"quoted"}},       {"say \"x\"", {"double"}},
        {"x' or '1'='1", {}}, {"'] | //math | x['", {}}, {"", {"empty"}},
    };
    for (const auto& c : cases) {
        const Selection selection =
            document.root().select("CONDITION/FORMULASLIST/FORMULA[@id=$id]/math", {{"id", c.id}});
        ASSERT_TRUE(selection.ok()) << c.id << ": " << selection.error;
        std::vector<std::string> found;
        for (const Node& node : selection.nodes) found.push_back(node.text());
        EXPECT_EQ(found, c.found) << c.id;
    }
    // Pasting the same id into the query text would have selected every formula.
    EXPECT_EQ(document.root().select("CONDITION/FORMULASLIST/FORMULA[@id='x' or '1'='1']").nodes.size(), 4u);
}

TEST(Queries, FailuresAreReportedNotEmpty) {
    const Document document = parse(kCondition);
    // The explicit lengths keep the zero bytes: without the 12, the last query would end after the
    // nine letters of CONDITION and be valid.
    const struct {
        std::string query;
        QueryVariables variables;
        std::string error_part;
    } cases[] = {
        {"CONDITION/FORMULASLIST/FORMULA[@id=$id]", {}, "is invalid"},  // unbound variable
        {"CONDITION/FORMULASLIST/FORMULA[@id='", {}, "is invalid"},
        {"count(//FORMULA)", {}, "selects no nodes"},
        // A zero byte would cut the value short, to the empty id here.
        {"CONDITION/FORMULASLIST/FORMULA[@id=$id]", {{"id", std::string("\0x", 2)}}, "holds a zero byte"},
        {std::string("CONDITION\0/x", 12), {}, "holds a zero byte"},
    };
    for (const auto& c : cases) {
        const Selection selection = document.root().select(c.query, c.variables);
        EXPECT_FALSE(selection.ok()) << c.query;
        EXPECT_NE(selection.error.find(c.error_part), std::string::npos)
            << c.query << ": " << selection.error;
        std::string error;
        // The single form gives the same error beside its null node, so a failed query can be told
        // from one without a match.
        EXPECT_TRUE(document.root().select_single(c.query, c.variables, &error).null());
        EXPECT_EQ(error, selection.error);
    }
}

TEST(Positions, CountFromZeroInTheDocumentsLanguageAndFromOneInXPath) {
    const std::string users = R"(<users><last class="7-A"/>
  <class name="7-A" last="Ann"><user name="Ann"/><user name="Bob"/></class>
  <class name="8-B" last=""><user name="Cid"/></class></users>)";
    const Document zero = parse(users);
    // The number is shifted before XPath sees it: class[0] runs as class[1]. In the same way
    // class[1]/user[0] runs as class[2]/user[1] and finds Cid.
    EXPECT_EQ(zero.root().select_single("class[0]").attribute("name"), "7-A");
    EXPECT_EQ(zero.root().select_single("class[1]/user[0]").attribute("name"), "Cid");
    EXPECT_EQ(zero.root().select_single("class[0]/user[ 1 ]").attribute("name"), "Bob");
    EXPECT_TRUE(zero.root().select_single("class[2]").null());
    const Document one = parse(users, {.selection_language = SelectionLanguage::xpath});
    EXPECT_EQ(one.root().select_single("class[1]").attribute("name"), "7-A");
    // XPath counts from one, so position 0 matches no element.
    EXPECT_TRUE(one.root().select_single("class[0]").null());
}

TEST(Positions, OnlyNumberPredicatesOutsideLiteralsAreShifted) {
    // Bare numbers grow by one, also where they gain a digit (9 to 10, 99 to 100), and the blanks
    // around them go. Text in either kind of quotes stays as it is, and so do last() and 1+1,
    // which are not bare numbers.
    const struct {
        std::string pattern, xpath;
    } cases[] = {
        {"a[0]", "a[1]"},
        {"a[ 9 ]/b[99]", "a[10]/b[100]"},
        {"a[@n='[0]']", "a[@n='[0]']"},
        {"a[@n=\"x[1]\"][2]", "a[@n=\"x[1]\"][3]"},
        {"a[last()]", "a[last()]"},
        {"a[0][@x]", "a[1][@x]"},
        {"a[1+1]", "a[1+1]"},
    };
    for (const auto& c : cases) EXPECT_EQ(xsl_pattern_to_xpath(c.pattern), c.xpath) << c.pattern;
}

TEST(NodeText, XmlOfAFormulaCarriesItsInheritedNamespace) {
    const Document document =
        parse(R"(<r xmlns="urn:m" xmlns:q="urn:q"><math q:a="1"><mi>x &amp; y</mi></math></r>)");
    // The declarations stand on r, yet the fragment must repeat them: without them q:a would have
    // an unbound prefix and math would lose its namespace.
    EXPECT_EQ(document.root().first_child().xml(),
              R"(<math xmlns="urn:m" xmlns:q="urn:q" q:a="1"><mi>x &amp; y</mi></math>)");
    EXPECT_EQ(document.root().text(), "x & y");
}

TEST(Files, AWindows1251FileLoadsAsUtf8) {
    platform::testing::TempFolder folder;
    const auto file = folder.path() / "users.xml";
    // The declaration must be followed for attribute values and for text alike, so the file has
    // windows-1251 letters in both.
    std::ofstream(file, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"windows-1251\"?><r n=\"\xCF\xF0\xE8\">\xE2\xB3\xF2</r>";
    std::string error;
    std::optional<Document> document = Document::load_file(file, {}, &error);
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(document->root().attribute("n"), "При");
    EXPECT_EQ(document->root().text(), "віт");
}

TEST(Files, LoadFailuresSayWhy) {
    platform::testing::TempFolder folder;
    std::ofstream(folder.path() / "broken.xml") << "<a>\n<b></a>";
    // The second case is a folder, which exists but is no file. The broken text closes a while b
    // is still open, on its second line.
    const struct {
        std::filesystem::path file;
        std::string error_part;
    } cases[] = {
        {folder.path() / "missing.xml", "is not a readable file"},
        {folder.path(), "is not a readable file"},
        {folder.path() / "broken.xml", "line 2"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Document::load_file(c.file, {}, &error)) << c.file;
        EXPECT_NE(error.find(c.error_part), std::string::npos) << c.file << ": " << error;
    }
}

TEST(Files, SaveReplacesTheFileWholeAndKeepsItsMode) {
    platform::testing::TempFolder folder;
    const auto file = folder.path() / "users.xml";
    std::ofstream(file) << "old";
    ::chmod(file.c_str(), 0640);
    Document document = parse("<users/>");
    // append_element returns the new element, so the calls chain: user goes into class, and class
    // into users.
    Node user = document.root().append_element("class").append_element("user");
    ASSERT_TRUE(user.set_attribute("name", "Ann & \"Bo\""));
    // Names that XML does not allow must be refused here, since written out they would make the
    // saved file malformed.
    EXPECT_FALSE(user.set_attribute("a b", "x"));
    EXPECT_TRUE(document.root().append_element("<x").null());
    std::string error;
    ASSERT_TRUE(document.save(file, &error)) << error;

    std::optional<Document> reread = Document::load_file(file, {}, &error);
    ASSERT_TRUE(reread) << error;
    // From the document a path starts with the root element's name; from root() it starts below
    // it.
    EXPECT_EQ(reread->select_single("users/class[0]/user[0]").attribute("name"), "Ann & \"Bo\"");
    EXPECT_EQ(reread->xml().rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    struct stat status;
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // A file put in place of the old one would start with a mode of its own, so 0640 shows that
    // save carries the mode over. The mask leaves out the file type bits.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);  // no temporary left

    EXPECT_FALSE(document.save(folder.path() / "missing" / "users.xml", &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform::xml
