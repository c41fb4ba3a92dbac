/*
 * Exercises the template commands without a window: which ones a school grade offers, their
 * tooltips, the Alt letters and type numbers that look them up, the texts they insert and the
 * boxes of their palette buttons. The fixture gives each test an empty editor core in English with
 * grade 0. Commands go into that core through InsertTemplateCommand, and the tests then compare
 * the outcome returned, the core's text or first element, and the messages recorded on the way.
 */
#include "template_commands.h"

#include <gtest/gtest.h>

#include <set>

#include "messages.h"

namespace formulapad {
namespace {

// Keeps the texts in order, so a test can check that nothing was reported as well as exactly what
// was and how often.
struct RecordedMessages : MessageSink {
    std::vector<std::string> shown;
    void Show(const std::string& text) override { shown.push_back(text); }
};

// An empty editor in English at the given grade; the grade is put back to none afterwards.
class TemplateCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        SetMessageLanguage(Language::english);
        SetSchoolGrade(0);
        core_.UseEditor();
    }
    // Language and grade are set through free functions and outlast the fixture. The tooltip test
    // ends in Ukrainian, so without this reset a later test outside the fixture could start in the
    // wrong language.
    void TearDown() override {
        SetSchoolGrade(0);
        SetMessageLanguage(Language::english);
    }
    // The first element of the first line after its placeholder, or null.
    const CLexem* First() const {
        // With the placeholder alone, std::next(begin) would be end() and must not be
        // dereferenced, hence the size check first.
        const auto& elements = core_.Root().FirstLine()->Elements();
        return elements.size() < 2 ? nullptr : *std::next(elements.begin());
    }

    // Declared before the core, which takes its address, so the sink is constructed first and
    // destroyed last.
    RecordedMessages messages_;
    CFormulaEditorCore core_{&messages_};
};

TEST_F(TemplateCommands, TheGradeDecidesHowManyButtonsThePaletteShows) {
    struct Case {
        int grade;
        size_t buttons;
    } cases[] = {{7, 9}, {8, 11}, {9, 23}, {0, 30}};
    // Grade 0 means no grade and gets the whole palette of 30, more than grade 9 with 23.
    for (const auto& c : cases) EXPECT_EQ(PaletteButtons(c.grade).size(), c.buttons) << "grade " << c.grade;

    std::vector<int> grade7;
    for (const auto* command : PaletteButtons(7)) grade7.push_back(command->id);
    // The vectors compare element by element, so this fixes the order of the buttons as well as
    // the set.
    EXPECT_EQ(grade7, (std::vector<int>{264, 277, 279, 271, 269, 273, 275, 211, 290}));
    // Each grade sees what the grade below sees.
    for (auto [lower, higher] : {std::pair{7, 8}, {8, 9}, {9, 0}}) {
        // The pair {9, 0} comes last because no grade is the widest offer: whatever grade 9 shows
        // must also be offered without a grade.
        for (const auto* command : PaletteButtons(lower))
            EXPECT_TRUE(IsOfferedFor(command->offered, higher)) << command->id << " in grade " << higher;
    }
}

TEST_F(TemplateCommands, TooltipsAreTheMessageFollowedDirectlyByTheHint) {
    struct Case {
        int id;
        const char* english;
    } cases[] = {{267, "Square root(Alt+R)"},
                 {275, "Union sign (Alt+A)"},
                 {264, "Horizontal bar (/)"},
                 {269, "Power (^)"},
                 {271, "Index (_)"},
                 {215, "Degree"},
                 {232, "=>"}};
    // Nothing is put between message and hint: "Square root(Alt+R)" has no space while "Union sign
    // (Alt+A)" has one, so the space belongs to the texts themselves. A command without a hint,
    // such as 215, shows the bare message.
    for (const auto& c : cases) EXPECT_EQ(ButtonTooltip(*FindTemplateCommand(c.id)), c.english) << c.id;
    SetMessageLanguage(Language::ukrainian);
    EXPECT_EQ(ButtonTooltip(*FindTemplateCommand(267)), "Квадратний корінь(Alt+R)");
}

TEST_F(TemplateCommands, AltLettersFindTheirCommandsAndOtherKeysNone) {
    struct Case {
        int key;
        int id;
    } cases[] = {{'R', 267}, {'A', 275}, {'X', 277}, {'Q', 279}, {'E', 211}, {'D', 290}, {'W', 241}, {'C', 0},
                 {'H', 0},   {'K', 0},   {'V', 0},   {'Y', 0},   {'Z', 0},   {'r', 0},   {'1', 0},   {0, 0}};
    // An id of 0 in the cases stands for a null command. The lookup takes the capital letter only:
    // 'R' finds 267 but 'r' finds nothing.
    for (const auto& c : cases) {
        const TemplateCommand* command = AltKeyCommand(c.key);
        EXPECT_EQ(command ? command->id : 0, c.id) << "Alt+" << char(c.key);
    }
    int letters = 0;
    // The six letters listed above with id 0 (C, H, K, V, Y, Z) leave 26 - 6 = 20, so each
    // remaining letter must have a command.
    for (int key = 'A'; key <= 'Z'; ++key) letters += AltKeyCommand(key) != nullptr;
    EXPECT_EQ(letters, 20);
}

TEST_F(TemplateCommands, AddLexemTypesNameTheirCommands) {
    struct Case {
        int type;
        int id;
    } cases[] = {{1, 264},  {2, 0},    {3, 277}, {7, 273}, {9, 227},
                 {11, 213}, {14, 219}, {0, 0},   {15, 0},  {-1, 0}};
    // Type 2 is a gap inside the range 1 to 14, while 0, 15 and -1 lie just outside it or below
    // zero; all four must give null rather than a neighbouring command.
    for (const auto& c : cases) {
        const TemplateCommand* command = AddLexemCommand(c.type);
        EXPECT_EQ(command ? command->id : 0, c.id) << "type " << c.type;
    }
}

