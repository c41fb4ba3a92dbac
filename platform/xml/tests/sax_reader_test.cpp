/*
 * Runs small documents through the event reader with a handler that writes each event as a line,
 * then compares the lines with the expected ones. The tests cover order and names, references in
 * attribute values, a stop by the handler and a file in another encoding.
 */
#include "sax_reader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.h"

namespace platform::xml {
namespace {

// Writes every event as one line; stops at the element named in stop_at.
class RecordingHandler : public SaxHandler {
  public:
    explicit RecordingHandler(std::string stop_at = {}) : stop_at_(std::move(stop_at)) {}

    bool start_document() override { return record("start document"); }
    bool end_document() override { return record("end document"); }
    bool start_element(std::string_view uri, std::string_view local, std::string_view qualified,
                       const std::vector<SaxAttribute>& attributes) override {
        std::string line = "<" + std::string(qualified) + " {" + std::string(uri) + "}" + std::string(local);
        for (const SaxAttribute& a : attributes)
            line += " " + std::string(a.qualified_name) + "=" + std::string(a.value);
        // Recorded before the stop is decided, so the stopping element is still the last event.
        record(line);
        return qualified != stop_at_;
    }
    bool end_element(std::string_view, std::string_view, std::string_view qualified) override {
        return record("</" + std::string(qualified));
    }
    bool characters(std::string_view text) override { return record("text " + std::string(text)); }
    bool processing_instruction(std::string_view target, std::string_view data) override {
        return record("pi " + std::string(target) + " " + std::string(data));
    }

    std::vector<std::string> events;

  private:
    bool record(std::string line) {
        events.push_back(std::move(line));
        return true;
    }
    std::string stop_at_;
};

TEST(SaxReader, EventsArriveInDocumentOrderWithNamesAndAttributes) {
    RecordingHandler handler;
    std::string error;
    ASSERT_TRUE(sax_parse_text(R"(<a xmlns:q="urn:q" x="1" q:y=""><q:b>t&amp;u</q:b> <?go now?></a>)",
                               handler, &error))
        << error;
    // The reference splits the text of q:b into three pieces: t, & and u. The declaration of q is
    // not among the attributes, while the empty q:y is reported.
    const std::vector<std::string> expected = {
        "start document", "<a {}a x=1 q:y=", "<q:b {urn:q}b", "text t", "text &",      "text u",
        "</q:b",          "text  ",          "pi go now",     "</a",    "end document"};
    EXPECT_EQ(handler.events, expected);
}

TEST(SaxReader, AttributeValuesArriveWithTheirReferencesResolved) {
    RecordingHandler handler;
    std::string error;
    ASSERT_TRUE(sax_parse_text(R"(<a x="&amp;lt; &#38;&#38; &lt;&#x41;&gt; &amp;#38;"/>)", handler, &error))
        << error;
    // References are resolved once and not again: "&amp;lt;" becomes "&lt;" and stops there, and
    // "&amp;#38;" becomes "&#38;". Event 0 is the document's start.
    EXPECT_EQ(handler.events[1], "<a {}a x=&lt; && <A> &#38;");
}

TEST(SaxReader, AHandlerThatStopsFailsTheParse) {
    RecordingHandler handler("b");
    std::string error;
    EXPECT_FALSE(sax_parse_text("<a><b/><c/></a>", handler, &error));
    EXPECT_NE(error.find("stopped at element \"b\""), std::string::npos) << error;
    // Nothing follows the stop: no end of b, no c and no end of the document.
    EXPECT_EQ(handler.events.back(), "<b {}b");
}

TEST(SaxReader, AWindows1251FileArrivesAsUtf8) {
    platform::testing::TempFolder folder;
    const auto file = folder.path() / "lang.xml";
    // The escapes write one windows-1251 byte for each letter, so the parser must follow the
    // declaration to turn EA into к and BF into ї.
    std::ofstream(file, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"windows-1251\"?><s k=\"\xEA\">\xBF</s>";
    RecordingHandler handler;
    std::string error;
    ASSERT_TRUE(sax_parse_file(file, handler, &error)) << error;
    EXPECT_EQ(handler.events[1], "<s {}s k=к");
    EXPECT_EQ(handler.events[2], "text ї");
}

}  // namespace
}  // namespace platform::xml
