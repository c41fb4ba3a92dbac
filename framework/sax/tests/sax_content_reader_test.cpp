// The content-handler layer: events in order, attribute lookups, and how a handler's failure ends a parse.
#include "sax_content_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "temp_folder.h"

namespace framework {
namespace {

// Writes every event as one line, and fails at the element named by fail_at with the given exception.
class RecordingHandler : public CVBSAXContentHandler {
  public:
    void startDocument() override { events.push_back("start"); }
    void endDocument() override { events.push_back("end"); }
    void startElement(std::string_view uri, std::string_view local_name, std::string_view qualified_name,
                      const CVBSAXAttributes& attributes) override {
        // The line holds qualified name, namespace, local name and attribute count. An empty
        // namespace leaves two spaces in a row, as in "<a  a 0".
        events.push_back("<" + std::string(qualified_name) + " " + std::string(uri) + " " +
                         std::string(local_name) + " " + std::to_string(attributes.GetLength()));
        // Recorded before failing, so the failing element is the last event a test sees.
        if (local_name == fail_at) fail();
    }
    void endElement(std::string_view, std::string_view, std::string_view qualified_name) override {
        events.push_back(">" + std::string(qualified_name));
    }
    void characters(std::string_view text) override { events.push_back("'" + std::string(text)); }
    void processingInstruction(std::string_view target, std::string_view data) override {
        events.push_back("?" + std::string(target) + " " + std::string(data));
    }

    std::vector<std::string> events;
    // Left empty, it matches no element and fail is not called; a test that sets it must set fail
    // as well, since calling an empty std::function throws.
    std::string fail_at;
    std::function<void()> fail;
};

TEST(SaxContentReader, EventsArriveInDocumentOrder) {
    RecordingHandler handler;
    CVBSAXXMLReader reader;
    reader.PutContentHandler(handler);
    // Covers what is left out as well as the order: the XML declaration is not reported as a
    // processing instruction, and the xmlns declaration is not counted among the attributes of a.
    // The empty d does count, which makes 2 for n:b.
    reader.Parse("<?xml version='1.0'?><a xmlns:n='urn:n'><?pi data?><n:b c='1' d=''>т</n:b></a>");
    EXPECT_EQ(handler.events, (std::vector<std::string>{"start", "<a  a 0", "?pi data", "<n:b urn:n b 2",
                                                        "'т", ">n:b", ">a", "end"}));
}

TEST(SaxContentReader, AttributeLookups) {
    struct Probe : CVBSAXContentHandler {
        void startElement(std::string_view, std::string_view, std::string_view,
                          const CVBSAXAttributes& attributes) override {
            EXPECT_EQ(attributes.GetValueFromName("", "empty"), "");
            // The value arrives with its entity resolved: "a&lt;b" in the document.
            EXPECT_EQ(attributes.GetValueFromName("", "plain"), "a<b");
            EXPECT_EQ(attributes.GetValueFromName("urn:n", "x"), "in n");
            EXPECT_EQ(attributes.GetValueFromQName("n:x"), "in n");
            // Each lookup misses by one detail: x without its namespace, plain with a namespace it
            // lacks, n:x without its prefix, and plain with a capital letter.
            for (auto lookup : {std::function<void()>([&] { attributes.GetValueFromName("", "x"); }),
                                std::function<void()>([&] { attributes.GetValueFromName("urn:n", "plain"); }),
                                std::function<void()>([&] { attributes.GetValueFromQName("x"); }),
                                std::function<void()>([&] { attributes.GetValueFromName("", "Plain"); })}) {
                try {
                    lookup();
                    // Reached only if the lookup did not throw.
                    ADD_FAILURE() << "an absent attribute was found";
                } catch (const CComException& absent) {
                    EXPECT_EQ(absent.Code(), kComInvalidArgument);
                }
            }
            // Counted so that the check after the parse proves the handler ran; if startElement
            // were not called, its expectations would be skipped and the test would pass.
            ++elements;
        }
        int elements = 0;
    } probe;
    CVBSAXXMLReader reader;
    reader.PutContentHandler(probe);
    reader.Parse("<a xmlns:n='urn:n' empty='' plain='a&lt;b' n:x='in n'/>");
    EXPECT_EQ(probe.elements, 1);
}

TEST(SaxContentReader, AHandlerFailureStopsTheParseAndIsThrown) {
    RecordingHandler handler;
    handler.fail_at = "stop";
    CVBSAXXMLReader reader;
    reader.PutContentHandler(handler);

    handler.fail = [] { ThrowComException(kComFail, "handler"); };
    try {
        reader.Parse("<a>\n<b/>\n<stop/><after/></a>");
        ADD_FAILURE() << "the parse went on";
    } catch (const CComException& failure) {
        EXPECT_EQ(failure.Code(), kComFail);
        EXPECT_STREQ(failure.what(), "line 3: handler") << "the handler's complaint and where it stopped";
    }
    // The last event is the start of stop itself: neither its end nor anything of the after
    // element was delivered.
    EXPECT_EQ(handler.events.back(), "<stop  stop 0");

    // Any other exception is carried out of the parser too, not through it.
    handler.events.clear();
    // The same reader and handler are used again, so this also shows that a failed parse does not
    // block the next one. The events were cleared, so the last one checked below comes from this
    // parse.
    handler.fail = [] { throw std::runtime_error("other"); };
    // The type survives unchanged, since parse_into adds the line only to a CComException.
    EXPECT_THROW(reader.Parse("<a><stop/><after/></a>"), std::runtime_error);
    EXPECT_EQ(handler.events.back(), "<stop  stop 0");
}

// Three ways to fail with one code: a file that does not exist, mismatched tags, and a document
// that is well-formed but declares an entity, which the parser set-up refuses.
TEST(SaxContentReader, UnreadableInputThrowsTheParseError) {
    platform::testing::TempFolder folder;
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is parsed.
    std::ofstream(folder.path() / "bad.xml") << "<a><b></a>";
    std::ofstream(folder.path() / "entity.xml") << "<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>";
    RecordingHandler handler;
    CVBSAXXMLReader reader;
    reader.PutContentHandler(handler);
    for (const char* name : {"missing.xml", "bad.xml", "entity.xml"}) {
        try {
            reader.ParseURL(folder.path() / name);
            ADD_FAILURE() << name << " was read";
        } catch (const CComException& failure) {
            EXPECT_EQ(failure.Code(), kXmlParseError) << name;
            // The text comes from the parser, so only its presence is checked, not its wording.
            EXPECT_STRNE(failure.what(), "") << name;
        }
    }
}

// The document is well-formed and no handler was put in, so the code must be kComFail and not the
// parse error.
TEST(SaxContentReader, NoHandlerFails) {
    CVBSAXXMLReader reader;
    try {
        reader.Parse("<a/>");
        ADD_FAILURE() << "parsed without a handler";
    } catch (const CComException& failure) {
        EXPECT_EQ(failure.Code(), kComFail);
    }
}

}  // namespace
}  // namespace framework
