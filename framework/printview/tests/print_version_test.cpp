// The printable version of pages: which style sheet a document takes, the swap of its base style sheet,
// the transformation into a working file of its own, and the failures.
#include "print_version.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "print_fixture.h"

namespace framework {
namespace {

// A file that cannot be opened reads as an empty string.
std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The padded path checks the trimming, and "htm", shorter than both endings, checks the size guard
// in front of the comparison.
TEST(PrintVersion, HtmlPathsByTheirExactEnding) {
    struct Case {
        const char* path;
        bool html;
    };
    const Case cases[] = {{"a/page.htm", true},  {" a/page.html  ", true}, {"a/page.HTM", false},
                          {"a/page.Html", false}, {"a/task.xml", false},    {"htm", false}};
    for (const Case& c : cases) EXPECT_EQ(IsHtmlPath(c.path), c.html) << c.path;
}

// The choice is made from strings alone, so none of these paths has to exist.
TEST(PrintVersion, StylesheetByRootAndLibrary) {
    const std::filesystem::path modules = "/i/modules/kiv.class.8";
    auto conspect = PrintStylesheetFor("CONSPECT", "/x/c.xml", modules, "ua");
    ASSERT_TRUE(conspect);
    EXPECT_EQ(conspect->module_stylesheet, "/i/modules/kiv.class.8/lang/ua/libofsa/doc/consp.xslt");
    EXPECT_EQ(conspect->print_base, "../../../../../../kernel/data/lang/ua/conspbaseprintLang.xslt");
    auto graph = PrintStylesheetFor("TASK", "/i/modules/libgeomt/t.xml", modules, "ua");
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->module_stylesheet, "/i/modules/kiv.class.8/libgeomt/tasks/task.xslt");
    EXPECT_EQ(graph->print_base, "../../../../kernel/data/lang/ua/taskbaseprintLang.xslt");
    // The library name is matched by case: "LIBGEOMT" is not "libgeomt", so the task falls to the
    // algebra library.
    auto algebra = PrintStylesheetFor("TASK", "/i/modules/LIBGEOMT/t.xml", modules, "ua");
    EXPECT_EQ(algebra->module_stylesheet, "/i/modules/kiv.class.8/libalgt/tasks/task.xslt");
    EXPECT_FALSE(PrintStylesheetFor("LESSON", "/x.xml", modules, "ua"));
    // Root names are matched by case too.
    EXPECT_FALSE(PrintStylesheetFor("task", "/x.xml", modules, "ua"));
}

// The first sheet has an import ahead of two includes and must still have its first include
// changed. The second falls back to the first of two imports. The third has an include without the
// XSL namespace, which does not count.
TEST(PrintVersion, IncludeIsSwappedElseImportElseNothing) {
    using platform::xml::Document;
    const std::string header(testing::kXslHeader);
    struct Case {
        std::string sheet;
        bool swapped;
        const char* query;
    };
    const Case cases[] = {
        {header + "<xsl:import href=\"a\"/><xsl:include href=\"b\"/><xsl:include href=\"c\"/></xsl:stylesheet>",
         true, "//*[local-name()='include'][1]/@href"},
        {header + "<xsl:import href=\"a\"/><xsl:import href=\"b\"/></xsl:stylesheet>", true,
         "//*[local-name()='import'][1]/@href"},
        {header + "<include href=\"a\"/></xsl:stylesheet>", false, "//*[local-name()='include']/@href"},
    };
    for (const Case& c : cases) {
        std::optional<Document> sheet = Document::load_text(c.sheet, {}, nullptr);
        ASSERT_TRUE(sheet);
        // The queries are XPath: local-name() finds the elements without a prefix having to be
        // declared for the XSL namespace.
        sheet->set_selection_language(platform::xml::SelectionLanguage::xpath);
        EXPECT_EQ(SwapBaseStylesheet(*sheet, "print.xslt"), c.swapped) << c.sheet;
        // One comparison serves both outcomes: where no swap is expected, the href must be
        // something other than the new base.
        EXPECT_EQ(sheet->select_single(c.query).text() == "print.xslt", c.swapped) << c.sheet;
    }
}

// Members are built in the order they are declared. version comes last because it is given the
// fixture's folders and holds references to messages and texts.
class PrintVersionLoad : public ::testing::Test {
  protected:
    std::optional<std::filesystem::path> load(std::string_view relative) { return version.Load(fixture.path(relative)); }

