// The login of the teacher's and the pupil's programs, apart from its window: the known classes and users
// of the users document, the rules for names, and what a login records and makes.
//
// A login keeps the users document ("users.xml" in the users folder) and, for its user, the folders and
// files of the user's lessons: below "<install>/<users folder>/<class>/<user>" the lesson-plan form
// "LessonPlaning.doc", and the lesson folder "blessons" with "lesson.xslt", "lestoc.xslt" and one grade
// folder "<prefix>7", "<prefix>8", "<prefix>9" each with its table of contents "toc.xml". Whatever of them is
// missing is made at every login; nothing that exists is replaced.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language_strings.h"
#include "module_settings.h"
#include "xml_document.h"

namespace framework {

// What became of a login: ok, or the message to show while the dialog stays open.
struct LoginOutcome {
    bool ok = false;
    std::string message;
};

// True for a class or user name the login takes: letters, digits, blanks, "-" and "_" only, so that the
// name is a single folder name and needs no escaping in XML.
bool IsValidLoginName(std::string_view name);

class Personification {
  public:
    // The texts come from the language table; the registry values go to the settings.
    Personification(std::filesystem::path install_folder, CModuleSettings& settings,
                    const LanguageStrings& texts);

    // The users folder below the install folder ("users\teachers" or "users/pupils", separators trimmed at
    // both ends) and the prefix of the grade folders ("class_" or "kiv.class.").
    void SetUsersFolder(std::string_view users_folder, std::string_view class_prefix);

    // Reads the users document; false with `erLoadFile` and the document's path in *message when it is
    // missing or not well-formed.
    bool Load(std::string* message);

    // The classes in document order, and the position of the first one that begins with the class of the
    // last login (letter case aside); -1 when none does.
    std::vector<std::string> Classes() const;
    int LastClassIndex() const;
    // The users of the class at the position, and the position of the first one that begins with the
    // class's last user; empty and -1 for no class.
    std::vector<std::string> Users(int class_index) const;
    int LastUserIndex(int class_index) const;

    // Logs the user in: checks the names (trimmed of blanks), adds a new class or user to the document,
    // records the choice as the last one, makes what is missing of the user's folders, saves the document
    // (through a temporary file) and last of all writes the registry. On failure nothing is saved or
    // written and the document is read again.
    LoginOutcome Login(std::string_view class_text, std::string_view user_text);
    // Whether the last successful login added its user.
    bool IsNewUser() const { return new_user_; }

    std::filesystem::path UsersDocument() const { return users_folder_ / "users.xml"; }
    std::filesystem::path UserFolder(std::string_view class_name, std::string_view user) const {
        return users_folder_ / class_name / user;
    }

  private:
    platform::xml::Node class_element(int index) const;
    platform::xml::Node class_named(std::string_view name) const;
    std::optional<std::string> make_user_folders(std::string_view class_name, std::string_view user) const;
    std::string text(std::string_view key) const { return texts_.GetLanguageString(key); }

    std::filesystem::path install_folder_;
    std::filesystem::path users_folder_;
    std::string class_prefix_;
    CModuleSettings& settings_;
    const LanguageStrings& texts_;
    std::optional<platform::xml::Document> document_;
    bool new_user_ = false;
};

}  // namespace framework
