/*
 * Checks native_path against a table of paths from data files: separators, a leading separator,
 * program and library endings in either letter case, and names that must pass unchanged.
 */
#include <gtest/gtest.h>

#include "paths.h"

namespace platform {
namespace {

TEST(NativePath, TurnsTheDataFilesPathsIntoNativeRelativeOnes) {
    struct Row {
        const char* data_path;
        const char* native;
    };
    // For example, "\\kernel\\bin\\Calcdesk.EXE" loses its leading separator and its ending, while
    // a bare ".exe" stays, as nothing would be left of the name.
    constexpr Row rows[] = {
        {"kernel\\bin\\Stepdesk.exe", "kernel/bin/Stepdesk"},
        {"kernel\\solvekernel\\ovrm.dll", "kernel/solvekernel/ovrm.so"},
        {"\\kernel\\bin\\Calcdesk.EXE", "kernel/bin/Calcdesk"},  // appended after a separator
        {"kernel\\solvekernel\\OVRALG.DLL", "kernel/solvekernel/OVRALG.so"},
        {"kernel/data/lang/ua/taskbaseprintLang.xslt", "kernel/data/lang/ua/taskbaseprintLang.xslt"},
        {"users\\pupils\\7-А\\Тарас\\task.xml", "users/pupils/7-А/Тарас/task.xml"},
        {"kernel\\data\\common\\splash_main .bmp", "kernel/data/common/splash_main .bmp"},
        {"modules\\kiv.class.7\\libalgt", "modules/kiv.class.7/libalgt"},
        {"folder.exe\\file.txt", "folder.exe/file.txt"},  // only the last component is a program
        {".exe", ".exe"},
        {"", ""},
    };
    // Both sides are compared as paths, component by component.
    for (const Row& row : rows)
        EXPECT_EQ(native_path(row.data_path), std::filesystem::path(row.native)) << row.data_path;
}

}  // namespace
}  // namespace platform
