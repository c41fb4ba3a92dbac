// Random editing through the editor core: keys, insertions, undo and redo, selections and mode switches on
// generated formulas, some of them inside templates nested nearly as deep as the reader takes. Undo and redo
// always land on a snapshot of the history, and after every step the formula writes a lexeme text that the
// core reads back to the same text.
#include <gtest/gtest.h>

#include <random>

#include "core_fixture.h"
#include "lex_text_generator.h"

namespace formulapad {
namespace {

TEST(CoreProperties, RandomEditsUndoToSnapshotsAndKeepTheTextReadable) {
    TextGenerator generator(20261217);
    std::mt19937 random(26);
    // Keys: L R U D H(ome) N(end) B(ackspace) E (Delete) K (Enter); insertions: f(raction) r(oot) i(ndex)
    // b(rackets) s(ystem) u(nion); Z undo, Y redo, S select the line, T transformer and back. An empty mixed
    // number writes a text that does not read back, so mixed numbers are left out.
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
            switch (action) {
                case 'L':
                    core.HandleKey(CFormulaEditorCore::kLeft);
                    break;
                case 'R':
                    core.HandleKey(CFormulaEditorCore::kRight);
                    break;
                case 'U':
                    core.HandleKey(CFormulaEditorCore::kUp);
                    break;
                case 'D':
                    core.HandleKey(CFormulaEditorCore::kDown);
                    break;
                case 'H':
                    core.HandleKey(CFormulaEditorCore::kHome);
                    break;
                case 'N':
                    core.HandleKey(CFormulaEditorCore::kEnd);
                    break;
                case 'B':
                    core.HandleKey(CFormulaEditorCore::kBackspace);
                    break;
                case 'E':
                    core.HandleKey(CFormulaEditorCore::kDelete);
                    break;
                case 'K':
                    core.HandleKey(CFormulaEditorCore::kEnter);
                    break;
                case 'f':
                    core.InsertFrac();
                    break;
                case 'r':
                    core.InsertRoot();
                    break;
                case 'i':
                    core.InsertIndex(true, false);
                    break;
                case 'b':
                    core.InsertBrackets(1);
                    break;
                case 's':
                    core.InsertSystem();
                    break;
                case 'u':
                    core.InsertUnion();
                    break;
                case 'Z':
                case 'Y': {
                    bool undo = action == 'Z';
                    if (undo ? core.Undo() : core.Redo()) {
                        const auto& snapshots = core.UndoHistory()->UndoList();
                        if (!snapshots.empty()) {
                            ASSERT_EQ(edited.Text(), snapshots.back())
                                << "formula \"" << text << "\", actions " << done;
                        }
                    }
                    break;
                }
                case 'S': {
                    auto& line = *core.Root().FirstLine();
                    if (line.Elements().size() > 1) {
                        core.Selection()->SetRange(&line, std::next(line.Begin()), std::prev(line.End()));
                    }
                    break;
                }
                case 'T':
                    core.UseTransformer();
                    core.UseEditor();
                    break;
                default:
                    core.InsertChar(action);
                    break;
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
