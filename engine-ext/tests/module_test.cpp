// The shared library hands out its procedures and canonical functions and nothing of the engine core it
// links.
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// Names are looked up unmangled, so a procedure exported without C linkage would not be found
// here. A new export is covered only once its name is added to the list.
TEST(Module, ExportsItsProceduresOnly) {
    // RTLD_NOW resolves all undefined symbols at load, so a missing one fails here and not at a
    // later call.
    void* library = dlopen(OVREXT_MODULE, RTLD_NOW | RTLD_LOCAL);
    // Stops the test on failure: with glibc a null handle means RTLD_DEFAULT, and the lookups
    // would search the test program instead.
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : {"prn",
                             "nl",
                             "flush",
                             "prn_throw",
                             "set_dstream",
                             "unset_dstream",
                             "set_strstream",
                             "prn_file",
                             "put_file",
                             "ov_system",
                             "ov_spawn",
                             "ov_exit",
                             "prn_time",
                             "time_start",
                             "time_stop",
                             "get_greb_proc",
                             "prn_node_num",
                             "prn_real_node_num",
                             "set",
                             "create_node",
                             "examine_mark",
                             "garb",
                             "stat_fun",
                             "vl_can",
                             "delete_node",
                             "delete_tree",
                             "get_join_atom_can",
                             "get_split_atom_can",
                             "get_rev_split_atom_can"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    // The last name is the mangled form of ovr::report; if its parameters change, this string must
    // follow, or the check passes without testing anything.
    for (const char* name : {"poly_can", "can0", "_ZN3ovr6reportERNS_9TermStoreEiPKcz"})
        EXPECT_EQ(dlsym(library, name), nullptr) << name;
    dlclose(library);
}

}  // namespace
