#include <pthread.h>

#include "fixture.h"
#include "printer.h"
#include "seed_tables.h"

namespace ovr::testing {
namespace {

// Every module begins by numbering the predefined objects.
const std::string kInit = "Init(MarkTable(0,";

class Loading : public ModuleTest {
  protected:
    Handle<Interpreter> in_ = fresh_interpreter();
    Interpreter& in = *in_;
};

TEST_F(Loading, AnEmptyFileLoadsAndAnUnopenableOneAnswersFalse) {
    std::string before = term_text(in, in.value_of(in.names.out));
    EXPECT_TRUE(ModuleLoader(write_file("empty.skein", ""), in).load());
    EXPECT_TRUE(ModuleLoader(write_file("blank.skein", " \n\t"), in).load());
    EXPECT_EQ(term_text(in, in.value_of(in.names.out)), before);
    EXPECT_FALSE(ModuleLoader(folder / "missing.skein", in).load());
    EXPECT_FALSE(ModuleLoader(folder, in).load());  // a folder
}

TEST_F(Loading, AReferenceBeforeItsDefinitionIsRefused) {
    const std::pair<std::string, int> cases[] = {
        {"MarkTable(1,Mark(ID(70),1,0,null,a,0,Mark(ID(71))))", 22},
        {"AtomTable(1,Atom(ID(70),a,Atom(ID(71))))", 37},
        {"NameTable(1,Name(ID(70)))", 45},
        {"NameTable(1,Name(ID(70),1,n,NodeList(1,Node(ID(71))),Name(null)))", 55},
        {"NameTable(1,Name(ID(70),1,n,NodeList(1,Node(ID(71),0,0,2,Mark(ID(3)),NodeBody(String(ID(72))))),"
         "Name(null)))",
         65},
        // An identifier of another kind of record is no definition either: this one is a node.
        {"NameTable(1,Name(ID(70),2,n,NodeList(2,Node(ID(71),0,0,0,Mark(ID(10)),NodeBody(null)),"
         "Node(ID(72),0,0,4,Mark(ID(1)),NodeBody(Int(ID(71))))),Name(null)))",
         72},
    };
    for (const auto& [text, code] : cases) {
        Handle<Interpreter> fresh = fresh_interpreter();
        EXPECT_EQ(failure_code(*fresh, kInit + text), code) << text;
    }
    // Without Init not even the engine's own marks have their numbers.
    EXPECT_EQ(failure_code(in, "MarkTable(1,Mark(ID(1)))"), 22);
}

TEST_F(Loading, MalformedRecordsNameTheirFault) {
    auto leaf = [](const std::string& node) {
        return "NameTable(1,Name(ID(70),1,n,NodeList(1," + node + "),Name(null)))";
    };
    const std::pair<std::string, int> cases[] = {
        {"ProcTable(1,Junk(a,b,c,d))", 3},
        {"ProcTable(1,ProgDescr(a,b,c),", 6},
        {"ProcTable(1,ProgDescr(p," + std::string(41, 'V') + ",f,ovrm))", 86},
        {"CanTable(x,", 10},
        {"MarkTable(1,Mark(ID(70),1,0,null,a,256,Mark(null)))", 28},  // a priority is a byte
        {"MarkTable(1,Mark(ID(70),1,0,null,a,0,Mark(null),", 29},
        {"AtomTable(1,Atom(ID(70),a,Atom(null),", 82},
        {"NameTable(1,Name(ID(70),1,n,NodeList(2,", 87},  // more elements than the name has
        // Leaves whose mark would read their value as something else.
        {leaf("Node(ID(71),0,0,4,Mark(ID(1)),NodeBody(String(ID(72),x)))"), 85},
        {leaf("Node(ID(71),0,0,4,Mark(ID(1)),NodeBody(null))"), 85},
        {leaf("Node(ID(71),0,0,8,Mark(ID(1)),NodeBody(Int(ID(72),5)))"), 85},
        {leaf("Node(ID(71),0,0,4,Mark(ID(1)),NodeBody(Int(ID(72),99999999999)))"), 85},
        {leaf("Node(ID(71),0,0,9,Mark(ID(3)),NodeBody(String(ID(72),abc)))"), 85},
        {leaf("Node(ID(71),1,0,4,Mark(ID(1)),NodeBody(1,NodeList(1,Node(null))))"), 85},
        {leaf("Node(ID(71),0,0,4,Mark(ID(1)),NodeBody(Int(ID(72),12x)))"), 74},
        {leaf("Node(ID(71),0,0,8,Mark(ID(2)),NodeBody(Float(ID(72),one)))"), 81},
        {leaf("Node(ID(71),2,0,8,Mark(ID(29)),NodeBody(1,NodeList(1,Node(null))))"), 97},
        {leaf("Node(ID(71),1,0,4,Mark(ID(29)),NodeBody(1,NodeList(2,Node(null),Node(null))))"), 87},
    };
    for (const auto& [text, code] : cases) {
        Handle<Interpreter> fresh = fresh_interpreter();
        EXPECT_EQ(failure_code(*fresh, kInit + text), code) << text;
    }
}

TEST_F(Loading, TextErrorsAndDamagedEnds) {
    auto text_of = [&](const std::string& module) {
        Handle<Interpreter> fresh = fresh_interpreter();
        try {
            ModuleLoader(write_file("m.skein", module), *fresh).load();
        } catch (const module_error& e) {
            EXPECT_EQ(e.code(), 0);
            return std::string(e.what());
        }
        return std::string("loaded");
    };
    EXPECT_NE(text_of("Junk(").find("unknown state in load"), std::string::npos);
    EXPECT_NE(text_of(kInit + "NameTa").find("unknown state in load"),
              std::string::npos);  // cut inside a word
    EXPECT_NE(text_of("NameTable,").find("invalid argument"), std::string::npos);
    EXPECT_NE(text_of(kInit + "MarkTable(1,Mark(ID(7,").find("invalid argument in Id"), std::string::npos);
    EXPECT_EQ(text_of(kInit), "loaded");
}

// Records name exports that calls jump to: a module brings only records that the tables installed in the
// engine folder list word for word, whatever the library word's suffix.
TEST_F(Loading, OnlyRecordsOfTheInstalledTablesAreTaken) {
    install_tables("2 applr 0VV applr_fun ovrm  answer 0V answer ovrm", "1 plus add add_can ovralg");
    const std::pair<std::string, int> cases[] = {
        {"ProcTable(2,ProgDescr(applr,0VV,applr_fun,ovrm.dll),ProgDescr(answer,0V,answer,ovrm.so))"
         "CanTable(1,CanDescr(plus,add,add_can,ovralg.dll))",
         -1},
        // The C library's functions, reachable through any library that depends on it.
        {"ProcTable(1,ProgDescr(quit,0,exit,ovrm))", 88},
        {"ProcTable(1,ProgDescr(answer,0V,abort,ovrm))", 88},
        {"CanTable(1,CanDescr(plus,add,abort,ovralg))", 89},
        // A listed record with one word changed.
        {"ProcTable(1,ProgDescr(applr,0VV,answer,ovrm))", 88},
        {"ProcTable(1,ProgDescr(applr,0VVV,applr_fun,ovrm))", 88},
        {"ProcTable(1,ProgDescr(applr,0VV,applr_fun,ovralg))", 88},
        {"ProcTable(1,ProgDescr(other,0VV,applr_fun,ovrm))", 88},
        {"ProcTable(1,ProgDescr(applr,0VV,applr_fun,))", 88},
        {"CanTable(1,CanDescr(minus,add,add_can,ovralg))", 89},
        {"CanTable(1,CanDescr(plus,sub,add_can,ovralg))", 89},
    };
    for (const auto& [text, code] : cases) {
        Handle<Interpreter> fresh = fresh_interpreter();
        EXPECT_EQ(failure_code(*fresh, kInit + text), code) << text;
    }
    try {
        ModuleLoader(write_file("m.skein", kInit + "ProcTable(1,ProgDescr(quit,0,exit,ovrm))"), in).load();
        ADD_FAILURE() << "loaded";
    } catch (const module_error& e) {
        EXPECT_NE(std::string(e.what()).find("quit (exit of ovrm) is not in the installed table"),
                  std::string::npos)
            << e.what();
    }
    // Without installed tables, or without an engine folder at all, nothing is listed.
    const std::string listed = kInit + "ProcTable(1,ProgDescr(applr,0VV,applr_fun,ovrm))";
    for (const std::filesystem::path& engine : {folder / "elsewhere", std::filesystem::path("relative")}) {
        Handle<Interpreter> fresh = fresh_interpreter();
        fresh->extensions.library_folder = engine;
        EXPECT_EQ(failure_code(*fresh, listed), 88) << engine;
    }
}

// The printer, the binder and every lookup read a mark's name: a module cannot bring a mark without one,
// in any of the places a mark record stands.
TEST_F(Loading, AMarkWithoutANameIsRefused) {
    const std::string cases[] = {
        "Init(MarkTable(1,Mark(ID(30),2,0,null,null,0,Mark(null))))",
        kInit + "MarkTable(1,Mark(ID(70),1,0,null,null,0,Mark(null)))",
        kInit + "MarkTable(1,Mark(ID(70),1,0,null,a,0,Mark(ID(71),1,0,null,null,0,Mark(null))))",
        kInit +
            "NameTable(1,Name(ID(70),1,n,NodeList(1,Node(ID(71),0,0,0,"
            "Mark(ID(72),0,0,null,null,0,Mark(null))),NodeBody(null))),Name(null)))",
    };
    for (const std::string& text : cases) {
        Handle<Interpreter> fresh = fresh_interpreter();
        EXPECT_EQ(failure_code(*fresh, text), 98) << text;
    }
    // A name that only reads "null" is written escaped.
    EXPECT_EQ(failure_code(in, kInit + "MarkTable(1,Mark(ID(70),1,0,null,nul%6C,0,Mark(null)))"), -1);
    EXPECT_TRUE(in.find_mark("null"));
}

// Whatever a refused module left behind prints: the inputs the loader's fuzz target met.
TEST_F(Loading, TheFuzzSeedsLoadOrAreRefusedAndWhatWasReadPrints) {
    install_tables(fuzzing::kSeedProcedureTable, fuzzing::kSeedCanonicalTable);
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LOAD_MODULE_SEEDS)) {
        Handle<Interpreter> fresh = fresh_interpreter();
        try {
            ModuleLoader(entry.path(), *fresh).load();
        } catch (const module_error&) {
        }
        fresh->for_each_name([&](const Handle<name>& n) {
            for (Handle<node>& element : n->elements()) term_text(*fresh, element);
        });
        ++seeds;
    }
    EXPECT_GT(seeds, 0);
}

