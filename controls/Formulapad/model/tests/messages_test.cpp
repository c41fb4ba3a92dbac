/*
 * Checks the message texts, the current message language, the school grade and the names of
 * template codes. A text is looked up by id and language, or taken from an exception, whose text
 * follows the language set before it was made. Language and grade outlive a test, so the tests
 * that change them set a value again at their end.
 */
#include <gtest/gtest.h>

#include "fp_exception.h"
#include "messages.h"
#include "template_codes.h"

namespace formulapad {
namespace {

TEST(Messages, EveryEnglishTextHasRussianAndUkrainianOnes) {
    for (int id = 1000; id <= 1064; ++id) {
        std::string english = MessageText(id, Language::english);
        // An id without an English text counts as a gap and is skipped; just ids that have one
        // must have both translations.
        if (english == "Unknown message") continue;
        EXPECT_NE(MessageText(id, Language::russian), "Unknown message") << id;
        EXPECT_NE(MessageText(id, Language::ukrainian), "Unknown message") << id;
        EXPECT_FALSE(MessageText(id, Language::russian).empty()) << id;
    }
}

TEST(Messages, ReservedAndMissingIdsReadUnknownMessage) {
    // Ids 1001 to 1064 here are gaps inside the range scanned above, while 999 and 2011 lie
    // outside it.
    for (int id : {1001, 1002, 1003, 1005, 1051, 1057, 1064, 999, 2011}) {
        EXPECT_EQ(MessageText(id, Language::english), "Unknown message") << id;
    }
}

TEST(Messages, TheCurrentLanguageChoosesTheText) {
    SetMessageLanguage(Language::ukrainian);
    EXPECT_EQ(MakeException(5, 1036).Text(), "Знайдено недопустимий символ");
    SetMessageLanguage(Language::english);
    CFPException error = MakeException(3, 1011);
    // The code is the first argument; the message id 1011 only picks the text.
    EXPECT_EQ(error.Code(), 3);
    EXPECT_EQ(error.Text(), "Syntax error: wrong syntax.");
}

TEST(Messages, GradeIsSharedByTheProcess) {
    SetSchoolGrade(9);
    EXPECT_EQ(SchoolGrade(), 9);
    SetSchoolGrade(7);
}

TEST(TemplateNames, CodesGiveTheirNamesAndOtherCodesTheInvalidText) {
    struct Case {
        int code;
        const char* name;
    } cases[] = {{20, "br_persist_rr"}, {14, "aggregat"}, {7, "hor_frac"}, {28, "bool"}, {2, "func"},
                 {0, kInvalidTemplateName}, {1, kInvalidTemplateName}, {3, kInvalidTemplateName},
                 {4, kInvalidTemplateName}, {9, kInvalidTemplateName}, {29, kInvalidTemplateName},
                 {-1, kInvalidTemplateName}};
    for (const auto& c : cases) EXPECT_EQ(GetTemplateName(c.code), c.name) << c.code;
}

}  // namespace
}  // namespace formulapad
