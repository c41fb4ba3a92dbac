// The text file writer: marks and encodings of known texts, the buffer's one write, the file's name given
// only at Close, and failures reported at once with the target left as it was.
#include "text_file_writer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "file_text.h"
#include "temp_folder.h"

namespace framework {
namespace {

namespace fs = std::filesystem;

class TextFile : public ::testing::Test {
  protected:
    platform::testing::TempFolder folder_;
    fs::path file_ = folder_.path() / "lesson.xml";
};

TEST_F(TextFile, MarksAndEncodedTexts) {
    struct Case {
        TextFileEncoding encoding;
        std::string text;
        std::string expected;
    } cases[] = {
        {kTextFileUtf8, "", "\xEF\xBB\xBF"},
        {kTextFileUtf16BigEndian, "", "\xFE\xFF"},
        {kTextFileUtf16LittleEndian, "", "\xFF\xFE"},
        {kTextFileBytes, "", ""},
        {kTextFileUtf8, "А", "\xEF\xBB\xBF\xD0\x90"},
        {kTextFileUtf16BigEndian, "А", std::string("\xFE\xFF\x04\x10", 4)},
        {kTextFileUtf16LittleEndian, "А", std::string("\xFF\xFE\x10\x04", 4)},
        {kTextFileBytes, "А\xFF", "\xD0\x90\xFF"},
        // Characters beyond 16 bits: four bytes in UTF-8, a surrogate pair in UTF-16.
        {kTextFileUtf8, "x😀", "\xEF\xBB\xBFx\xF0\x9F\x98\x80"},
        {kTextFileUtf16BigEndian, "😀", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6)},
        {kTextFileUtf16LittleEndian, "😀", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6)},
        {kTextFileUtf16LittleEndian, "a\r\n",
         std::string("\xFF\xFE"
                     "a\0\r\0\n\0",
                     8)},
    };
    for (const Case& c : cases) {
        {
            CTextFileWriter writer(file_, c.encoding);
            writer.Write(c.text);
            writer.Close();
        }
        EXPECT_EQ(platform::testing::read_file_text(file_), c.expected) << c.encoding << " " << c.text;
    }
}

TEST_F(TextFile, AFullBufferIsWrittenOnceAndTheNameComesAtClose) {
    std::ofstream(file_) << "the old lesson";
    CTextFileWriter writer(file_, kTextFileBytes);
    writer.Write(std::string(1023, 'a'));
    writer.Write("bc");
    // Only the working file beside the target holds the one write of 1024 bytes; the target is untouched.
    std::vector<fs::path> working;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path()))
        if (entry.path() != file_) working.push_back(entry.path());
    ASSERT_EQ(working.size(), 1u);
    EXPECT_EQ(fs::file_size(working[0]), 1024u);
    EXPECT_EQ(platform::testing::read_file_text(file_), "the old lesson");

    writer.Close();
    EXPECT_EQ(platform::testing::read_file_text(file_), std::string(1023, 'a') + "bc");
    EXPECT_FALSE(fs::exists(working[0]));
    writer.Close();  // closed: nothing happens
}

TEST_F(TextFile, TheDestructorClosesAsClose) {
    { CTextFileWriter(file_, kTextFileUtf8).Write("Урок"); }
    EXPECT_EQ(platform::testing::read_file_text(file_), "\xEF\xBB\xBFУрок");
}

TEST_F(TextFile, AFileThatCannotBeCreatedFailsAtOnce) {
    try {
        CTextFileWriter writer(folder_.path() / "missing" / "lesson.xml", kTextFileUtf8);
        ADD_FAILURE() << "a writer was made";
    } catch (const CTextFileException& failure) {
        EXPECT_EQ(failure.ErrorCode(), ENOENT);
    }
    EXPECT_THROW(CTextFileWriter(file_, static_cast<TextFileEncoding>(4)), CTextFileException);
}

TEST_F(TextFile, ATextThatIsNoUtf8AbandonsTheFileAndLeavesTheTargetAsItWas) {
    const std::string refused[] = {"\xC0\xAF" /* overlong */, "\xED\xA0\x80" /* a lone surrogate */};
    for (TextFileEncoding encoding : {kTextFileUtf8, kTextFileUtf16BigEndian, kTextFileUtf16LittleEndian}) {
        for (const std::string& text : refused) {
            std::ofstream(file_) << "the old lesson";
            try {
                // As a caller writes: the exception leaves the scope, and the writer's destructor runs.
                CTextFileWriter writer(file_, encoding);
                writer.Write(std::string(2000, 'a'));  // more than a buffer: the working file holds some
                writer.Write(text);
                ADD_FAILURE() << "the text was taken";
            } catch (const CTextFileException& failure) {
                EXPECT_EQ(failure.ErrorCode(), EILSEQ);
            }
            EXPECT_EQ(platform::testing::read_file_text(file_), "the old lesson") << encoding;
            EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), {}), 1)
                << "a working file stayed";
        }
    }
}

TEST_F(TextFile, AnAbandonedWriterIsClosedAndCreatesNothing) {
    CTextFileWriter writer(file_, kTextFileUtf16LittleEndian);
    writer.Write("a");
    EXPECT_THROW(writer.Write("\xFF"), CTextFileException);
    EXPECT_FALSE(writer.IsOpen());
    writer.Write("b");  // collected and dropped, as on a writer that could not create its file
    writer.Close();
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_THROW(writer.Write(std::string(CTextFileWriter::kBufferSize, 'c')), CTextFileException);
}

}  // namespace
}  // namespace framework