TEST_F(Loading, ANodeAmongItsOwnArgumentsIsRefused) {
    const std::string cases[] = {
        "NameTable(1,Name(ID(70),1,n,NodeList(1,"
        "Node(ID(71),1,0,4,Mark(ID(29)),NodeBody(1,NodeList(1,Node(ID(71)))))),Name(null)))",
        "NameTable(1,Name(ID(70),1,n,NodeList(1,Node(ID(71),1,0,4,Mark(ID(29)),NodeBody(1,NodeList(1,"
        "Node(ID(72),2,0,4,Mark(ID(29)),NodeBody(2,NodeList(2,Node(null),Node(ID(71))))))))),Name(null)))",
    };
    for (const std::string& text : cases) {
        Handle<Interpreter> fresh = fresh_interpreter();
        EXPECT_EQ(failure_code(*fresh, kInit + text), 95) << text;
    }
    // A node met again after its end is shared, not contained.
    EXPECT_EQ(failure_code(in, kInit + "NameTable(1,Name(ID(70),2,n,NodeList(2,"
                                       "Node(ID(71),0,0,0,Mark(ID(10)),NodeBody(null)),"
                                       "Node(ID(72),2,0,4,Mark(ID(29)),NodeBody(2,NodeList(2,"
                                       "Node(ID(71)),Node(ID(71))))),Name(null)))"),
              -1);
}

