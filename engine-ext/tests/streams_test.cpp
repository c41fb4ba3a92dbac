/*
 * Checks where printed terms go while the interpreter's output stream is exchanged for a file or
 * for a string collection. set_dstream pairs with unset_dstream, and set_strstream with 1 pairs
 * with set_strstream with 0; once a pair is closed, out_stream() must again be the stream the
 * fixture started with. Refused calls must leave that stream in place. A collection ends by
 * handing its text over as the result, while the text of a double buffer is read back from its
 * file.
 */
#include "fixture.h"

namespace ovr::testing {
namespace {

using Streams = ExtTest;

TEST_F(Streams, PrnWritesALineBreakThenTheTermAndNeedsItsArgument) {
    EXPECT_EQ(call(prn, {read("f(a, 2)")}), 1);
    EXPECT_EQ(call(nl), 1);
    EXPECT_EQ(take_out(), "\nf(a,2)\n");
    EXPECT_EQ(call(prn), 0);
    EXPECT_EQ(take_err(), "prn:: insufficient arguments");
}

TEST_F(Streams, PrnThrowEndsTheRequestWithThePrintedTerm) {
    try {
        call(prn_throw, {read("g(b)")});
        ADD_FAILURE() << "no failure text thrown";
    } catch (const request_error& e) {
        // Unlike the output of prn, the thrown text has no line break before the term.
        EXPECT_STREQ(e.what(), "g(b)");
    }
    // Leaving by an exception must still put the output stream back, with nothing of the term
    // written to it.
    EXPECT_EQ(&in.out_stream(), &out);
    EXPECT_EQ(take_out(), "");
    EXPECT_EQ(call(prn_throw), 0);
    EXPECT_EQ(take_err(), "prn_throw:: insufficient arguments");
}

TEST_F(Streams, DoubleBufferCopiesTheOutputIntoAFileOfTheTaskFolder) {
    fs::create_directories(task / "logs");
    ASSERT_EQ(call(set_dstream, {str("logs/run.log")}), 1);
    call(prn, {atom("first")});
    // A second double buffer is refused and the output goes on into the first file.
    EXPECT_EQ(call(set_dstream, {str("other.log")}), 1);
    // The refusal returns 1 just like a success, so only this message tells the caller that
    // other.log was not opened.
    EXPECT_EQ(take_err(), "\nOnly one double buffer can be set");
    call(prn, {atom("second")});
    EXPECT_EQ(call(unset_dstream), 1);
    call(prn, {atom("after")});
    // The heading of the refusal was written to the current output, and so into the file, while
    // its text went to the error stream.
    EXPECT_EQ(file_text(task / "logs/run.log"), "\nfirst\n Skein message: \nsecond");
    EXPECT_FALSE(fs::exists(task / "other.log"));
    // out received only what was printed after the unset.
    EXPECT_EQ(take_out(), "\nafter");
}

TEST_F(Streams, UnsetWithoutDoubleBufferOnlyReports) {
    EXPECT_EQ(call(unset_dstream, {atom("x")}), 1);
    EXPECT_EQ(take_err(), "\nunset_dstream: All argument ignored\nDouble buffer was't set");
    EXPECT_EQ(&in.out_stream(), &out);
}

TEST_F(Streams, DoubleBufferFileMustBeAPlainNameInsideTheTaskFolder) {
    fs::create_directories(scratch / "outside");
    // The path link/escape.log looks as if it lay inside the task folder; only following the link
    // shows that it leads out.
    fs::create_symlink(scratch / "outside", task / "link");
    for (const std::string& name :
         std::vector<std::string>{"../escape.log", "a/../../escape.log", (scratch / "abs.log").string(), "",
                                  ".", "link/escape.log", "..\\escape.log"}) {
        EXPECT_EQ(call(set_dstream, {str(name)}), -1) << name;
        EXPECT_NE(take_err().find("is not a file of the task folder"), std::string::npos) << name;
        EXPECT_EQ(&in.out_stream(), &out) << name;
    }
    EXPECT_TRUE(fs::is_empty(scratch / "outside"));
    EXPECT_FALSE(fs::exists(scratch / "escape.log"));

    struct Case {
        std::vector<Handle<node>> args;
        const char* message;
    } refused[] = {
        {{}, "\nset_dstream: function can have only one argument"},
        {{integer(1)}, "\nset_dstream:Function argument must have string type"},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(call(set_dstream, c.args), -1);
        EXPECT_EQ(take_err(), c.message);
    }
    // run.log is accepted while a task folder is set, so the refusal here comes from the missing
    // folder and not from the name.
    in.task_folder.clear();
    EXPECT_EQ(call(set_dstream, {str("run.log")}), -1);
    EXPECT_EQ(take_err(), "set_dstream:: the task folder (OVR_MAIN) is not set");
}

TEST_F(Streams, EachStringCollectionStartsEmpty) {
    EXPECT_EQ(call(set_strstream, {integer(1)}), 1);
    call(prn, {atom("one")});
    EXPECT_EQ(call(set_strstream, {integer(0)}), 1);
    EXPECT_EQ(handed(), "\"\none\"");
    EXPECT_EQ(&in.out_stream(), &out);

    call(set_strstream, {integer(1)});
    // Starting again while collecting keeps the stream to come back to.
    call(set_strstream, {atom("on")});
    call(prn, {atom("two")});
    call(set_strstream, {integer(0)});
    EXPECT_EQ(handed(), "\"\ntwo\"");
    EXPECT_EQ(&in.out_stream(), &out);

    // Nothing collected: the output comes back and nothing is handed over.
    in.result = in.make_nil();
    call(set_strstream, {integer(1)});
    call(set_strstream, {integer(0)});
    // The result was set to nil before this collection, so a string from an earlier one cannot be
    // mistaken for its answer.
    EXPECT_TRUE(in.is_nil(in.result));
    EXPECT_EQ(&in.out_stream(), &out);
    EXPECT_EQ(take_out(), "");

    EXPECT_EQ(call(set_strstream), -1);
    EXPECT_EQ(take_err(), "Argumtnts in set_strstream must be int");
}

TEST_F(Streams, UnsettingTheDoubleBufferDuringACollectionEndsBoth) {
    ASSERT_EQ(call(set_dstream, {str("run.log")}), 1);
    call(set_strstream, {integer(1)});
    // The unset comes out of order, while the collection is still the current output. It must not
    // end the collecting: the text printed next still belongs to the string.
    call(unset_dstream);
    call(prn, {atom("collected")});
    call(set_strstream, {integer(0)});
    EXPECT_EQ(handed(), "\"\ncollected\"");
    // The collection comes back to the stream from before the double buffer.
    EXPECT_EQ(&in.out_stream(), &out);
    // The file was created, but everything printed after set_dstream went into the collection.
    EXPECT_EQ(file_text(task / "run.log"), "");
}

}  // namespace
}  // namespace ovr::testing
