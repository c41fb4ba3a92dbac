/*
 * Reads the users document, answers questions about its classes and users, and carries out logins
 * against it. SetUsersFolder has to come before Load, because the document's path is built from
 * the users folder, and a login needs a loaded document. Login changes the document in memory
 * first, then makes folders and files, then saves, and only after that writes the settings. A
 * failure on the way drops the changes in memory by loading again, while folders already made
 * stay.
 */
#include "personification.h"

#include <system_error>

#include "atomic_file.h"
#include "paths.h"
#include "text_encoding.h"
#include "utf8_names.h"

namespace framework {
namespace {

namespace fs = std::filesystem;
using platform::xml::Node;

bool is_letter(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return true;
    if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;  // Latin-1 letters, not × and ÷
    // Cyrillic letters, not its number sign and combining marks.
    return c >= 0x400 && c <= 0x4FF && !(c >= 0x482 && c <= 0x489);
}

std::string trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// An empty start matches every text, and a text shorter than the start never matches.
bool begins_with_folded(std::string_view text, std::string_view start) {
    std::string folded_text = platform::fold_name(text);
    std::string folded_start = platform::fold_name(start);
    return folded_text.compare(0, folded_start.size(), folded_start) == 0;
}

int first_beginning_with(const std::vector<std::string>& names, std::string_view start) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (begins_with_folded(names[i], start)) return static_cast<int>(i);
    return -1;
}

std::string stylesheet_including(std::string_view href) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
           "<xsl:include href=\"" +
           std::string(href) + "\"/>\n</xsl:stylesheet>\n";
}

// The stylesheet path is relative to a grade folder, so it leads to the lestoc.xslt one level up
// in the lesson folder.
constexpr std::string_view kTableOfContents =
    "<?xml version=\"1.0\"?>\n<?xml-stylesheet type=\"text/xsl\" href=\"../lestoc.xslt\"?>\n<TOC/>\n";

}  // namespace

// An empty name passes, so Login tests for that first. Dots and slashes are refused, which rules
// out names such as ".." or "a/b"; so are bytes that do not decode as UTF-8.
bool IsValidLoginName(std::string_view name) {
    for (std::size_t at = 0; at < name.size();) {
        auto [c, length] = platform::decode_utf8(name, at);
        if (length == 0) return false;
        if (!is_letter(c) && !(c >= U'0' && c <= U'9') && c != U' ' && c != U'-' && c != U'_') return false;
        at += length;
    }
    return true;
}

Personification::Personification(fs::path install_folder, CModuleSettings& settings,
                                 const LanguageStrings& texts)
    : install_folder_(std::move(install_folder)), settings_(settings), texts_(texts) {}

void Personification::SetUsersFolder(std::string_view users_folder, std::string_view class_prefix) {
    users_folder_ = install_folder_ / platform::native_path(users_folder);
    class_prefix_ = class_prefix;
}

// A failed load also drops any earlier document, after which Classes is empty and Login answers
// valid names with erXmlDoc.
bool Personification::Load(std::string* message) {
    std::string error;
    document_ = platform::xml::Document::load_file(UsersDocument(), {}, &error);
    if (!document_ || document_->root().null()) {
        document_.reset();
        if (message != nullptr) *message = FormatLanguageText(text("erLoadFile"), UsersDocument().string());
        return false;
    }
    return true;
}

// Without a document or with a negative index the node is null, which Users turns into an empty
// list and LastUserIndex into -1.
Node Personification::class_element(int index) const {
    if (!document_ || index < 0) return {};
    return document_->root().select_single("class[" + std::to_string(index) + "]");
}

// Passing the name as an XPath variable keeps it out of the expression's syntax. There is no check
// for a document here, so the caller must have one.
Node Personification::class_named(std::string_view name) const {
    return document_->root().select_single("class[@name=$name]", {{"name", std::string(name)}});
}

std::vector<std::string> Personification::Classes() const {
    std::vector<std::string> names;
    if (!document_) return names;
    // A class without a name keeps its place as an empty string, so positions still follow the
    // document.
    for (const Node& element : document_->root().select("class").nodes)
        names.push_back(element.attribute("name").value_or(""));
    return names;
}

// Returns -1 without a document or a `last` element. A missing or empty class attribute matches
// the first class, if there is one.
int Personification::LastClassIndex() const {
    if (!document_) return -1;
    Node last = document_->select_single("//last");
    if (last.null()) return -1;
    return first_beginning_with(Classes(), last.attribute("class").value_or(""));
}

std::vector<std::string> Personification::Users(int class_index) const {
    std::vector<std::string> names;
    Node element = class_element(class_index);
    if (element.null()) return names;
    for (const Node& user : element.select("user").nodes)
        names.push_back(user.attribute("name").value_or(""));
    return names;
}

