// The shared library hands out the procedures of rebinding, output and stepwise application by name.
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

TEST(ModuleServicesExports, EveryProcedureCanBeBoundByName) {
    void* library = dlopen(OVRALG_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name :
         {"ov_mark_can", "old_mark_can", "change_mark_can", "infprn", "pref_prn", "put_prog", "outtext",
          "prt_mrk", "prt_arg", "prn_inf_tree", "appls_fun", "ntb2_fun"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    dlclose(library);
}

}  // namespace