TEST_F(TemplateCommands, EveryCommandInsertsItsOwnTemplateIntoAnEmptyEditor) {
    struct Case {
        int id;
        int subkind;
    } templates[] = {{264, kHorFrac},  {277, kMixedFrac}, {279, kSimpleFrac}, {211, kBrRowRound},
                     {290, kBrRowAbs}, {273, kSystem},    {275, kUnion},      {269, kIndexUp},
                     {271, kIndexDn},  {267, kSqrRoot},   {230, kProgmem},    {240, kBool},
                     {243, kBool},     {317, kFunc},      {324, kFunc},       {242, 6},
                     {213, 6},         {223, kSpecAtom},  {328, kSpecAtom}};
    for (const auto& c : templates) {
        // First() looks only at the start of the line, so what the previous case inserted has to
        // go first.
        core_.Clear();
        ASSERT_EQ(InsertTemplateCommand(core_, c.id), CommandOutcome::inserted) << c.id;
        ASSERT_NE(First(), nullptr) << c.id;
        // Several commands share a subkind, for example 240 and 243 are both kBool, so this check
        // cannot tell them apart; the comparison of texts below does.
        EXPECT_EQ(First()->Subkind(), c.subkind) << c.id;
    }
    // Every command of the table writes a text of its own: signs, atoms and functions differ by argument.
    std::set<std::string> texts;
    int commands = 0;
    for (int id = 211; id <= 328; ++id) {
        // The ids are not contiguous: 212, for one, belongs to no command. Gaps are skipped here,
        // since inserting them would report a message and break the last check.
        if (FindTemplateCommand(id) == nullptr) continue;
        ++commands;
        core_.Clear();
        InsertTemplateCommand(core_, id);
        texts.insert(core_.GetLexemText());
    }
    EXPECT_EQ(commands, 42);
    // Two commands writing the same text would collapse into one entry and make the set smaller
    // than the count of commands.
    EXPECT_EQ(texts.size(), 42u);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(TemplateCommands, OnlyAnEditorTakesCommandsAndUnknownIdsAreReported) {
    core_.SetLexemText("x");
    std::string before = core_.GetLexemText();
    core_.UseViewer();
    EXPECT_EQ(InsertTemplateCommand(core_, 264), CommandOutcome::ignored);
    // The mode is tested before the id: 999 is no command, yet a viewer ignores it silently
    // instead of reporting it.
    EXPECT_EQ(InsertTemplateCommand(core_, 999), CommandOutcome::ignored);
    EXPECT_TRUE(messages_.shown.empty());

    core_.UseEditor();
    // 210 and 329 lie just outside the range of ids, 212 is a gap within it, and -264 is a valid
    // id negated.
    for (int id : {210, 212, 329, 0, -264}) {
        EXPECT_EQ(InsertTemplateCommand(core_, id), CommandOutcome::unknown) << id;
        EXPECT_EQ(core_.GetLexemText(), before) << id;
    }
    // One message for each of the five unknown ids; the two calls made in viewer mode added none.
    EXPECT_EQ(messages_.shown, std::vector<std::string>(5, "Unknown template"));

    EXPECT_EQ(InsertTemplateCommand(core_, 267), CommandOutcome::inserted);
    EXPECT_NE(core_.GetLexemText(), before);
    ASSERT_TRUE(core_.UndoHistory()->CanUndo());
    // The newest undo entry is the text after the insertion, not the one before it.
    EXPECT_EQ(core_.UndoHistory()->UndoList().back(), core_.GetLexemText());
}

TEST_F(TemplateCommands, ASignTheGradeDoesNotAdmitIsRefusedByTheCore) {
    SetSchoolGrade(8);
    // The outcome says that the command was handed to the core, not that the text changed: here
    // the core refuses the sign and the line stays empty.
    EXPECT_EQ(InsertTemplateCommand(core_, 227), CommandOutcome::inserted);  // less-or-equal is grade 9's
    EXPECT_EQ(First(), nullptr);
    EXPECT_EQ(InsertTemplateCommand(core_, 242), CommandOutcome::inserted);  // not-equal is grade 8's
    EXPECT_NE(First(), nullptr);
}

TEST_F(TemplateCommands, ButtonsKeepTheirPlacesInTwoColumnsWithoutOverlapping) {
    auto buttons = AllPaletteButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        Box a = ButtonBox(*buttons[i]);
        EXPECT_TRUE(a.left == 0 || a.left == kButtonSize) << buttons[i]->id;
        // Starting at i + 1 compares each pair once and never a button with itself.
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            Box b = ButtonBox(*buttons[j]);
            // Boxes that merely touch count as apart, since the right edge of one may equal the
            // left edge of the next, as it does for neighbours in the two columns.
            bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                         a.top + a.height <= b.top || b.top + b.height <= a.top;
            EXPECT_TRUE(apart) << buttons[i]->id << " and " << buttons[j]->id;
        }
    }
    // The lowest button shown sets the height, 4 pixels below it.
    EXPECT_EQ(PaletteHeight(0), ButtonBox(*FindTemplateCommand(213)).top + kButtonSize + 4);
    EXPECT_EQ(PaletteHeight(7), ButtonBox(*FindTemplateCommand(290)).top + kButtonSize + 4);
    // Grade 9 adds 12 buttons to the 11 of grade 8, and the palette must grow to hold them.
    EXPECT_LT(PaletteHeight(8), PaletteHeight(9));
}

}  // namespace
}  // namespace formulapad
