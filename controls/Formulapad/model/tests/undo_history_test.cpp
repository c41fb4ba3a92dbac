#include "undo_history.h"

#include <gtest/gtest.h>

#include <vector>

namespace formulapad {
namespace {

// A history whose restored formulas are recorded in order.
struct History {
    std::vector<std::string> restored;
    CUndoHistory history{[this](const std::string& text) { restored.push_back(text); }};

    std::vector<std::string> Undo() const { return {history.UndoList().begin(), history.UndoList().end()}; }
    std::vector<std::string> Redo() const { return {history.RedoList().begin(), history.RedoList().end()}; }
};

using Texts = std::vector<std::string>;

TEST(UndoHistory, AnEqualSnapshotAnywhereInTheUndoListIsNotPushed) {
    History h;
    // Typing "a", Backspace (pushed before it) and "a" again.
    for (const char* text : {"a", "a", "a"}) h.history.Push(text);
    EXPECT_EQ(h.Undo(), Texts{"a"});
    h.history.Push("ab");
    h.history.Push("a");
    EXPECT_EQ(h.Undo(), (Texts{"a", "ab"}));
}

TEST(UndoHistory, UndoingTheOnlySnapshotKeepsTheFormulaAndRedoRestoresIt) {
    History h;
    EXPECT_FALSE(h.history.Undo());
    EXPECT_FALSE(h.history.Redo());
    EXPECT_FALSE(h.history.CanUndo());
    h.history.Push("a");
    EXPECT_TRUE(h.history.Undo());
    EXPECT_TRUE(h.restored.empty());
    EXPECT_FALSE(h.history.CanUndo());
    EXPECT_TRUE(h.history.CanRedo());
    EXPECT_TRUE(h.history.Redo());
    EXPECT_EQ(h.restored, Texts{"a"});
    EXPECT_FALSE(h.history.CanRedo());
}

TEST(UndoHistory, WalksBackAndForthThroughDistinctStates) {
    History h;
    for (const char* text : {"1", "12", "123"}) h.history.Push(text);
    EXPECT_TRUE(h.history.Undo());
    EXPECT_TRUE(h.history.Undo());
    EXPECT_TRUE(h.history.Redo());
    EXPECT_TRUE(h.history.Redo());
    EXPECT_FALSE(h.history.Redo());
    EXPECT_EQ(h.restored, (Texts{"12", "1", "12", "123"}));
    EXPECT_EQ(h.Undo(), (Texts{"1", "12", "123"}));
}

TEST(UndoHistory, ANewSnapshotEmptiesTheRedoListAnOldOneLeavesIt) {
    History h;
    for (const char* text : {"1", "12", "123"}) h.history.Push(text);
    h.history.Undo();
    h.history.Undo();
    h.history.Push("12");  // undone, so no longer in the undo list
    EXPECT_EQ(h.Redo(), Texts{});
    h.history.Undo();
    h.history.Push("1");
    EXPECT_EQ(h.Redo(), Texts{"12"});
}

}  // namespace
}  // namespace formulapad
