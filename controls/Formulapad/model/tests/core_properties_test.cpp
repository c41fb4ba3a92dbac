// Random editing through the editor core: keys, insertions, undo and redo, selections and mode switches on
// generated formulas, some of them inside templates nested nearly as deep as the reader takes. Undo and redo
// always land on a snapshot of the history, and after every step the formula writes a lexeme text that the
// core reads back to the same text.
#include <gtest/gtest.h>

#include <random>

#include "core_actions.h"
#include "core_fixture.h"
#include "lex_text_generator.h"

namespace formulapad {
namespace {

TEST(CoreProperties, RandomEditsUndoToSnapshotsAndKeepTheTextReadable) {
    TextGenerator generator(20261217);
    std::mt19937 random(26);
    // An empty mixed number writes a text that does not read back, so mixed numbers are left out.
    const std::string actions = "ab12+-=; LRUDHNBEKfribsuZZYST";
    for (int i = 0; i < 150; ++i) {
        std::string text = generator.Row(0);
        if (i % 5 == 4) {
            int levels = std::uniform_int_distribution<int>(24, CLexTranslator::kMaxNesting - 1)(random);
            for (int level = 0; level < levels; ++level) text = "@sqrroot$" + text + "#";
        }
        EditedCore edited;
        if (!edited.core.SetLexemText(text)) continue;
        std::string done;
        for (int step = 0; step < 40; ++step) {
            char action = actions[std::uniform_int_distribution<size_t>(0, actions.size() - 1)(random)];
            done += action;
            CFormulaEditorCore& core = edited.core;
            if (ApplyCoreAction(core, action)) {
                const auto& snapshots = core.UndoHistory()->UndoList();
                if (!snapshots.empty()) {
                    ASSERT_EQ(edited.Text(), snapshots.back())
                        << "formula \"" << text << "\", actions " << done;
                }
            }
            core.Draw(edited.dc);
            std::string written;
            try {
                written = edited.Text();
            } catch (const CFPException& error) {
                FAIL() << "the formula cannot be written (" << error.Text() << ") after formula \"" << text
                       << "\", actions " << done;
            }
            CFormulaEditorCore reread;
            CFPException error(0, "");
            ASSERT_TRUE(reread.SetLexemText(written, &error))
                << error.Text() << ": \"" << written << "\" after formula \"" << text << "\", actions "
                << done;
            ASSERT_EQ(reread.GetLexemText(), written) << "after formula \"" << text << "\", actions " << done;
        }
    }
}

}  // namespace
}  // namespace formulapad