// A name whose value is a comma node holding a comma node ... `depth` deep, the last holding nothing.
std::string nested(int depth) {
    std::string text = kInit + "NameTable(1,Name(ID(70),1,n,NodeList(1,";
    for (int i = 0; i < depth; ++i)
        text += "Node(ID(" + std::to_string(100 + i) + "),1,0,4,Mark(ID(29)),NodeBody(1,NodeList(1,";
    text += "Node(null)";
    for (int i = 0; i < depth; ++i) text += "))";
    return text + "),Name(null)))";
}

TEST_F(Loading, NestingIsBounded) {
    EXPECT_EQ(failure_code(in, nested(ModuleLoader::kMaxNesting)), -1);
    Handle<Interpreter> fresh = fresh_interpreter();
    EXPECT_EQ(failure_code(*fresh, nested(ModuleLoader::kMaxNesting + 1)), 99);
}

// Each element refers to the one before it: records nested two deep make a term as deep as the name
// has elements.
TEST_F(Loading, TermsMadeDeepByReferencesAreBounded) {
    auto chain = [](int elements) {
        std::string text = kInit + "NameTable(1,Name(ID(70)," + std::to_string(elements) + ",n,NodeList(" +
                           std::to_string(elements) + ",Node(ID(100),0,0,0,Mark(ID(10)),NodeBody(null))";
        for (int i = 1; i < elements; ++i)
            text += ",Node(ID(" + std::to_string(100 + i) +
                    "),1,0,4,Mark(ID(29)),NodeBody(1,NodeList(1,Node(ID(" + std::to_string(99 + i) + "))))";
        return text + "),Name(null)))";
    };
    EXPECT_EQ(failure_code(in, chain(ModuleLoader::kMaxNesting)), -1);
    Handle<Interpreter> fresh = fresh_interpreter();
    EXPECT_EQ(failure_code(*fresh, chain(ModuleLoader::kMaxNesting + 1)), 99);
}

