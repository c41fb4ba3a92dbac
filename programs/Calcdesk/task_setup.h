// What a new task's editors are told: the grade whose templates the condition editor offers, and the
// language of the editors' own texts.
#pragma once

#include <string_view>

namespace calcdesk {

// The last character of the grade module folder ("kiv.class.9" gives 9); 7 when that is not 7, 8 or 9.
int SchoolClassOfModule(std::string_view module);

// The editors' language number: 2 (Ukrainian) for the language folder "ua", 0 (English) for any other.
int EditorLanguageOf(std::string_view language);

}  // namespace calcdesk
