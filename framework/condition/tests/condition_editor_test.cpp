#include "condition_editor.h"

#include <gtest/gtest.h>

#include "fake_condition_parts.h"

namespace {

const std::string kIsland = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>y</mi></math>";

// An editor of 100 by 100 pixels: text 10 pixels a byte and 16 high, layout width 60 between the margins.
class ConditionEditorTest : public ::testing::Test {
  protected:
    ConditionEditorTest() {
        editor.SetCaretHeight(16);
        editor.SetLayoutHandler([this] { ++layouts; });
        editor.SetClientSize(100, 100);
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (auto* node = editor.layout().items().head(); node != nullptr; node = node->next()) {
            const auto* text = std::get_if<CConditionTextItem>(&node->value());
            out.push_back(text != nullptr ? text->text : "<formula>");
        }
        return out;
    }
    std::string current() const {
        const ConditionItemNode* node = editor.current();
        if (node == nullptr) return "(none)";
        const auto* text = std::get_if<CConditionTextItem>(&node->value());
        return text != nullptr ? text->text : "<formula>";
    }
    void type(std::u32string_view text) {
        for (char32_t c : text) editor.OnChar(c);
    }
    void lines(int count) {
        for (int i = 0; i < count; ++i) editor.OnKeyDown(EditorKey::enter);
    }

