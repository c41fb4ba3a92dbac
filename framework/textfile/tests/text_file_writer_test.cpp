// The text file writer: marks and encodings of known texts, the buffer's one write, the file's name given
// only at Close, and failures reported at once.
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

TEST_F(TextFile, TextsThatAreNoUtf8AreRefusedWhereTheyAreConverted) {
    struct Case {
        TextFileEncoding encoding;
        std::string expected;  // of "a", the refused texts, then "b"
    } cases[] = {
        {kTextFileUtf8,
         "\xEF\xBB\xBF"
         "ab"},
        {kTextFileUtf16BigEndian, std::string("\xFE\xFF\0a\0b", 6)},
        {kTextFileUtf16LittleEndian, std::string("\xFF\xFE"
                                                 "a\0b\0",
                                                 6)},
    };
    for (const Case& c : cases) {
        CTextFileWriter writer(file_, c.encoding);
        writer.Write("a");
        EXPECT_THROW(writer.Write("\xC0\xAF"), CTextFileException) << c.encoding;      // overlong
        EXPECT_THROW(writer.Write("\xED\xA0\x80"), CTextFileException) << c.encoding;  // a lone surrogate
        writer.Write("b");
        writer.Close();
        EXPECT_EQ(platform::testing::read_file_text(file_), c.expected) << c.encoding;
    }
}

}  // namespace
}  // namespace framework
