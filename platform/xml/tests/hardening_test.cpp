/*
 * Feeds dangerous documents to the tree reader and to the event reader and checks that both refuse
 * them with the message that fits the danger. One table of texts serves both, so the two readers
 * cannot drift apart unnoticed. The later tests cover harmless documents up to the nesting limit,
 * then files over the size bound and addresses with a scheme.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "hardened_parser.h"
#include "sax_reader.h"
#include "temp_folder.h"
#include "xml_document.h"

namespace platform::xml {
namespace {

// Gives elements nested to exactly this depth, so nested(256) sits on kMaxNesting and nested(257)
// is the first depth past it.
std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<e>";
    for (int i = 0; i < depth; ++i) text += "</e>";
    return text;
}

// Counts events and nothing else, so that refusals of the event reader can be checked beside the tree's.
class CountingHandler : public SaxHandler {
  public:
    bool start_element(std::string_view, std::string_view, std::string_view,
                       const std::vector<SaxAttribute>&) override {
        return true;
    }
    bool end_element(std::string_view, std::string_view, std::string_view) override { return true; }
    bool characters(std::string_view text) override {
        // The pieces are joined because one text node may come in several; expanded entity text is
        // then found even across a break.
        text_ += text;
        return true;
    }
    std::string text_;
};

// error_part is a stretch of the expected message, so a refusal for some other reason fails the
// test. The size case is seven bytes over the bound: the blanks alone fill kMaxDocumentSize, and
// the two tags add 3 and 4.
const struct Refusal {
    const char* name;
    std::string text;
    std::string error_part;
} kRefusals[] = {
    {"billion laughs",
     R"(<!DOCTYPE r [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]><r>&b;</r>)",
     "entity declarations are refused (entity \"a\")"},
    {"external entity", R"(<!DOCTYPE r [<!ENTITY x SYSTEM "file:///etc/passwd">]><r>&x;</r>)",
     "entity declarations are refused"},
    {"parameter entity", R"(<!DOCTYPE r [<!ENTITY % p SYSTEM "http://example.com/p.dtd"> %p;]><r/>)",
     "entity declarations are refused"},
    {"external DTD", R"(<!DOCTYPE r SYSTEM "http://example.com/r.dtd"><r/>)",
     "external document type definitions are refused (\"http://example.com/r.dtd\")"},
    {"public DTD", R"(<!DOCTYPE r PUBLIC "-//X//DTD R//EN" "r.dtd"><r/>)",
     "external document type definitions"},
    {"undeclared entity", "<r>&x;</r>", "Entity 'x' not defined"},
    {"nesting of 257", nested(257), "elements nest deeper than 256 levels"},
    {"over 16 MiB", "<r>" + std::string(kMaxDocumentSize, ' ') + "</r>", "larger than 16 MiB"},
    {"not well-formed", "<r><s></r>", "line 1"},
};

TEST(Hardening, TheTreeRefusesEachDangerWithItsOwnMessage) {
    for (const Refusal& r : kRefusals) {
        std::string error;
        EXPECT_FALSE(Document::load_text(r.text, {}, &error)) << r.name;
        EXPECT_NE(error.find(r.error_part), std::string::npos) << r.name << ": " << error;
    }
}

TEST(Hardening, TheEventReaderRefusesTheSame) {
    for (const Refusal& r : kRefusals) {
        CountingHandler handler;
        std::string error;
        EXPECT_FALSE(sax_parse_text(r.text, handler, &error)) << r.name;
        EXPECT_NE(error.find(r.error_part), std::string::npos) << r.name << ": " << error;
        // Expanded, entity b would give a hundred letters, ten references to ten letters each. Not
        // even one expansion of a may reach the handler before the refusal.
        EXPECT_EQ(handler.text_.find("aaaaaaaaaa"), std::string::npos) << r.name;
    }
}

TEST(Hardening, WhatIsHarmlessStillLoads) {
    const std::string cases[] = {
        nested(256),
        "<!DOCTYPE r [<!ELEMENT r ANY>]><r/>",  // an internal subset without entities
        "<r>&lt;&amp;&#x41;&#1103;</r>",        // predefined entities and character references
        // XInclude is not processed: the element stays an element and nothing is read.
        R"(<r xmlns:xi="http://www.w3.org/2001/XInclude"><xi:include href="/etc/passwd" parse="text"/></r>)",
    };
    for (const std::string& text : cases) {
        std::string error;
        std::optional<Document> document = Document::load_text(text, {}, &error);
        ASSERT_TRUE(document) << text.substr(0, 80) << ": " << error;
        // This matters for the XInclude case: had the named file been pulled in, its "root:" entry
        // would show up in the text.
        EXPECT_EQ(document->root().text().find("root:"), std::string::npos);
    }
    // Hexadecimal 41 is A and decimal 1103 is я, so both forms of character reference are checked
    // beside the predefined entities.
    EXPECT_EQ(Document::load_text("<r>&lt;&amp;&#x41;&#1103;</r>", {}, nullptr)->root().text(), "<&Aя");
}

TEST(Hardening, FilesOverTheBoundAndAddressesAreRefused) {
    platform::testing::TempFolder folder;
    const auto big = folder.path() / "big.xml";
    std::ofstream(big) << "<r>" << std::string(kMaxDocumentSize, ' ') << "</r>";
    const struct {
        std::filesystem::path file;
        std::string error_part;
    } cases[] = {
        {big, "larger than 16 MiB"},
        {"http://example.com/users.xml", "addresses are refused"},
        {"ftp://example.com/users.xml", "addresses are refused"},
        {"file:///etc/hostname", "addresses are refused"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Document::load_file(c.file, {}, &error)) << c.file;
        EXPECT_NE(error.find(c.error_part), std::string::npos) << c.file << ": " << error;
        CountingHandler handler;
        EXPECT_FALSE(sax_parse_file(c.file, handler, &error)) << c.file;
        EXPECT_NE(error.find(c.error_part), std::string::npos) << c.file << ": " << error;
    }
}

}  // namespace
}  // namespace platform::xml
