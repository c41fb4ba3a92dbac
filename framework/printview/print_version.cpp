/*
 * Load sends a path down a chain of steps. An HTML path is returned at once; otherwise the
 * document is parsed, its root name and path choose a module style sheet, that sheet's base
 * reference is rewritten in memory, and the compiled result is written to a temporary file. A step
 * that fails leaves through fail(), which keeps the reason in error_ and returns nothing. page_ is
 * assigned last, so the previous page's file lives on until a new one is complete.
 */
#include "print_version.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cctype>

#include "stylesheet.h"

namespace framework {
namespace {

constexpr std::string_view kXslNamespace = "http://www.w3.org/1999/XSL/Transform";

// The result is a view into the caller's text, empty when there is only white space. The casts are
// needed because isspace is undefined for negative char values.
std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool ends_with(std::string_view text, std::string_view end) {
    // The size test must come first: for a shorter text the subtraction would wrap around and
    // substr would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

bool IsHtmlPath(std::string_view path) {
    path = trim(path);
    return ends_with(path, ".htm") || ends_with(path, ".html");
}

std::optional<PrintStylesheet> PrintStylesheetFor(std::string_view root, std::string_view document_path,
                                                  const std::filesystem::path& module_folder,
                                                  std::string_view language) {
    const std::string lang = "lang/" + std::string(language) + "/";
    // The number of "../" equals the folders between the install folder and the sheet: modules,
    // module, lang, language, libofsa and doc make six here, while modules, module, library and
    // tasks make four for a task.
    if (root == "CONSPECT")
        return PrintStylesheet{module_folder / lang / "libofsa/doc/consp.xslt",
                               "../../../../../../kernel/data/" + lang + "conspbaseprintLang.xslt"};
    if (root == "TASK") {
        const char* library = document_path.find("libgeomt") != std::string_view::npos ? "libgeomt" : "libalgt";
        return PrintStylesheet{module_folder / library / "tasks/task.xslt",
                               "../../../../kernel/data/" + lang + "taskbaseprintLang.xslt"};
    }
    return std::nullopt;
}

bool SwapBaseStylesheet(platform::xml::Document& stylesheet, std::string_view base) {
    platform::xml::Node root = stylesheet.root();
    // The name is the outer loop, so an include wins even when an import stands before it.
    for (std::string_view wanted : {"include", "import"})
        for (platform::xml::Node child : root.children()) {
            xmlNode* native = child.native();
            // An element outside every namespace has a null ns, so this test has to precede the
            // reading of href.
            if (child.kind() != platform::xml::NodeKind::element || native->ns == nullptr) continue;
            if (std::string_view(reinterpret_cast<const char*>(native->ns->href)) != kXslNamespace) continue;
            if (std::string_view(reinterpret_cast<const char*>(native->name)) != wanted) continue;
            return child.set_attribute("href", base);
        }
    return false;
}

PrintVersion::PrintVersion(std::filesystem::path install_folder, std::string module, std::string language,
                           MessageSink& messages, const LanguageStrings& texts, std::filesystem::path temp_folder)
    : install_folder_(std::move(install_folder)), module_(std::move(module)), language_(std::move(language)),
      messages_(messages), texts_(texts), temp_folder_(std::move(temp_folder)) {}

std::optional<std::filesystem::path> PrintVersion::fail(std::string error, bool report) {
    error_ = std::move(error);
    if (report) messages_.ShowMessage(texts_.GetLanguageString("ERROR_TRANSFORMTION"), "");
    return std::nullopt;
}

std::optional<std::filesystem::path> PrintVersion::Load(std::string_view raw_path) {
    using platform::xml::Document;
    error_.clear();
    const std::string path(trim(raw_path));
    if (IsHtmlPath(path)) return std::filesystem::path(path);

    std::string error;
    std::optional<Document> document = Document::load_file(path, {}, &error);
    if (!document) return fail(error, false);
    std::optional<PrintStylesheet> sheet =
        PrintStylesheetFor(document->root().name(), path, install_folder_ / "modules" / module_, language_);
    if (!sheet) return fail("no printable version of the root " + document->root().name(), false);
    std::optional<Document> stylesheet =
        Document::load_file(sheet->module_stylesheet, {.preserve_white_space = true}, &error);
    if (!stylesheet) return fail(error, false);
    SwapBaseStylesheet(*stylesheet, sheet->print_base);

    // Compiling resolves includes and imports, so the base must have been swapped by now.
    std::optional<platform::xml::Stylesheet> compiled = platform::xml::Stylesheet::compile(*stylesheet, install_folder_, &error);
    if (!compiled) return fail(error, true);
    platform::TempFile page = platform::TempFile::create("navigateTempFile-", ".htm", temp_folder_);
    if (!page.ok()) return fail(page.error(), true);
    if (!compiled->transform_to_file(*document, page.path(), &error)) return fail(error, true);
    page_ = std::move(page);
    return page_.path();
}

}  // namespace framework
