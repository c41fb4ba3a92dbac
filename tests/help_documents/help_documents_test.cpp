// The calculator's help page stands alone (well-formed, UTF-8, no script, nothing fetched from outside, every
// link to a place in the page) and names the commands, dialogs, palette buttons and messages by the texts
// the program shows, so a renamed command cannot leave the help behind.
#include <gtest/gtest.h>

#include <set>

#include "language_strings.h"
#include "messages.h"
#include "xml_document.h"

namespace {

namespace xml = platform::xml;

std::optional<xml::Document> load_help(const char* name) {
    std::string error;
    auto document = xml::Document::load_file(std::string(DOC_FOLDER) + "/" + name,
                                             {.selection_language = xml::SelectionLanguage::xpath}, &error);
    EXPECT_TRUE(document) << name << ": " << error;
    return document;
}

// The page's text with every run of white space made one blank, as the browser shows it.
std::string shown_text(const xml::Document& document) {
    std::string shown;
    for (char c : document.select_single("/html/body").text()) {
        bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (!blank) {
            shown.push_back(c);
        } else if (!shown.empty() && shown.back() != ' ') {
            shown.push_back(' ');
        }
    }
    return shown;
}

TEST(CalculatorHelp, StandsAloneInUtf8WithLinksOnlyWithinThePage) {
    std::optional<xml::Document> page = load_help("hSolver.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->root().name(), "html");
    EXPECT_EQ(page->root().attribute("lang"), "uk");
    EXPECT_FALSE(page->select_single("/html/head/meta[@charset='utf-8']").null());
    EXPECT_FALSE(page->select_single("/html/head/title").text().empty());
    for (const char* outside : {"//script", "//link", "//img", "//iframe", "//object", "//embed", "//@src",
                                "//@style", "//@*[starts-with(name(), 'on')]"}) {
        const xml::Selection found = page->select(outside);
        EXPECT_TRUE(found.ok() && found.nodes.empty()) << outside << found.error;
    }

    std::set<std::string> ids;
    for (const xml::Node& id : page->select("//@id").nodes)
        EXPECT_TRUE(ids.insert(id.text()).second) << id.text();
    const xml::Selection links = page->select("//a/@href");
    EXPECT_FALSE(links.nodes.empty());
    for (const xml::Node& href : links.nodes) {
        const std::string target = href.text();
        ASSERT_TRUE(target.starts_with("#")) << target;
        EXPECT_TRUE(ids.contains(target.substr(1))) << target;
    }
}

TEST(CalculatorHelp, NamesWhatTheCalculatorShowsInItsOwnWords) {
    std::optional<xml::Document> page = load_help("hSolver.html");
    ASSERT_TRUE(page);
    const std::string shown = shown_text(*page);

    framework::LanguageStrings texts;
    ASSERT_TRUE(texts.LoadLanguageFile(std::string(LANGUAGE_FOLDER) + "/solver.lng"));
    // The menus and the commands the page explains, the two dialogs and the confirmation, the two errors.
    // clang-format off
    constexpr const char* kShownKeys[] = {
        "mnFile", "mnEdit", "mnView", "mnAction", "mnHelp", "menuCalc", "menuNewTask", "menuRemoveTask",
        "menuInstrumentPanel", "menuExa\u0441tCalc", "menuNotExa\u0441tCalc", "menuUndo", "menuRedo", "menuCopy",
        "menuPaste", "menuEditPanel", "statusBar", "DlgExactTitle", "DlgNameTitle", "defaultTaskName", "removeAsk",
        "dlgOK", "dlgCancle", "ErINVALID", "ErExpr"};
    // clang-format on
    for (const char* key : kShownKeys) {
        const std::string text = texts.GetLanguageString(key);
        ASSERT_FALSE(text.empty()) << key;
        EXPECT_NE(shown.find(text), std::string::npos) << key << ": " << text;
    }
    // The palette buttons' tooltips: fraction, mixed number, simple fraction, power, square root, round
    // brackets, absolute value.
    for (int tooltip : {1023, 1024, 1025, 1027, 1052, 1030, 1031}) {
        const std::string text = formulapad::MessageText(tooltip, formulapad::Language::ukrainian);
        EXPECT_NE(shown.find(text), std::string::npos) << tooltip << ": " << text;
    }
}

}  // namespace
