// The shared library hands out its canonical functions and nothing of the engine core it links.
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

TEST(Module, ExportsTheCanonicalFunctionsOnly) {
    void* library = dlopen(OVRALG_MODULE, RTLD_NOW | RTLD_LOCAL);
    // The assertion has to end the test on a null handle: on Linux dlsym takes null as
    // RTLD_DEFAULT and would search the whole program instead of this library.
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name :
         {"add_can", "sub_can", "mult_can", "div_can", "mod_can", "pow_can", "nod_can", "abs_can", "sqrt_can",
          "rat_can", "israt_can", "numer_can", "denum_can", "eq_can", "ls_can", "le_can", "mr_can", "me_can"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    for (const char* name : {"rad_can", "rad_sqrt", "get_whole_part_can", "get_sqrt_part_can",
                             "sqrt_float_can", "get_float_can", "get_least_multy"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    // dlsym on a handle also searches the libraries it depends on, so null means that none of them
    // hands out the name either.
    for (const char* name : {"poly_can", "can0"}) EXPECT_EQ(dlsym(library, name), nullptr) << name;
    dlclose(library);
}

}  // namespace
