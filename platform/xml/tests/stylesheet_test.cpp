/*
 * Compiles style sheets from a small install folder made on disk and runs them on a two-item task
 * document. One test shows that an include inside the folder works for both kinds of result; the
 * others try to leave the folder, reach the network or write a file, first while compiling and
 * then while transforming, and check the reason given.
 */
#include "stylesheet.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.h"

namespace platform::xml {
namespace {

constexpr std::string_view kHeader =
    R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">)";

// An install folder with a module style sheet that includes a base style sheet below kernel/data, and a
// folder beside it that style sheets must not reach.
class StylesheetTest : public ::testing::Test {
  protected:
    // install and outside are siblings under one temporary folder, so the forbidden files exist
    // and can be read. A refusal then comes from the fence and not from a missing file.
    StylesheetTest() {
        std::filesystem::create_directories(install() / "kernel/data");
        std::filesystem::create_directories(install() / "modules/tasks");
        std::filesystem::create_directories(outside());
        write(install() / "kernel/data/base.xslt",
              std::string(kHeader) +
                  R"(<xsl:template match="n">[<xsl:value-of select="."/>]</xsl:template></xsl:stylesheet>)");
        write(outside() / "secret.xml", "<secret>root:x:0:0</secret>");
        write(outside() / "other.xslt", std::string(kHeader) + "</xsl:stylesheet>");
    }

    std::filesystem::path install() const { return folder_.path() / "install"; }
    std::filesystem::path outside() const { return folder_.path() / "outside"; }

    static void write(const std::filesystem::path& file, std::string_view text) {
        std::ofstream(file) << text;
    }

    // A module style sheet with the given body, loaded from its file.
    Document module_sheet(std::string_view body) const {
        // The file lies two folders below install, so "../../kernel/data/base.xslt" stays inside
        // while "../../../outside/other.xslt" leaves it. Each call overwrites the file of the one
        // before.
        const auto file = install() / "modules/tasks/task.xslt";
        write(file, std::string(kHeader) + std::string(body) + "</xsl:stylesheet>");
        std::string error;
        // Without this option the blank in xsl:text would be dropped as a blank text node, and the
        // expected "<body> [5]" would lose its space.
        std::optional<Document> document = Document::load_file(file, {.preserve_white_space = true}, &error);
        EXPECT_TRUE(document) << error;
        return std::move(*document);
    }

    static Document task() {
        return *Document::load_text("<TASK><n>5</n><n>a&amp;b</n></TASK>", {}, nullptr);
    }

    platform::testing::TempFolder folder_;
};

TEST_F(StylesheetTest, IncludesInsideTheFolderTransformIntoADocumentAndAFile) {
    const Document sheet = module_sheet(
        R"(<xsl:include href="../../kernel/data/base.xslt"/><xsl:output method="html" encoding="UTF-8"/>)"
        R"(<xsl:template match="/"><html><body><xsl:text> </xsl:text><xsl:apply-templates select="TASK/n"/></body></html></xsl:template>)");
    std::string error;
    std::optional<Stylesheet> stylesheet = Stylesheet::compile(sheet, install(), &error);
    ASSERT_TRUE(stylesheet) << error;

    std::optional<Document> result = stylesheet->transform(task(), &error);
    ASSERT_TRUE(result) << error;
    // The brackets come from the template in base.xslt, so they show that the include was loaded
    // and applied to both n elements.
    EXPECT_EQ(result->root().xml(), "<html><body> [5][a&amp;b]</body></html>");

    // The page lies outside install: the fence binds what the style sheet itself reads and writes,
    // not the file the caller names.
    const auto page = folder_.path() / "page.htm";
    ASSERT_TRUE(stylesheet->transform_to_file(task(), page, &error)) << error;
    std::ifstream in(page);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(written.find("<body> [5][a&amp;b]</body>"), std::string::npos) << written;
}

TEST_F(StylesheetTest, CompilingRefusesWhatLiesOutsideOrIsUnsafe) {
    // The link lies inside the folder but leads out of it, so a check of the path as written would
    // let it through.
    std::filesystem::create_symlink(outside() / "other.xslt", install() / "kernel/data/link.xslt");
    write(
        install() / "kernel/data/entities.xslt",
        R"(<!DOCTYPE x [<!ENTITY e "e">]><xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"/>)");
    const struct {
        std::string include;
        std::string error_part;
    } cases[] = {
        {(outside() / "other.xslt").string(), "': outside "},
        {"../../../outside/other.xslt", "': outside "},
        {"../../kernel/data/link.xslt", "': outside "},
        {"http://example.com/x.xslt", "network addresses are refused"},
        {"../../kernel/data/entities.xslt", "entity declarations are refused"},
        {"../../kernel/data/missing.xslt", "is not a readable file"},
    };
    for (const auto& c : cases) {
        for (const char* element : {"include", "import"}) {
            const Document sheet =
                module_sheet("<xsl:" + std::string(element) + " href=\"" + c.include + "\"/>");
            std::string error;
            EXPECT_FALSE(Stylesheet::compile(sheet, install(), &error)) << element << " " << c.include;
            EXPECT_NE(error.find(c.error_part), std::string::npos)
                << element << " " << c.include << ": " << error;
        }
    }
}

TEST_F(StylesheetTest, TransformingReadsOnlyInsideAndWritesNothing) {
    const auto written = install() / "written.txt";
    // The second message is libxslt's own and not the fence's "network addresses are refused",
    // which shows that the security preferences stop the request before the loader sees it.
    const struct {
        std::string body;
        std::string error_part;
    } cases[] = {
        {"<xsl:value-of select=\"document('" + (outside() / "secret.xml").string() + "')\"/>", "': outside "},
        {R"x(<xsl:value-of select="document('http://example.com/x.xml')"/>)x",
         "read for http://example.com/x.xml refused"},
        {"<xsl:document href=\"" + written.string() + "\">x</xsl:document>",
         "File write for " + written.string() + " refused"},
    };
    for (const auto& c : cases) {
        const Document sheet = module_sheet("<xsl:template match=\"/\"><r>" + c.body + "</r></xsl:template>");
        std::string error;
        std::optional<Stylesheet> stylesheet = Stylesheet::compile(sheet, install(), &error);
        // Compiling must succeed, because document() and xsl:document act when the transformation
        // runs; the refusal is expected from transform.
        ASSERT_TRUE(stylesheet) << c.body << ": " << error;
        EXPECT_FALSE(stylesheet->transform(task(), &error)) << c.body;
        EXPECT_NE(error.find(c.error_part), std::string::npos) << c.body << ": " << error;
    }
    // A failed transformation alone would not prove this, since a file could be written before the
    // failure.
    EXPECT_FALSE(std::filesystem::exists(written));

    const Document inside = module_sheet(
        R"(<xsl:template match="/"><r><xsl:value-of select="document('../../kernel/data/base.xslt')/*/*/@match"/></r></xsl:template>)");
    std::string error;
    std::optional<Stylesheet> stylesheet = Stylesheet::compile(inside, install(), &error);
    ASSERT_TRUE(stylesheet) << error;
    std::optional<Document> result = stylesheet->transform(task(), &error);
    ASSERT_TRUE(result) << error;
    EXPECT_EQ(result->root().text(), "n");
}

}  // namespace
}  // namespace platform::xml
