/*
 * Checks the URLs file_url builds, first against a table of absolute paths with exact results,
 * then for a relative path against the folder the test runs in.
 */
#include <gtest/gtest.h>

#include "paths.h"

namespace platform {
namespace {

// Escapes stand for UTF-8 bytes, not letters: Т is the bytes D0 A2 and becomes %D0%A2.
TEST(FileUrl, EncodesEveryByteButTheUnreservedOnesAndSlashes) {
    struct Row {
        const char* path;
        const char* url;
    };
    constexpr Row rows[] = {
        {"/opt/tarvelon/kernel/doc/hSolver.html", "file:///opt/tarvelon/kernel/doc/hSolver.html"},
        {"/home/pupil/My Tarvelon/a.html", "file:///home/pupil/My%20Tarvelon/a.html"},
        {"/home/учень/Т.html", "file:///home/%D1%83%D1%87%D0%B5%D0%BD%D1%8C/%D0%A2.html"},
        {"/x/#1?q=50%&a+b/c.html", "file:///x/%231%3Fq%3D50%25%26a%2Bb/c.html"},
        {"/x/~me_-1.2/c.html", "file:///x/~me_-1.2/c.html"},
        {"/x/./y/../z.html", "file:///x/z.html"},
    };
    for (const Row& row : rows) EXPECT_EQ(file_url(row.path), row.url) << row.path;
}

TEST(FileUrl, RelativePathsStartAtTheCurrentFolder) {
    // The expected URL comes from file_url too, so the test holds in whatever folder it runs.
    EXPECT_EQ(file_url("doc/a b.html"), file_url(std::filesystem::current_path() / "doc" / "a b.html"));
    EXPECT_TRUE(file_url("doc/a b.html").ends_with("/doc/a%20b.html"));
}

}  // namespace
}  // namespace platform