    testing::PrintFixture fixture;
    CollectingMessageSink messages;
    // The table is filled by a lambda so that it is complete before version is built.
    LanguageStrings texts = [] {
        LanguageStrings table;
        table.Store("ERROR_TRANSFORMTION", "The page could not be made printable.");
        return table;
    }();
    PrintVersion version{fixture.install(), "kiv.class.7", "ua", messages, texts, fixture.temp()};
};

// Follows one viewer through two pages, with a second viewer beside it, to show where working
// files go and how long they last.
TEST_F(PrintVersionLoad, TaskIsTransformedWithThePrintBaseIntoAPrivateFile) {
    auto page = load("tasks/three_steps.xml");
    ASSERT_TRUE(page) << version.error();
    std::string html = read(*page);
    EXPECT_NE(html.find("ALGEBRA"), std::string::npos);
    EXPECT_NE(html.find("PRINT"), std::string::npos);
    // The sheet on disk includes the SCREEN base, so the marker's absence shows that the base was
    // replaced and not merely added to.
    EXPECT_EQ(html.find("SCREEN"), std::string::npos);
    EXPECT_NE(html.find("Divide both sides by 3"), std::string::npos);
    EXPECT_EQ(page->parent_path(), fixture.temp());
    // rfind from position 0 can only match at the start, which makes it a prefix test.
    EXPECT_EQ(page->filename().string().rfind("navigateTempFile-", 0), 0u);
    struct stat status;
    ASSERT_EQ(::stat(page->c_str(), &status), 0);
    // The mask 077 keeps the permission bits of group and others: a mode of 0600 gives 0, while
    // 0644 would give 044.
    EXPECT_EQ(status.st_mode & 077, 0u);

    // A second viewer writes a file of its own; the next page replaces the first viewer's.
    PrintVersion other(fixture.install(), "kiv.class.7", "ua", messages, texts, fixture.temp());
    auto other_page = other.Load(fixture.path("tasks/three_steps.xml"));
    ASSERT_TRUE(other_page);
    EXPECT_NE(*other_page, *page);
    auto next = load("libgeomt/plane.xml");
    ASSERT_TRUE(next);
    EXPECT_NE(read(*next).find("GRAPH"), std::string::npos);
    // The second successful Load put its file into page_, and the file held there before is
    // removed with it.
    EXPECT_FALSE(std::filesystem::exists(*page));
    EXPECT_TRUE(messages.messages.empty());
}

// The conspect's sheet has an import and no include, so this takes the fallback of
// SwapBaseStylesheet through a whole Load.
TEST_F(PrintVersionLoad, ConspectImportsItsPrintBase) {
    auto page = load("lessons/conspect.xml");
    ASSERT_TRUE(page) << version.error();
    EXPECT_NE(read(*page).find("CONSPECT PRINT"), std::string::npos);
}

// The blanks around the path are gone from the result, and the page is the source file itself, not
// a working copy.
TEST_F(PrintVersionLoad, HtmlIsShownAsItIs) {
    auto page = version.Load(" " + fixture.path("lessons/page.html") + " ");
    ASSERT_TRUE(page);
    EXPECT_EQ(*page, fixture.path("lessons/page.html"));
}

// Both files are parsed as XML because their endings are in capitals. The first has the root TASK
// and is transformed despite its name; the second is well formed, but its root html has no style
// sheet.
TEST_F(PrintVersionLoad, CapitalHtmlEndingTakesTheXmlPath) {
    fixture.write("tasks/task.HTM", "<TASK><STEP description=\"Typed in capitals\"/></TASK>");
    auto page = load("tasks/task.HTM");
    ASSERT_TRUE(page);
    EXPECT_NE(read(*page).find("Typed in capitals"), std::string::npos);
    fixture.write("tasks/page.HTML", "<html><body/></html>");
    EXPECT_FALSE(load("tasks/page.HTML"));
}

// SwapBaseStylesheet finds nothing to change here and returns false; Load goes on regardless.
TEST_F(PrintVersionLoad, StylesheetWithoutBaseIsAppliedAsItIs) {
    fixture.write("modules/kiv.class.7/libalgt/tasks/task.xslt",
                  std::string(testing::kXslHeader) +
                      "<xsl:output method=\"html\"/><xsl:template match=\"/\"><p>ALONE</p></xsl:template>"
                      "</xsl:stylesheet>");
    auto page = load("tasks/three_steps.xml");
    ASSERT_TRUE(page);
    EXPECT_NE(read(*page).find("ALONE"), std::string::npos);
}

// Each document stops Load at an early step: a file that does not exist, one with mismatched tags,
// and one whose root has no style sheet. These leave an error text but send no message.
TEST_F(PrintVersionLoad, NothingNewForMissingUnreadableOrOtherDocuments) {
    for (const char* relative : {"tasks/missing.xml", "tasks/broken.xml", "lessons/lesson.xml"}) {
        EXPECT_FALSE(load(relative)) << relative;
        EXPECT_FALSE(version.error().empty()) << relative;
    }
    // The document is good this time and only its module style sheet is missing, which is just as
    // silent.
    std::filesystem::remove(fixture.install() / "modules/kiv.class.7/libalgt/tasks/task.xslt");
    EXPECT_FALSE(load("tasks/three_steps.xml"));
    EXPECT_TRUE(messages.messages.empty());
}

// Covers the failures that the user is told about, as opposed to the silent ones of the test
// before.
TEST_F(PrintVersionLoad, FailedTransformationIsReportedAndKeepsTheShownPage) {
    auto shown = load("tasks/three_steps.xml");
    ASSERT_TRUE(shown);
    // A base that reaches out of the install folder, and a style sheet that does not compile.
    fixture.write("modules/kiv.class.7/lang/ua/libofsa/doc/consp.xslt",
                  std::string(testing::kXslHeader) + "<xsl:template match=\"/\"><xsl:copy-of select=\"document('/etc/passwd')\"/>"
                                                    "</xsl:template></xsl:stylesheet>");
    fixture.write("modules/kiv.class.7/libgeomt/tasks/task.xslt",
                  std::string(testing::kXslHeader) + "<xsl:template match=\"/\"><xsl:value-of select=\"((\"/>"
                                                    "</xsl:template></xsl:stylesheet>");
    EXPECT_FALSE(load("lessons/conspect.xml"));
    EXPECT_FALSE(load("libgeomt/plane.xml"));
    // One message for each failed Load, both with the text from the table; the detailed reason
    // stays in error().
    EXPECT_EQ(messages.messages,
              (std::vector<std::string>{"The page could not be made printable.", "The page could not be made printable."}));
    // A failed Load returns before page_ is assigned, so the file of the page on display is still
    // there.
    EXPECT_TRUE(std::filesystem::exists(*shown));
}

}  // namespace
}  // namespace framework
