/*
 * Checks get_term_file, which reads a term from a named file and leaves it in out, against real
 * files in a temporary tree. The constructor writes the files and sets module_folder, read()
 * passes one argument to the procedure, and the destructor deletes the tree. A name may be a path
 * or be looked up along include_folders, but in both cases the file found must lie below
 * module_folder.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fixture.h"

namespace ovr::testing {
namespace {

namespace fs = std::filesystem;

// A module folder with a term file inside, a sub-folder, and a term file outside it.
class TermFile : public RulesTest {
  protected:
    TermFile() : root(fs::temp_directory_path() / ("rules_term_file_" + std::to_string(getpid()))) {
        fs::create_directories(module / "sub");
        fs::create_directories(outside);
        write(module / "task.txt", "f(a, b)");
        write(module / "sub" / "deep.txt", "g(c)");
        write(outside / "secret.txt", "k(s, t)");
        in.module_folder = module.string();
    }
    ~TermFile() override { fs::remove_all(root); }

    // The temporary stream closes at the end of the statement, so the content is in the file
    // before a test reads it.
    static void write(const fs::path& file, const char* content) { std::ofstream(file) << content; }
    int read(const Handle<node>& name) {
        Handle<Interpreter> self(&in);
        Handle<node> args[] = {name};
        return get_term_file(&self, args, 1);
    }
    int read(const fs::path& file) { return read(in.make_string(file.string())); }

    // Must stay declared before module and outside: members are initialised in declaration order,
    // and both paths are built from root.
    fs::path root;
    fs::path module = root / "module";
    fs::path outside = root / "outside";
};

TEST_F(TermFile, ReadsATermFromAFileBelowTheModuleFolder) {
    EXPECT_EQ(read(module / "task.txt"), 1);
    EXPECT_EQ(value_text("out"), "f(a,b)");
    EXPECT_EQ(read(in.make_string((module / "sub").string() + "\\deep.txt")), 1);  // a Windows separator
    EXPECT_EQ(value_text("out"), "g(c)");
    // A name found in no folder of INCLUDE is taken from the current folder.
    fs::path kept = fs::current_path();
    // The current folder belongs to the whole process, so it is put back right after the call.
    fs::current_path(module / "sub");
    EXPECT_EQ(read(in.make_string("deep.txt")), 1);
    fs::current_path(kept);
    EXPECT_EQ(value_text("out"), "g(c)");
    EXPECT_EQ(take_err(), "");
}

TEST_F(TermFile, NamesAreLookedUpAlongInclude) {
    // deep.txt is not in the first folder, so finding it shows that the search goes on to the
    // second.
    in.include_folders = reader::resolved_folders(outside.string() + ";" + (module / "sub").string());
    EXPECT_EQ(read(in.make_string("deep.txt")), 1);
    EXPECT_EQ(value_text("out"), "g(c)");
    EXPECT_EQ(read(in.make_string("secret.txt")), 0);  // found, but outside the module folder
}

TEST_F(TermFile, FilesOutsideTheModuleFolderAreRefused) {
    // The link and the path with ".." both begin with the module folder's own path, so comparing
    // the text of the names would not be enough to refuse them.
    fs::create_symlink(outside / "secret.txt", module / "link.txt");
    for (const fs::path& file :
         {outside / "secret.txt", module / ".." / "outside" / "secret.txt", module / "link.txt"}) {
        // Set anew for each file, so that NULL afterwards shows that this refusal cleared out, not
        // an earlier one.
        value("out") = atom("before");
        EXPECT_EQ(read(file), 0) << file;
        EXPECT_EQ(value_text("out"), "NULL") << file;
        EXPECT_NE(take_err().find("lies outside the module folder"), std::string::npos) << file;
    }
    // Without a module folder even task.txt, which is accepted otherwise, is refused.
    in.module_folder.clear();
    EXPECT_EQ(read(module / "task.txt"), 0);
    EXPECT_EQ(take_err(), "get_term_file: no module folder is known, no file is read");
}

TEST_F(TermFile, BadArgumentsAndMissingFilesAreReported) {
    struct Case {
        Handle<node> name;
        const char* message;
    } cases[] = {
        {Handle<node>(), "get_term_file: null argument"},
        {atom("task"), "get_term_file: not string argument"},
        {in.make_string(std::string(5000, 'a')), "get_term_file: file name longer than 4096 characters"},
        {in.make_string((module / "missing.txt").string()), "get_term_file: can't open file '"},
        {in.make_string(module.string()), "get_term_file: can't open file '"},  // a folder
    };
    for (Case& c : cases) {
        EXPECT_EQ(read(c.name), 0) << c.message;
        // rfind from position 0 tests for a prefix, since the messages that quote a file go on
        // with a path that differs from run to run.
        EXPECT_EQ(take_err().rfind(c.message, 0), 0u) << c.message;
    }
    write(module / "empty.txt", "");
    EXPECT_EQ(read(module / "empty.txt"), 0);
    // After the reader's own message about the missing term.
    EXPECT_NE(take_err().find("get_term_file: no term in '"), std::string::npos);
}

}  // namespace
}  // namespace ovr::testing
