/*
 * Exercises name reduction, loading, symbol ownership and refusal. The loading tests need a
 * probe.so in PROBE_FOLDER that exports probe_answer. Each library object unloads at the end of
 * its scope, so addresses taken from it are used only inside the test.
 */
#include "dynlib.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DynamicLibrary, BaseNamesAcceptOnlyPlainWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"ovralg", "ovralg"},   {"ovralg.dll", "ovralg"}, {"ovralg.so", "ovralg"}, {"../ovralg", ""},
        {"/tmp/ovralg.so", ""}, {"sub/ovralg", ""},       {"..\\ovralg.dll", ""},  {"", ""},
        {".so", ""},
    };
    for (const auto& [word, base] : cases) EXPECT_EQ(library_base_name(word), base) << word;
}

TEST(DynamicLibrary, LoadsAKnownLibraryFromItsFolder) {
    // The word says .dll, yet the file opened is probe.so.
    DynamicLibrary lib = DynamicLibrary::open(PROBE_FOLDER, "probe.dll", {"probe"});
    ASSERT_TRUE(lib.loaded()) << lib.error();
    auto answer = reinterpret_cast<int (*)()>(lib.symbol("probe_answer"));
    // Stops the test before a call through a null pointer.
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(lib.symbol("missing"), nullptr);
}

// dlsym on the library's handle finds these in the C library the probe depends on.
TEST(DynamicLibrary, SymbolsOfItsDependenciesAreNotItsOwn) {
    DynamicLibrary lib = DynamicLibrary::open(PROBE_FOLDER, "probe", {"probe"});
    ASSERT_TRUE(lib.loaded()) << lib.error();
    for (const char* name : {"abort", "exit", "_exit", "malloc", "system"})
        EXPECT_EQ(lib.symbol(name), nullptr) << name;
    // Guards against a symbol() that passes the loop by returning null for everything.
    EXPECT_NE(lib.symbol("probe_answer"), nullptr);
}

TEST(DynamicLibrary, RefusesUnknownNamesAndPaths) {
    // "other" is a plain word missing from the list; the two paths reduce to an empty base name.
    for (const char* word : {"other", "../libs/probe", "/etc/probe"}) {
        DynamicLibrary lib = DynamicLibrary::open(PROBE_FOLDER, word, {"probe"});
        EXPECT_FALSE(lib.loaded()) << word;
        EXPECT_NE(lib.error().find("unknown library"), std::string::npos);
    }
    // This name passes the list, so the failure comes from dlopen and its wording is left open.
    DynamicLibrary absent = DynamicLibrary::open("/nonexistent", "probe", {"probe"});
    EXPECT_FALSE(absent.loaded());
    EXPECT_FALSE(absent.error().empty());
}

}  // namespace
}  // namespace platform
