// The test hook: the procedure held by GetTest applied to "1,2,t", printed to standard output.
#include <dlfcn.h>

#include "substitution_fixture.h"

namespace ovr::testing {
namespace {

class ResultTestHook : public SubstitutionTest {
  protected:
    // The hook writes to the standard output of the process, not to the interpreter's stream, so
    // out would stay empty. Each capture is closed here because gtest allows only one at a time.
    std::string printed() {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(call(GetResTest, {}), 1);
        return ::testing::internal::GetCapturedStdout();
    }
};

TEST_F(ResultTestHook, PrintsWhatTheNamedProcedureMakesOfTheRequest) {
    EXPECT_EQ(printed(), "\n GetResult test : \n\n");
    EXPECT_EQ(take_err(), "GetResult:: can't allocate procedure GetTest");

    source("NAMES GetTest; GetTest := rs (x, y, z) ((x, y, z) = f(x, g(z)));");
    // The request "1,2,t" binds x to 1, y to 2 and z to t; y does not occur on the right-hand
    // side.
    EXPECT_EQ(printed(), "\n GetResult test : \nf(1,g(t))\n");
    EXPECT_EQ(take_err(), "");
}

TEST(SubstitutionModule, ExportsItsProceduresOnly) {
    // RTLD_NOW resolves undefined functions while loading, so a missing one fails here and not at
    // its first call.
    void* library = dlopen(OVRREP_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : {"subs_prog", "sub_prog", "ntb_prog", "nbt_prog", "ntb0_prog", "stb_prog",
                             "can_ord_prog", "GetResTest"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    for (const char* name : {"poly_can", "can0", "applr_fun", "_ZN3ovr6reportERNS_9TermStoreEiPKcz"})
        EXPECT_EQ(dlsym(library, name), nullptr) << name;
    dlclose(library);
}

}  // namespace
}  // namespace ovr::testing