int Personification::LastUserIndex(int class_index) const {
    Node element = class_element(class_index);
    if (element.null()) return -1;
    return first_beginning_with(Users(class_index), element.attribute("last").value_or(""));
}

LoginOutcome Personification::Login(std::string_view class_text, std::string_view user_text) {
    const std::string class_name = trimmed(class_text);
    const std::string user = trimmed(user_text);
    if (class_name.empty() || user.empty()) return {false, text("erEmptyPerson")};
    if (!IsValidLoginName(class_name) || !IsValidLoginName(user)) return {false, text("erValidXmlStr")};
    if (!document_) return {false, text("erXmlDoc")};

    // Used by every failure after the document may have changed, so that classes or users added in
    // memory do not linger into the next try.
    const auto fail = [&](std::string message) {
        Load(nullptr);  // back to the document as saved
        return LoginOutcome{false, std::move(message)};
    };
    Node element = class_named(class_name);
    if (element.null()) {
        element = document_->root().append_element("class");
        if (element.null() || !element.set_attribute("name", class_name) ||
            !element.set_attribute("last", ""))
            return fail(text("erXmlDoc"));
    }
    // Looked up before adding, and only within this class: a user known in another class is new
    // here.
    bool user_added = element.select_single("user[@name=$name]", {{"name", user}}).null();
    if (user_added) {
        Node added = element.append_element("user");
        if (added.null() || !added.set_attribute("name", user)) return fail(text("erXmlDoc"));
    }
    if (!element.set_attribute("last", user)) return fail(text("erXmlDoc"));
    // A document without a `last` element is accepted; the class is then not recorded in it as the
    // last one.
    Node last = document_->select_single("//last");
    if (!last.null() && !last.set_attribute("class", class_name)) return fail(text("erXmlDoc"));

    // Folders come before the save, so a folder that cannot be made leaves the users document on
    // disk as it was.
    if (std::optional<std::string> failure = make_user_folders(class_name, user)) return fail(*failure);
    std::string error;
    if (!document_->save(UsersDocument(), &error))
        return fail(FormatLanguageText(text("erLoadFile"), UsersDocument().string()));
    settings_.SetUserPersonified(1);
    settings_.SetUser(class_name, user);
    new_user_ = user_added;
    return {true, {}};
}

std::optional<std::string> Personification::make_user_folders(std::string_view class_name,
                                                              std::string_view user) const {
    const fs::path user_folder = UserFolder(class_name, user);
    const fs::path lessons = user_folder / "blessons";
    const auto make_folder = [&](const fs::path& folder) -> std::optional<std::string> {
        std::error_code error;
        // Makes one level only, so each parent must exist first, the users folder included. A
        // folder already there is no error, but a file of that name fails the login.
        fs::create_directory(folder, error);
        if (error || !fs::is_directory(folder, error))
            return FormatLanguageText(text("erCreateDirectory"), folder.string());
        return std::nullopt;
    };
    const auto make_file = [&](const fs::path& file, std::string_view content) -> std::optional<std::string> {
        std::error_code error;
        // Keeps what a user's existing file holds, for example lessons already listed in toc.xml.
        if (fs::exists(file, error)) return std::nullopt;
        std::string reason;
        if (!platform::xml::write_file_atomically(file, content, &reason))
            return FormatLanguageText("Do not create file %s", file.string());
        return std::nullopt;
    };
    for (const fs::path& folder : {users_folder_ / class_name, user_folder, lessons})
        if (std::optional<std::string> failure = make_folder(folder)) return failure;
    // The lesson-plan form is a convenience: a user without it can still log in.
    std::error_code ignored;
    fs::copy_file(install_folder_ / "kernel" / "templates" / "TLessonPlaning.doc",
                  user_folder / "LessonPlaning.doc", fs::copy_options::skip_existing, ignored);
    // The lesson folder lies five levels below the install folder.
    if (auto failure = make_file(lessons / "lesson.xslt",
                                 stylesheet_including("../../../../../kernel/data/lang/ua/lessonLang.xslt")))
        return failure;
    if (auto failure = make_file(lessons / "lestoc.xslt",
                                 stylesheet_including("../../../../../kernel/data/common/topicbase.xslt")))
        return failure;
    for (char grade : {'7', '8', '9'}) {
        const fs::path grade_folder = lessons / (class_prefix_ + grade);
        if (auto failure = make_folder(grade_folder)) return failure;
        if (auto failure = make_file(grade_folder / "toc.xml", kTableOfContents)) return failure;
    }
    return std::nullopt;
}

}  // namespace framework
