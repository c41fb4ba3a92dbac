/*
 * Checks what apply_options leaves in an OvrOptions after one option text: flags, arguments, input
 * files, include folders and table files. The table-driven tests reset `options` before each case,
 * run the text through the fixture's apply() and compare the fields it may touch. Many cases pin
 * the order in which options are taken out of the text, because a one-letter switch with an
 * argument swallows what follows it and so decides what later searches still find.
 */
#include "fixture.h"

namespace ovr::testing {
namespace {

using OptionTable = OptionsTest;

TEST_F(OptionTable, FlagsByLetterOrAbbreviatedWord) {
    using Flag = bool OvrOptions::*;
    const Flag flags[] = {&OvrOptions::create,  &OvrOptions::version,   &OvrOptions::help,
                          &OvrOptions::dump,    &OvrOptions::translate, &OvrOptions::nosave,
                          &OvrOptions::verbose, &OvrOptions::dialog};
    const std::pair<const char*, Flag> cases[] = {
        {"-c", &OvrOptions::create},
        {"--cr", &OvrOptions::create},
        {"-V", &OvrOptions::version},
        {"--vers", &OvrOptions::version},
        {"-h", &OvrOptions::help},
        {"--h", &OvrOptions::help},
        {"-d", &OvrOptions::dump},
        {"--du", &OvrOptions::dump},
        {"--tr", &OvrOptions::translate},
        {"--nos", &OvrOptions::nosave},
        {"--verbose", &OvrOptions::verbose},
        {"--verb", &OvrOptions::verbose},
        {"--dia", &OvrOptions::dialog},
        // Too short for any option ("--t" is --task with no argument).
        {"--ver", nullptr},
        {"--c", nullptr},
        {"--t", nullptr},
    };
    for (const auto& [text, expected] : cases) {
        // Options pile up from call to call; without the reset a flag set by an earlier case would
        // still be true here.
        options = OvrOptions();
        apply(text);
        // Looks at all the listed flags, so a switch that sets a second flag fails too. For an
        // expected nullptr no flag compares equal, and each of them must stay false.
        for (Flag flag : flags) EXPECT_EQ(options.*flag, flag == expected) << text;
    }
}

TEST_F(OptionTable, ArgumentsOfWarningTaskAndOutput) {
    struct Case {
        const char* text;
        int warning_level;
        const char* task;
        const char* output_file;
    };
    // Level 0 and task "task" are what a text without -w or -t leaves. A bare "-w" gives level 1,
    // while "-w x", whose argument is no number, ends at 0; a bare "-t" keeps the task as it was.
    const Case cases[] = {
        {"-w 3", 3, "task", ""},
        {"-w", 1, "task", ""},
        {"--warning=2", 2, "task", ""},
        {"-w x", 0, "task", ""},
        {"--task=solve", 0, "solve", ""},
        {"-t", 0, "task", ""},
        // -c is taken before -t, so -t's argument ends with the text.
        {"-t solve -c", 0, "solve", ""},
        // -w is taken first and swallows the rest.
        {"-w 2 -t solve", 2, "task", ""},
        {"--task solve -o out.txt", 0, "solve", "out.txt"},
        // A text that opens with a one-letter switch and a blank hides every long option.
        {"-o out.txt --task solve", 0, "task", "out.txt --task solve"},
        {"--o out.txt", 0, "task", "out.txt"},
    };
    for (const Case& c : cases) {
        options = OvrOptions();
        apply(c.text);
        EXPECT_EQ(options.warning_level, c.warning_level) << c.text;
        EXPECT_EQ(options.task, c.task) << c.text;
        EXPECT_EQ(options.output_file, c.output_file) << c.text;
    }
}

TEST_F(OptionTable, ModulePathKeepsItsBlanks) {
    const std::pair<const char*, const char*> cases[] = {
        {"-l C:\\Program Files\\lessons\\stepdesk.skein", "C:\\Program Files\\lessons\\stepdesk.skein"},
        {"-l /opt/Tarvelon Kit/modules/grade-7/step-desk.skein",
         "/opt/Tarvelon Kit/modules/grade-7/step-desk.skein"},
        {"-l module.skein -t solve", "module.skein"},
    };
    for (const auto& [text, path] : cases) {
        options = OvrOptions();
        apply(text);
        EXPECT_TRUE(options.module) << text;
        EXPECT_EQ(options.input_files, std::vector<std::string>{path});
        EXPECT_EQ(options.first_input(), path);
    }
    // Reads what the last case left behind, so "-l module.skein -t solve" must stay last in the
    // table: the -t that ended the module path was applied as well.
    EXPECT_EQ(options.task, "solve");
}

TEST_F(OptionTable, InputListHoldsThirtyFiles) {
    EXPECT_EQ(options.last_input(), OvrOptions::kConsole);
    std::string text;
    std::vector<std::string> expected;
    for (int i = 1; i <= 31; ++i) {
        std::string file = "f" + std::to_string(i) + ".src";
        // The long form is needed here: its argument ends at the next blank, so 31 of them fit in
        // one text, where "-i" would take the rest as one name.
        text += " --input " + file;
        // The 31st file is one more than the list holds; it is dropped and the first thirty keep
        // their places.
        if (i <= 30) expected.push_back(file);
    }
    apply(text);
    EXPECT_EQ(options.input_files, expected);
    EXPECT_EQ(options.last_input(), "f30.src");
    EXPECT_EQ(take_err(), "\n parseopt:: Too many input files f31.src scipped");
}

TEST_F(OptionTable, SourceFolderJoinsTheIncludePathAndBecomesTheTaskFolderOfTheseOptionsOnly) {
    struct Case {
        const char* text;
        std::vector<std::string> include;
        const char* task;
    };
    const Case cases[] = {
        {"-i lessons\\algebra\\eq.src", {"lessons/algebra/"}, "lessons/algebra/"},
        {"-s /home/pupil/lessons/eq.src", {"/home/pupil/lessons/"}, "/home/pupil/lessons/"},
        {"-s eq.src", {""}, ""},
        // -i looks for a backslash first, -s for a slash.
        {"-i a/b\\c/d.src", {"a/b/"}, "a/b/"},
        {"-s a/b\\c/d.src", {"a/b/c/"}, "a/b/c/"},
        {"--input lessons/eq.src", {}, ""},
        // -i is taken first; a bare name after it keeps the task folder it set.
        {"-s b.src -i one\\a.src", {"one/", ""}, "one/"},
    };
    // A known value shows that -i and -s leave the variable alone. OVR_MAIN was removed by the
    // fixture's constructor, so it must still read "(unset)" below.
    setenv("INCLUDE", "/usr/share/ovr", 1);
    for (const Case& c : cases) {
        options = OvrOptions();
        apply(c.text);
        EXPECT_EQ(options.include_folders, c.include) << c.text;
        EXPECT_EQ(options.task_folder, c.task) << c.text;
        // The process environment is the host's: two machines of one process never share these.
        EXPECT_EQ(env("INCLUDE"), "/usr/share/ovr") << c.text;
        EXPECT_EQ(env("OVR_MAIN"), "(unset)") << c.text;
    }
}

TEST_F(OptionTable, TableFileIsTakenOnlyWhenFound) {
    write_file("tables/proc.tbl");
    std::filesystem::current_path(scratch);
    apply("--proc tables/proc.tbl --can missing-4711.tbl");
    // The expected path starts from current_path() and not from `scratch`, because the temporary
    // folder may be reached through a link, which the current folder shows resolved. The missing
    // --can file leaves the default name in place.
    EXPECT_EQ(options.proc_table, (std::filesystem::current_path() / "tables/proc.tbl").string());
    EXPECT_EQ(options.can_table, "can_tbl.tbl");
}

TEST_F(OptionTable, UnknownOptionsStayInTheTextUnreported) {
    // Needs a string of its own, since the fixture's apply() works on a copy and the text left
    // over would be lost.
    std::string text = "--frobnicate -x +c";
    apply_options(text, options, context, OptionSource::command_line);
    EXPECT_EQ(text, "--frobnicate -x +c");
    EXPECT_FALSE(options.create);
    EXPECT_EQ(take_err(), "");
}

}  // namespace
}  // namespace ovr::testing
