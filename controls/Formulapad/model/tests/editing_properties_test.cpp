// Random editing of generated formulas: after every click, move, key and typed character the cursor path
// is a chain of containers from the root down, and the formula writes a text that reads back the same.
#include <gtest/gtest.h>

#include "editing_fixture.h"
#include "lex_round_trip.h"
#include "lex_text_generator.h"

namespace formulapad {
namespace {

// Empty when every entry of the path holds the one above it, else what is wrong.
std::string PathFault(const CLexCursor& cursor, const CLexem* root) {
    // Entries count from 1, so this must come before the root is read from entry 1.
    if (cursor.Empty()) return "the path is empty";
    if (cursor.At(1).element != root) return "the path does not start at the root";
    for (int i = 2; i <= cursor.Depth(); ++i) {
        const auto& outer = cursor.At(i - 1);
        const CLexem* inner = cursor.At(i).element;
        std::string where = " at depth " + std::to_string(i);
        if (inner->Container() != outer.element) return "an element not held by the entry below" + where;
        if (auto* row = dynamic_cast<const CRow*>(outer.element)) {
            if (!outer.has_node) return "a row without a position" + where;
            // The row is searched first, and the stored position is compared only once the inner
            // element is known to be in it. Both have to agree: a position left on a neighbour
            // after an edit is a fault even when the element is still in the row.
            bool found = false;
            for (const CLexem* element : row->Elements()) found = found || element == inner;
            if (!found || *outer.node != inner) return "a row position off the element above" + where;
        } else if (auto* holder = dynamic_cast<const CTemplate*>(outer.element)) {
            // Part 0 means the cursor stands at the template as a whole, so a template with
            // another entry above it must name a real part, and that part must be the very element
            // above.
            if (outer.part == 0 || holder->PartAt(outer.part) != inner) return "a template part off" + where;
        } else {
            return "a leaf below the top" + where;
        }
    }
    auto* top = dynamic_cast<const CTemplate*>(cursor.TopElement());
    // Aggregates are exempt here. Another template on top is a single stop in its row, and a part
    // number left over from an earlier visit would be wrong.
    if (top != nullptr && top->Family() != CTemplate::kAggregateFamily && cursor.Top().part != 0) {
        return "a template on top stands in a part";
    }
    return {};
}

TEST(EditingProperties, RandomEditsKeepThePathAndTheText) {
    TextGenerator generator(20261217);
    // Fixed seeds make a failing sequence come back on the next run. The texts and the keys draw
    // from separate generators, so changing the number of steps does not change which formulas are
    // tried.
    std::mt19937 random(17);
    // L R U D move, B is Backspace, E Delete, C a click somewhere in the formula.
    const std::string keys = "ab12+-=/^_&|(;, xLRUDBEC";
    int edited = 0;
    for (int i = 0; i < 200; ++i) {
        std::string text = generator.Row(0);
        // A generated text that does not read and write is no use as a start. The count checked at
        // the end keeps the test from passing with nearly everything skipped.
        if (!ReadAndWrite(text, std::nullopt)) continue;
        ++edited;
        Edited formula(text);
        std::string done;
        for (int step = 0; step < 40; ++step) {
            char key = keys[std::uniform_int_distribution<size_t>(0, keys.size() - 1)(random)];
            done += key;
            switch (key) {
                case 'L': formula.Move(kMoveLeft); break;
                case 'R': formula.Move(kMoveRight); break;
                case 'U': formula.Move(kMoveUp); break;
                case 'D': formula.Move(kMoveDown); break;
                case 'B': formula.Backspace(); break;
                case 'E': formula.Delete(); break;
                case 'C': {
                    const Box& box = formula.root->GetBox();
                    // Both bounds are inclusive, so a click can land exactly on the far edge of
                    // the box. A miss is handled below by going to the formula's end.
                    int x = box.left + std::uniform_int_distribution<int>(0, box.width)(random);
                    int y = box.top + std::uniform_int_distribution<int>(0, box.height)(random);
                    // The point is added to the record, because the letter C alone would not be
                    // enough to repeat the failing sequence.
                    done += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
                    formula.cursor.Clear();
                    if (!formula.root->HitTest(formula.cursor, x, y)) formula.cursor.Reset(formula.root.get(), kMoveLeft);
                    formula.LayOut();
                    break;
                }
                default: formula.Type(std::string(1, key)); break;
            }
            std::string context = "formula \"" + text + "\", keys \"" + done + "\"";
            std::string fault = PathFault(formula.cursor, formula.root.get());
            ASSERT_TRUE(fault.empty()) << fault << " after " << context;
            try {
                // The text is thrown away: at this point it matters only that writing does not
                // throw. Reading it back is left until the forty steps are done.
                formula.Text();
            } catch (const CFPException& error) {
                FAIL() << "the formula cannot be written (" << error.Text() << ") after " << context;
            }
        }
        std::string fault = RoundTripFault(formula.Text(), std::nullopt);
        ASSERT_TRUE(fault.empty()) << fault << " after formula \"" << text << "\", keys \"" << done << "\"";
    }
    EXPECT_GT(edited, 100) << edited;
}

}  // namespace
}  // namespace formulapad
