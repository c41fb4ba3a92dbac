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

TEST(UndoHistory, OnlyASnapshotEqualToTheNewestIsNotPushed) {
    History h;
    // Typing "a", Backspace and "a" again, each pushed after the change and once more by a key that
    // changed nothing: the formula went back to earlier states, which are pushed again.
    for (const char* text : {"", "a", "a", "", "", "a"}) h.history.Push(text);
    EXPECT_EQ(h.Undo(), (Texts{"", "a", "", "a"}));
    h.history.Undo();
    h.history.Push("");  // the restored formula pushed again keeps what can be redone
    EXPECT_EQ(h.Redo(), Texts{"a"});
}

TEST(UndoHistory, TheFirstSnapshotIsTheStartAndIsNotUndone) {
    History h;
    EXPECT_FALSE(h.history.Undo());
    EXPECT_FALSE(h.history.Redo());
    h.history.Push("a");
    EXPECT_FALSE(h.history.CanUndo());
    EXPECT_FALSE(h.history.Undo());
    EXPECT_FALSE(h.history.CanRedo());
    EXPECT_TRUE(h.restored.empty());
    EXPECT_EQ(h.Undo(), Texts{"a"});
    h.history.Push("ab");
    EXPECT_TRUE(h.history.CanUndo());
    EXPECT_TRUE(h.history.Undo());
    EXPECT_FALSE(h.history.CanUndo());
    EXPECT_EQ(h.restored, Texts{"a"});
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