    FakeMetrics metrics;
    FakeFormulaFactory factory;
    ConditionEditor editor{factory, metrics, 0x00FF00};
    int layouts = 0;
};

TEST_F(ConditionEditorTest, KeysAtBothEndsMoveOnlyTheCaret) {
    for (EditorKey key : {EditorKey::back, EditorKey::del, EditorKey::left, EditorKey::right, EditorKey::home,
                          EditorKey::end, EditorKey::up, EditorKey::down, EditorKey::insert}) {
        editor.OnKeyDown(key);
        EXPECT_TRUE(texts().empty());
        EXPECT_EQ(current(), "(none)");
    }
    type(U"ab");
    const struct {
        EditorKey key;
        const char* current;
        std::vector<std::string> items;
    } steps[] = {
        {EditorKey::right, "b", {"a", "b"}},  // at the last item Right stays
        {EditorKey::del, "b", {"a", "b"}},    // nothing after the caret
        {EditorKey::home, "(none)", {"a", "b"}},
        {EditorKey::left, "(none)", {"a", "b"}},  // before the first item Left stays
        {EditorKey::back, "(none)", {"a", "b"}},  // nothing before the caret
        {EditorKey::right, "a", {"a", "b"}},
        {EditorKey::enter, "\n", {"a", "\n", "b"}},
        {EditorKey::left, "a", {"a", "\n", "b"}},
        {EditorKey::del, "a", {"a", "b"}},
        {EditorKey::home, "(none)", {"a", "b"}},
        {EditorKey::del, "(none)", {"b"}},
        {EditorKey::end, "b", {"b"}},
        {EditorKey::back, "(none)", {}},
    };
    for (const auto& step : steps) {
        editor.OnKeyDown(step.key);
        EXPECT_EQ(current(), step.current) << static_cast<int>(step.key);
        EXPECT_EQ(texts(), step.items) << static_cast<int>(step.key);
    }
}

TEST_F(ConditionEditorTest, TypedCharactersBecomeItemsAndMarkupCharactersNever) {
    const struct {
        char32_t typed;
        bool taken;
    } cases[] = {{U'a', true},  {U' ', true},  {U'\x0457', true}, {U'\n', false}, {U'\x1F', false},
                 {U'&', false}, {U'<', false}, {U'>', false},     {U'.', true},   {0xD800, false}};
    for (const auto& c : cases) EXPECT_EQ(editor.OnChar(c.typed), c.taken) << static_cast<int>(c.typed);
    EXPECT_EQ(texts(), (std::vector<std::string>{"a", "  ", "\xD1\x97", "."}));
    EXPECT_EQ(editor.GetConditionText(), "a \xD1\x97.");
}

TEST_F(ConditionEditorTest, ConditionTextKeepsMathMLIslandsAndDropsOtherMarkup) {
    const struct {
        std::string text;
        std::vector<std::string> items;
        std::string read_back;
    } cases[] = {
        {"a<b", {"a", "b"}, "ab"},
        {"<math a>b", {"m", "a", "t", "h", "  ", "a", "b"}, "math ab"},  // no "</math>": typed as text
        {"x " + kIsland + ".", {"x", "  ", "<formula>", "."}, "x " + kIsland + "."},
        {"a\nb", {"a", "b"}, "ab"},
        {"a&amp;b", {"a", "a", "m", "p", ";", "b"}, "aamp;b"},
        {"\xD0\x84\xFF!", {"\xD0\x84", "!"}, "\xD0\x84!"},  // a byte of no character is skipped
    };
    for (const auto& c : cases) {
        editor.RemoveAllItems();
        editor.SetConditionText(c.text);
        EXPECT_EQ(texts(), c.items) << c.text;
        EXPECT_EQ(editor.GetConditionText(), c.read_back) << c.text;
        for (const FakeFormula* formula : factory.alive) EXPECT_EQ(formula->mathml, kIsland);
    }

    // A typed line break is kept, and the text is inserted at the caret, not in place of the content.
    editor.RemoveAllItems();
    editor.SetConditionText("ab");
    editor.OnKeyDown(EditorKey::left);
    editor.OnKeyDown(EditorKey::enter);
    editor.SetConditionText("c");
    EXPECT_EQ(editor.GetConditionText(), "a\ncb");
}

TEST_F(ConditionEditorTest, FormulasAreInsertedAsEditorsOrViewersWithTheBackColour) {
    editor.SetBackColor(0xEEEEEE);
    editor.InsertFormula(nullptr);
    editor.SetReadOnly(true);
    editor.InsertFormula(&kIsland);
    ASSERT_EQ(factory.alive.size(), 2u);
    FakeFormula& empty = *factory.alive[0];
    FakeFormula& read = *factory.alive[1];
    EXPECT_EQ(empty.lexem, "");
    EXPECT_FALSE(empty.editor);  // made a viewer by SetReadOnly
    EXPECT_FALSE(read.editor);
    EXPECT_EQ(read.mathml, kIsland);
    EXPECT_EQ(empty.back, 0xEEEEEEu);
    EXPECT_EQ(read.back, 0xEEEEEEu);
    EXPECT_EQ(factory.child_ids, (std::vector<int>{kConditionFormulaId, kConditionFormulaId}));
    editor.SetReadOnly(false);
    EXPECT_TRUE(empty.editor);
    EXPECT_TRUE(read.editor);
    EXPECT_EQ(empty.handler, nullptr);  // connected only by a click
}

// A click connects the formula under it; its changes lay the condition out again, and removing its item
// (or all items, or the editor) disconnects it first: the fake formula fails the test when destroyed
// while connected.
TEST_F(ConditionEditorTest, TheActiveFormulaIsDisconnectedBeforeItsItemGoes) {
    type(U"a");
    editor.InsertFormula(&kIsland);
    FakeFormula* formula = factory.alive.at(0);
    ItemRect placed = formula->placed;
    editor.Click(placed.left + 1, placed.top + 1);
    EXPECT_EQ(formula->handler, &editor);
    EXPECT_EQ(current(), "<formula>");

    int before = layouts;
    formula->Grow({40, 60});
    EXPECT_EQ(layouts, before + 1);
    EXPECT_EQ(formula->placed.height(), 60);

    editor.Click(0, 99);  // no item there: the formula is disconnected, the caret stays
    EXPECT_EQ(formula->handler, nullptr);
    EXPECT_EQ(current(), "<formula>");
    editor.Click(formula->placed.left + 1, formula->placed.top + 1);
    editor.OnKeyDown(EditorKey::back);
    EXPECT_TRUE(factory.alive.empty());
    EXPECT_EQ(editor.active_formula(), nullptr);
    EXPECT_EQ(current(), "a");

    editor.InsertFormula(&kIsland);
    editor.Click(factory.alive.at(0)->placed.left + 1, factory.alive.at(0)->placed.top + 1);
    editor.RemoveAllItems();
    EXPECT_TRUE(factory.alive.empty());

    editor.InsertFormula(&kIsland);
    editor.Click(factory.alive.at(0)->placed.left + 1, factory.alive.at(0)->placed.top + 1);
    // The editor's destructor disconnects it in its turn.
}

TEST_F(ConditionEditorTest, ClicksSetTheCaretUnlessReadOnly) {
    EXPECT_EQ(editor.CaretPosition(), (CaretPoint{20, 10}));
    type(U"ab");
    const ItemRect a = std::get<CConditionTextItem>(editor.layout().items().head()->value()).rect;
    EXPECT_EQ(editor.CaretPosition(), (CaretPoint{a.right + 10, a.top}));
    EXPECT_FALSE(editor.caret_shown());
    editor.Click(a.left + 2, a.top + 2);
    EXPECT_EQ(current(), "a");
    EXPECT_TRUE(editor.caret_shown());
    EXPECT_EQ(editor.CaretPosition(), (CaretPoint{a.right, a.top}));
    editor.OnKeyDown(EditorKey::home);
    EXPECT_EQ(editor.CaretPosition(), (CaretPoint{a.left, a.top}));

    editor.SetReadOnly(true);
    EXPECT_FALSE(editor.caret_shown());
    editor.OnKeyDown(EditorKey::end);
    editor.Click(a.left + 2, a.top + 2);
    EXPECT_EQ(current(), "b");
    EXPECT_FALSE(editor.caret_shown());
}

// Content of 30 pixels and 16 a line in a window 100 high.
TEST_F(ConditionEditorTest, TheWheelScrollsThirtyPixelsANotchWithinTheContent) {
    lines(20);  // an empty first line and 20 of 16 pixels: 350 pixels
    EXPECT_EQ(editor.content_height(), 350);
    EXPECT_EQ(editor.scroll_offset(), 0);
    editor.Wheel(120);
    EXPECT_EQ(editor.scroll_offset(), 0);  // never positive
    editor.Wheel(-120);
    EXPECT_EQ(editor.scroll_offset(), -30);
    editor.Wheel(-100);
    EXPECT_EQ(editor.scroll_offset(), -55);
    for (int i = 0; i < 20; ++i) editor.Wheel(-120);
    EXPECT_EQ(editor.scroll_offset(), 100 - 350);  // no empty space below the content
    editor.Wheel(120);
    EXPECT_EQ(editor.scroll_offset(), -220);

    // Removing content scrolls back so that the content still fills the window.
    for (int i = 0; i < 15; ++i) editor.OnKeyDown(EditorKey::back);
    editor.RecalcLayout();
    EXPECT_EQ(editor.content_height(), 110);
    EXPECT_EQ(editor.scroll_offset(), -10);
}

TEST_F(ConditionEditorTest, TheThumbShowsAndDragsThePartInView) {
    EXPECT_FALSE(editor.Thumb().shown);
    lines(23);  // 398 pixels
    editor.RecalcLayout();
    ASSERT_EQ(editor.content_height(), 398);
    ScrollThumb thumb = editor.Thumb();
    EXPECT_TRUE(thumb.shown);
    EXPECT_EQ(thumb.top, 2);
    EXPECT_EQ(thumb.length, 96 - 298 * 96 / 398);
    EXPECT_TRUE(editor.InIndicator(90));
    EXPECT_FALSE(editor.InIndicator(89));

    // Grabbed below the thumb: the thumb's end follows the pointer.
    editor.StartThumbDrag(50);
    EXPECT_TRUE(editor.dragging());
    EXPECT_EQ(editor.scroll_offset(), -(398 * (50 - thumb.length) / 96));
    editor.DragThumb(60);
    EXPECT_EQ(editor.scroll_offset(), -(398 * (60 - thumb.length) / 96));
    editor.DragThumb(500);
    EXPECT_EQ(editor.scroll_offset(), 100 - 398);
    editor.EndThumbDrag();
    editor.DragThumb(0);
    EXPECT_EQ(editor.scroll_offset(), 100 - 398);

    // A window no higher than the track's 4 pixels has no indicator.
    editor.SetClientSize(100, 4);
    EXPECT_FALSE(editor.Thumb().shown);
    editor.StartThumbDrag(2);
    EXPECT_FALSE(editor.dragging());
}

}  // namespace
