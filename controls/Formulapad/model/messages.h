// The editor's user messages in three languages, and the two settings that every editor in the process
// shares: the message language and the school grade.
#pragma once

#include <string>

namespace formulapad {

enum class Language { english = 0, russian = 1, ukrainian = 2 };

Language MessageLanguage();
void SetMessageLanguage(Language language);
int SchoolGrade();
void SetSchoolGrade(int grade);

// The text of a message id (1000 to 1064) in the given language (current one by default);
// "Unknown message" when that language has no text for it.
std::string MessageText(int id);
std::string MessageText(int id, Language language);

}  // namespace formulapad
