// The calculator's own language file, as the tests' texts: a key the model uses that the file lacks shows
// as the key itself.
#pragma once

#include <gtest/gtest.h>

#include "language_strings.h"

namespace calcdesk::testing {

inline framework::LanguageStrings SolverTexts() {
    framework::LanguageStrings texts;
    std::string error;
    EXPECT_TRUE(texts.LoadLanguageFile(SOLVER_LNG, &error)) << error;
    return texts;
}

// The text of a key, which the file must hold, and not empty.
inline std::string TextOf(const framework::LanguageStrings& texts, std::string_view key) {
    std::string text = texts.Find(key).value_or("");
    EXPECT_NE(text, "") << key;
    return text;
}

}  // namespace calcdesk::testing
