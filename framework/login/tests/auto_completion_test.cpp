// Completion of typed text from a combo box's list.
#include "auto_completion.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

TEST(AutoCompletion, CompletesFromTheListWithTheRestSelected) {
    const std::vector<std::string> items = {"xyz", "Abc", "abd", "Ольга", "Олег"};
    struct Case {
        const char* typed;
        long start;
        long end;
        ComboEdit expected;
    } cases[] = {
        {"ab", 2, 2, {"Abc", 2, 3, 1}},
        {"ABD", 3, 3, {"abd", 3, 3, 2}},
        {"ол", 2, 2, {"Ольга", 2, 5, 3}},
        {"q", 1, 1, {"q", 1, 1, -1}},
        {"", 0, 0, {"xyz", 0, 3, 0}},
        // A selection that ends before the end of the typed text is kept.
        {"qwer", 1, 2, {"qwer", 1, 2, -1}},
        {"abc", 0, 1, {"Abc", 0, 1, 1}},
    };
    AutoCompletion completion;
    for (const Case& c : cases)
        EXPECT_EQ(completion.EditChanged(items, c.typed, c.start, c.end), c.expected) << c.typed;
}

TEST(AutoCompletion, BackspaceAndDeleteStopItUntilTheNextKey) {
    const std::vector<std::string> items = {"Abc"};
    AutoCompletion completion;
    completion.KeyDown(true);
    EXPECT_EQ(completion.EditChanged(items, "a", 1, 1), (ComboEdit{"a", 1, 1, -1}));
    completion.KeyDown(false);
    EXPECT_EQ(completion.EditChanged(items, "a", 1, 1), (ComboEdit{"Abc", 1, 3, 0}));
}

}  // namespace
}  // namespace framework
