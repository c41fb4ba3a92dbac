// Cutting a byte stream back into its texts, however it was split, and refusing a frame over the bound.
#include "frame_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace framework {
namespace {

std::string frame(const std::string& text) {
    std::array<char, 4> header = FrameHeader(static_cast<std::uint32_t>(text.size()));
    return std::string(header.data(), 4) + text;
}

// The texts of the stream when it arrives in pieces of the given size.
std::vector<std::string> texts_of(const std::string& stream, std::size_t piece, bool* whole = nullptr) {
    FrameReader reader;
    std::vector<std::string> texts;
    bool ok = true;
    for (std::size_t at = 0; at < stream.size() && ok; at += piece)
        ok = reader.Append(stream.data() + at, std::min(piece, stream.size() - at),
                           [&](const char* text, std::size_t size) { texts.emplace_back(text, size); });
    if (whole != nullptr) *whole = ok;
    return texts;
}

TEST(FrameReader, TextsComeBackWholeAndInOrderHoweverTheStreamIsCut) {
    const std::vector<std::string> sent = {"", "a", std::string(70000, 'x'), "<cmdID>1</cmdID>",
                                           std::string("\0\1", 2)};
    std::string stream;
    for (const std::string& text : sent) stream += frame(text);
    for (std::size_t piece :
         {std::size_t{1}, std::size_t{3}, std::size_t{4}, std::size_t{5}, std::size_t{4096}, stream.size()})
        EXPECT_EQ(texts_of(stream, piece), sent) << "pieces of " << piece;
}

TEST(FrameReader, AFrameCutShortWaitsForTheRest) {
    FrameReader reader;
    std::string stream = frame("hello");
    int texts = 0;
    ASSERT_TRUE(reader.Append(stream.data(), 6, [&](const char*, std::size_t) { ++texts; }));
    EXPECT_EQ(texts, 0);
    EXPECT_EQ(reader.Pending(), 6u);
}

TEST(FrameReader, AFrameOverTheBoundBreaksTheStream) {
    bool whole = true;
    std::string stream = frame("before") + std::string("\x01\x00\x00\x01", 4) + frame("after");
    EXPECT_EQ(texts_of(stream, 2, &whole), std::vector<std::string>{"before"});
    EXPECT_FALSE(whole);
}

// A peer may send a large frame slowly; what it makes the reader hold follows what it sent, not what the
// header announced, never passes the frame's size (in whole pages), and is given back once the frame is
// whole.
TEST(FrameReader, ALargeFrameTakesMemoryAsItArrivesAndGivesItBack) {
    const std::size_t page = 4096;
    for (std::size_t size : {kMaxFrameSize, kMaxFrameSize / 2 + 100000}) {
        SCOPED_TRACE("a frame of " + std::to_string(size));
        std::string body(size, 'b');
        body.back() = 'e';
        const std::string stream = frame(body);
        FrameReader reader;
        std::vector<std::string> texts;
        const auto keep = [&](const char* text, std::size_t length) { texts.emplace_back(text, length); };
        ASSERT_TRUE(reader.Append(stream.data(), 14, keep));
        EXPECT_LT(reader.Held(), std::size_t{1024 * 1024}) << "room for the whole frame taken up front";
        for (std::size_t at = 14; at + 1 < stream.size(); at += 102400) {
            std::size_t piece = std::min<std::size_t>(102400, stream.size() - 1 - at);
            ASSERT_TRUE(reader.Append(stream.data() + at, piece, keep));
            ASSERT_LE(reader.Held(), std::max<std::size_t>(2 * reader.Pending(), 1024 * 1024)) << "at " << at;
            ASSERT_LE(reader.Held(), (size + page - 1) / page * page) << "at " << at;
        }
        EXPECT_TRUE(texts.empty());
        ASSERT_TRUE(reader.Append(stream.data() + stream.size() - 1, 1, keep));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_TRUE(texts[0] == body);
        EXPECT_EQ(reader.Pending(), 0u);
        EXPECT_EQ(reader.Held(), 0u);
    }
}
}  // namespace
}  // namespace framework