// A host may call from a thread with a small stack: records too deep for it are refused, not followed
// into an overflow.
TEST_F(Loading, NestingWithinBoundsIsRefusedWhenTheThreadsStackIsShort) {
    std::filesystem::path module = write_file("deep.skein", nested(ModuleLoader::kMaxNesting));

    struct Run {
        Interpreter* in;
        const std::filesystem::path* module;
        std::string outcome;
    } run{&in, &module, ""};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attr,
                  [](void* arg) -> void* {
                      auto* r = static_cast<Run*>(arg);
                      try {
                          r->outcome = ModuleLoader(*r->module, *r->in).load() ? "loaded" : "not opened";
                      } catch (const module_error& e) {
                          r->outcome = e.what();
                      }
                      return nullptr;
                  },
                  &run),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_NE(run.outcome.find("error 99"), std::string::npos) << run.outcome;
    EXPECT_NE(run.outcome.find("the stack is exhausted"), std::string::npos) << run.outcome;
}

TEST_F(Loading, AnExistingNameIsFilledSoTheEnginesHandleSeesTheValue) {
    Handle<name> out = in.names.out;
    ASSERT_EQ(failure_code(in, kInit + "NameTable(1,Name(ID(70),1,out,NodeList(1,"
                                       "Node(ID(71),0,0,4,Mark(ID(1)),NodeBody(Int(ID(72),5))),Name(null)))"),
              -1);
    EXPECT_EQ(in.find_name("out"), out);
    EXPECT_EQ(term_text(in, out->value()), "5");
}

// A module as the earlier writer made it: the engine's own objects by reference, library words of
// Windows, String records with word escapes, and compile absent.
TEST_F(Loading, ModulesOfTheEarlierWriterLoad) {
    Handle<node> compiled_before = in.compile_value;
    const std::string module =
        kInit +
        "ProcTable(1,ProgDescr(applr,0VV,applr_fun,ovrm.dll))CanTable(1,CanDescr(plus,add,add_can,ovralg.dll)"
        ")"
        "MarkTable(2,Mark(ID(70),2,1,+,plus,50,Mark(ID(1))),Mark(null))"
        "AtomTable(1,Atom(ID(71),x,Atom(ID(30))))"
        "NameTable(1,Name(ID(72),1,greeting,NodeList(1,Node(ID(73),2,0,8,Mark(ID(70)),NodeBody(2,NodeList(2,"
        "Node(ID(74),0,0,7,Mark(ID(3)),NodeBody(String(ID(75),aspace1blapki1cendl1)),"
        "Node(ID(76),0,0,8,Mark(ID(5)),NodeBody(Atom(ID(71)))))),Name(null)))";
    install_tables("1 applr 0VV applr_fun ovrm", "1 plus add add_can ovralg");
    ASSERT_EQ(failure_code(in, module), -1);
    Handle<mark> plus = in.find_mark("plus");
    ASSERT_TRUE(plus);
    EXPECT_STREQ(plus->infix->c_str(), "+");
    EXPECT_EQ(plus->priority(), 50);
    EXPECT_EQ(term_text(in, in.value_of(in.find_name("greeting"))), "\"a b(c\n\"+x");
    ASSERT_EQ(in.extensions.procedures().size(), 1u);
    EXPECT_EQ(in.extensions.procedures()[0].library, "ovrm.dll");
    EXPECT_EQ(in.extensions.canonicals()[0].symbol, "add_can");
    EXPECT_EQ(in.compile_value, compiled_before);
}

}  // namespace
}  // namespace ovr::testing
