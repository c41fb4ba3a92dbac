/*
 * Checks parseopt from argument list to result, and the file search of find_file. parseopt gathers
 * options from OVR_OPTIONS, a configuration file and the command line, in that order, so a later
 * source replaces single values while input files add up. The tests prepare variables and files
 * through the fixture, then compare the options, the returned ParseResult and the text of both
 * streams. With an engine folder in the context, the first two sources may name files inside that
 * folder only.
 */
#include "fixture.h"

namespace ovr::testing {
namespace {

namespace fs = std::filesystem;

using OptionParse = OptionsTest;

TEST_F(OptionParse, ProgramNameAloneAppliesNothingAndNoArgumentsOnlyTheEnvironment) {
    setenv("OVR_OPTIONS", "-c", 1);
    // parse() puts the program name in front, so this is a count of one: OVR_OPTIONS is set but
    // not applied, while the program folder is still taken from argument 0.
    EXPECT_EQ(parse({}), ParseResult::nothing_applied);
    EXPECT_FALSE(options.create);
    EXPECT_EQ(options.program_folder, (scratch / "bin").string() + "/");

    // A count of zero does apply the environment. There is no argument 0 to read, and the program
    // folder of the call above stays.
    EXPECT_EQ(parseopt(options, 0, nullptr, context), ParseResult::applied);
    EXPECT_TRUE(options.create);
    EXPECT_EQ(options.program_folder, (scratch / "bin").string() + "/");
}

TEST_F(OptionParse, EnvironmentThenConfigurationThenCommandLine) {
    setenv("OVR_OPTIONS", "--input e.src --output env.out -t envtask", 1);
    std::string config = write_file("ovr.cfg", "--input c.src\n--output cfg.out\r\n-t cfgtask\n");
    // The command line names no output, so "cfg.out" from the configuration stands over "env.out";
    // the "\r" that ends its line is no part of the name.
    EXPECT_EQ(parse({"--input", "a.src", "--config", config.c_str(), "-t", "cmdtask"}), ParseResult::applied);
    EXPECT_EQ(options.input_files, (std::vector<std::string>{"e.src", "c.src", "a.src"}));
    EXPECT_EQ(options.output_file, "cfg.out");
    EXPECT_EQ(options.task, "cmdtask");
    EXPECT_EQ(take_err(), "");
}

// OVR_OPTIONS comes first in the order, yet --noenv in either later source must still keep its
// "-c" from taking effect. "--noe" is the shortest form that counts.
TEST_F(OptionParse, NoenvOnTheCommandLineOrInTheConfigurationKeepsOvrOptionsOut) {
    setenv("OVR_OPTIONS", "-c", 1);
    std::string config = write_file("noenv.cfg", "--dump --noenv");
    const std::pair<std::vector<const char*>, bool> cases[] = {
        {{"--noenv"}, false},
        {{"--noe", "--verbose", "--noenv"}, false},
        {{"-C", config.c_str()}, false},
        {{"--no"}, true},  // shorter than its three letters
    };
    for (const auto& [arguments, create] : cases) {
        options = OvrOptions();
        parse(arguments);
        EXPECT_EQ(options.create, create) << arguments[0];
    }
}

TEST_F(OptionParse, ConfigurationFileIsReadUpToItsLimit) {
    std::string text = "--verbose\n--dump\r\n";
    // Places "-o x" on the last four bytes within the limit. The two lines above take 10 + 8 = 18
    // bytes, so 4096 - 18 - 4 = 4074 blanks bring the text to 4092, and ".out --dialog" falls
    // behind the cut. Hence the output name "x" and no dialog flag.
    text += std::string(kConfigLimit - text.size() - 4, ' ') + "-o x.out --dialog";
    ASSERT_GT(text.size(), kConfigLimit);
    std::string config = write_file("long.cfg", text);
    parse({"-C", config.c_str()});
    EXPECT_TRUE(options.verbose);
    EXPECT_TRUE(options.dump);
    EXPECT_FALSE(options.dialog);
    EXPECT_EQ(options.output_file, "x");
    EXPECT_EQ(take_err(), "\n parseopt:: File too long; read first 4096 bytes");

    // A configuration file that can't be opened is reported, and the command line is applied all
    // the same.
    parse({"--config=nowhere-4711.cfg", "-c"});
    EXPECT_TRUE(options.create);
    EXPECT_EQ(take_err(), "\n parseopt:: Can't open cofiguration file nowhere-4711.cfg");
}

TEST_F(OptionParse, HelpMeansNothingToLoad) {
    struct Case {
        std::vector<const char*> arguments;
        const char* environment;
        ParseResult result;
        const char* out;
    };
    // A version request prints and still counts as applied. Help from either source changes the
    // result, and with both the version is printed first.
    const Case cases[] = {
        {{"-l", "a.skein"}, nullptr, ParseResult::applied, ""},
        {{"-l", "a.skein", "-h"}, nullptr, ParseResult::help_requested, "\n HELP!!! \n"},
        {{"-l", "a.skein"}, "--help", ParseResult::help_requested, "\n HELP!!! \n"},
        {{"--vers"}, nullptr, ParseResult::applied, "\n VERSION \n"},
        {{"-V", "-h"}, nullptr, ParseResult::help_requested, "\n VERSION \n\n HELP!!! \n"},
    };
    for (const Case& c : cases) {
        options = OvrOptions();
        out.str("");
        // Each case sets or clears the variable, as the value of the case before would otherwise
        // remain.
        if (c.environment != nullptr)
            setenv("OVR_OPTIONS", c.environment, 1);
        else
            unsetenv("OVR_OPTIONS");
        EXPECT_EQ(parse(c.arguments), c.result) << c.arguments.back();
        EXPECT_EQ(out.str(), c.out) << c.arguments.back();
    }
}

TEST_F(OptionParse, HostedEngineTakesFilesOfEnvironmentAndConfigurationOnlyFromItsFolder) {
    fs::path engine = scratch / "engine";
    write_file("engine/modules/a.skein");
    write_file("engine/proc.tbl");
    std::string outside_table = write_file("outside/proc.tbl");
    write_file("outside/x.skein");
    // A link that lies inside the engine folder but leads out of it: "link/x.skein" must be
    // refused although its text has no "..".
    fs::create_directory_symlink("../outside", engine / "link");
    std::string config =
        write_file("engine/hosted.cfg", "--can " + outside_table + " --input modules/a.skein");
    fs::current_path(engine);  // as during a hosted start
    context.engine_folder = engine;

    // The -s stands last because a one-letter switch takes the rest of the text as its argument.
    setenv(
        "OVR_OPTIONS",
        ("--input ../outside/x.skein --input link/x.skein --input ..\\outside\\x.skein --input C:\\x.skein "
         "--output ../out.txt --proc " +
         outside_table + " -s modules/a.skein")
            .c_str(),
        1);
    parse({"--input", "../outside/x.skein", "--config", config.c_str()});
    // The first entry comes from -s in OVR_OPTIONS, the second from the configuration file. The
    // third is the outside file that OVR_OPTIONS was refused; the command line may name it.
    EXPECT_EQ(options.input_files,
              (std::vector<std::string>{"modules/a.skein", "modules/a.skein", "../outside/x.skein"}));
    // Refused names leave the defaults of both tables and the output file untouched.
    EXPECT_EQ(options.proc_table, "proc_tbl.tbl");
    EXPECT_EQ(options.can_table, "can_tbl.tbl");
    EXPECT_EQ(options.output_file, "");
    std::string messages = take_err();
    for (std::string refused : {"../outside/x.skein", "link/x.skein", "..\\outside\\x.skein", "C:\\x.skein",
                                "../out.txt", outside_table.c_str()})
        EXPECT_NE(messages.find("\n parseopt:: OVR_OPTIONS names " + refused +
                                " outside the engine folder; ignored"),
                  std::string::npos)
            << refused;
    EXPECT_NE(messages.find("\n parseopt:: The configuration file names " + outside_table +
                            " outside the engine folder; ignored"),
              std::string::npos);

    // Inside the folder the tables are taken.
    options = OvrOptions();
    setenv("OVR_OPTIONS", "--proc proc.tbl", 1);
    parse({"-l", "modules/a.skein"});
    EXPECT_EQ(options.proc_table, (fs::current_path() / "proc.tbl").string());
}

TEST_F(OptionParse, OverlongOptionTextIsRefusedWhole) {
    // The short "-c" in front is dropped along with the overlong rest; no part of such a text is
    // applied.
    setenv("OVR_OPTIONS", ("-c -l " + std::string(kOptionTextLimit, 'x')).c_str(), 1);
    std::string argument = "--input " + std::string(kOptionTextLimit, 'y');
    parse({"-d", argument.c_str()});
    EXPECT_FALSE(options.create);
    EXPECT_FALSE(options.dump);
    EXPECT_TRUE(options.input_files.empty());
    EXPECT_EQ(take_err(),
              "\n parseopt:: The command line longer than 32767 characters; ignored"
              "\n parseopt:: OVR_OPTIONS longer than 32767 characters; ignored");
}

using OptionFileSearch = OptionsTest;

// "a.tbl" lies in both the work and the bin folder, and the current folder wins. "c.tbl" is found
// through PATH behind an entry that does not exist, so a missing folder must not end the search.
TEST_F(OptionFileSearch, TriesCurrentThenProgramFolderThenPath) {
    std::string in_work = write_file("work/a.tbl");
    write_file("bin/a.tbl");
    std::string in_bin = write_file("bin/b.tbl");
    std::string in_path = write_file("path/c.tbl");
    setenv("PATH", ("/nonexistent-4711:" + (scratch / "path").string()).c_str(), 1);
    fs::current_path(scratch / "work");
    std::string program_folder = (scratch / "bin").string() + "/";

    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"a.tbl", (fs::current_path() / "a.tbl").string()},
        {"b.tbl", in_bin},
        {"c.tbl", in_path},
        {"d.tbl", std::nullopt},
        {in_path, in_path},
        // Rooted names are not searched for.
        {"\\a.tbl", std::nullopt},
        {"C:\\a.tbl", std::nullopt},
    };
    for (const auto& [name, found] : cases) EXPECT_EQ(find_file(name, program_folder), found) << name;
}

}  // namespace
}  // namespace ovr::testing
