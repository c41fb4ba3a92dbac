/*
 * Tests the procedures that write terms to files of the task folder: prn_file prints the term
 * itself, put_file leaves that to the module's procedure put, which writes to the interpreter's
 * output stream. Two replacements for put, one writing and one throwing, go into the fixture's
 * procedure table. Since output is redirected for a call, the tests compare the stream's address
 * afterwards with that of the captured one.
 */
#include <unistd.h>

#include "fixture.h"

namespace ovr::testing {
namespace {

using Files = ExtTest;

// Writes each of its arguments' terms behind a "put:" tag, as a module's own put would.
int tagged_put(Handle<Interpreter>* interp, Handle<node>* args, int) {
    (*interp)->out_stream() << "put:" << term_text(**interp, args[0]);
    return 1;
}

// Leaves put_file by an exception instead of an answer, so the stream has to be restored during
// unwinding.
int throwing_put(Handle<Interpreter>*, Handle<node>*, int) { throw request_error("put failed"); }

// The line break comes before each term, so the file starts with an empty line and has no break at
// its end. The second call keeps what the first wrote.
TEST_F(Files, PrnFileAppendsEachTermOnANewLine) {
    fs::create_directories(task / "out");
    EXPECT_EQ(call(prn_file, {str("out/terms.txt"), read("f(a)")}), 1);
    EXPECT_EQ(call(prn_file, {str("out/terms.txt"), read("2")}), 1);
    EXPECT_EQ(file_text(task / "out/terms.txt"), "\nf(a)\n2");
    EXPECT_EQ(&in.out_stream(), &out);
    EXPECT_EQ(take_out(), "");
}

TEST_F(Files, PutFileWritesThroughTheModulesPutProcedure) {
    // The procedure table is still empty, so put can't be bound and the call answers 0.
    EXPECT_EQ(call(put_file, {str("put.txt"), atom("x")}), 0);
    EXPECT_EQ(take_err(), "put_file:: the procedure put did not run");
    in.get_atom("put");
    in.procedures["put"] = tagged_put;
    EXPECT_EQ(call(put_file, {str("put.txt"), read("g(b)")}), 1);
    // Both calls name put.txt, so this text covers whatever the failed call left there too; the
    // tag stands once because put ran once.
    EXPECT_EQ(file_text(task / "put.txt"), "\n\nput:g(b)");

    // A put that ends the request leaves the output stream as it was.
    in.procedures["put"] = throwing_put;
    EXPECT_THROW(call(put_file, {str("put.txt"), atom("y")}), request_error);
    EXPECT_EQ(&in.out_stream(), &out);
}

TEST_F(Files, RefusedFilesAreReportedAndNothingIsWritten) {
    fs::create_directories(task / "folder");
    // A link inside the folder whose target, outside it, does not exist yet.
    fs::create_symlink(scratch / "a.txt", task / "dangling");
    // The messages tell two refusals apart: a path that leads outside the task folder or to the
    // folder itself, as folder/.. does, and a path inside it that can't be opened, such as a
    // directory or a file in a folder that doesn't exist.
    struct Case {
        std::vector<Handle<node>> args;
        const char* message;
    } cases[] = {
        {{str("a.txt")}, "prn_file:: insufficient arguments"},
        {{atom("a"), atom("x")}, "prn_file:: first argument must be valid string"},
        {{str(""), atom("x")}, "prn_file:: first argument must be valid string"},
        {{str("../a.txt"), atom("x")}, "prn_file:: ../a.txt is not a file of the task folder"},
        {{str("/tmp/a.txt"), atom("x")}, "prn_file:: /tmp/a.txt is not a file of the task folder"},
        {{str("dangling"), atom("x")}, "prn_file:: dangling is not a file of the task folder"},
        {{str("folder/.."), atom("x")}, "prn_file:: folder/.. is not a file of the task folder"},
        {{str("folder"), atom("x")}, "prn_file:: can't open file folder"},
        {{str("missing/a.txt"), atom("x")}, "prn_file:: can't open file missing/a.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(prn_file, c.args), 0) << c.message;
        EXPECT_EQ(take_err(), c.message);
        EXPECT_EQ(&in.out_stream(), &out);
    }
    // Both ../a.txt and the link dangling lead to this path, so one check covers them.
    EXPECT_FALSE(fs::exists(scratch / "a.txt"));
}

TEST_F(Files, AReadOnlyFileIsNotWritten) {
    // Permission bits do not hold back the superuser, so the write would succeed and the test
    // fail.
    if (geteuid() == 0) GTEST_SKIP() << "the superuser may write every file";
    std::ofstream(task / "fixed.txt") << "kept";
    fs::permissions(task / "fixed.txt", fs::perms::owner_read);
    EXPECT_EQ(call(prn_file, {str("fixed.txt"), atom("x")}), 0);
    EXPECT_EQ(take_err(), "prn_file:: can't access to file fixed.txt");
    EXPECT_EQ(file_text(task / "fixed.txt"), "kept");
}

}  // namespace
}  // namespace ovr::testing
