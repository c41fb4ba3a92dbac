#include <gtest/gtest.h>

#include "lex_round_trip.h"
#include "lex_text_generator.h"

namespace formulapad {
namespace {

TEST(LexemTextProperties, WritingWhatWasReadGivesATextThatReadsBackTheSame) {
    TextGenerator generator(20261217);
    int accepted = 0;
    for (int i = 0; i < 2000; ++i) {
        std::string text = generator.Row(0);
        for (auto pass : {std::optional<EditorMode>(), std::optional(EditorMode::editor),
                          std::optional(EditorMode::viewer)}) {
            std::string fault = RoundTripFault(text, pass);
            EXPECT_TRUE(fault.empty()) << "input \"" << text << "\": " << fault;
        }
        accepted += ReadAndWrite(text, std::nullopt).has_value();
    }
    // Most generated texts must be read, or the law would be checked on little.
    EXPECT_GT(accepted, 1000) << accepted;
}

}  // namespace
}  // namespace formulapad
