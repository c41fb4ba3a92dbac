// An Interpreter with its streams captured, a procedure table of its own, the stand-in ovrbasis's engine
// folder, and a task folder of its own for each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ovrext.h"
#include "printer.h"
#include "reader.h"

namespace ovr::testing {

namespace fs = std::filesystem;

class TableInterpreter : public Interpreter {
  public:
    bool bind_procedure(const Handle<node>& called, ProcCall& call) override {
        Handle<atom> a = atom_of(called);
        auto it = a ? procedures.find(a->text->c_str()) : procedures.end();
        if (it == procedures.end()) return false;
        call.fn = it->second;
        std::strncpy(call.specifier, "0V", ProcCall::kMaxSpecifier);
        return true;
    }
    std::map<std::string, ExtProcedure> procedures;  // each takes one evaluated argument
};

class ExtTest : public ::testing::Test {
  protected:
    ExtTest() : in_(new TableInterpreter()), in(*in_) {
        in.init();
        in.set_out_stream(&out);
        in.set_err_stream(&err);
        in.extensions.library_folder = BASIS_ENGINE_FOLDER;
        // Marks of any aryty, so that terms such as f(a) read as written.
        read_source(in, kTextSource, TermStore::make_text("MARKS f(), g(), h();"));
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch = fs::path(SCRATCH_FOLDER) / (std::string(test->test_suite_name()) + "." + test->name());
        fs::remove_all(scratch);
        task = scratch / "task";
        fs::create_directories(task);
        in.task_folder = task.string();
    }
    ~ExtTest() override {
        // Nothing of a test's output switches may outlive its captured streams.
        in.set_out_stream(&in.console_stream());
    }

    // Calls a procedure with the arguments as a rule module's call hands them over.
    int call(ExtProcedure f, std::vector<Handle<node>> args = {}) {
        int count = static_cast<int>(args.size());
        args.resize(Interpreter::kMaxArguments);
        Handle<Interpreter> self(&in);
        return f(&self, args.data(), count);
    }
    // A canonical function applied to the term read from the text: its answer and the term it left.
    std::pair<int, std::string> apply(CanFunction f, const std::string& term_text) {
        Handle<node> t = read(term_text);
        Handle<Interpreter> self(&in);
        int answer = f(&self, &t);
        return {answer, text(t)};
    }

    Handle<node> read(const std::string& t) { return read_string_term(in, TermStore::make_text(t)); }
    Handle<node> atom(const char* t) { return in.make_atom_node(in.get_atom(t)); }
    Handle<node> str(const std::string& t) { return in.make_string(t); }
    Handle<node> integer(int32_t v) { return in.make_int(v); }
    std::string text(const Handle<node>& t) { return term_text(in, t); }
    // The value the last procedure handed over, as printed.
    std::string handed() { return text(in.result); }

    static std::string file_text(const fs::path& file) {
        std::ifstream f(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    std::string take_out() { return std::exchange(out, std::ostringstream()).str(); }
    std::string take_err() { return std::exchange(err, std::ostringstream()).str(); }

    std::ostringstream out, err;
    Handle<TableInterpreter> in_;
    TableInterpreter& in;
    fs::path scratch, task;
};

}  // namespace ovr::testing
