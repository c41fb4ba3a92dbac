// The printable version of a lesson page: an HTML page is shown as it is; a task or conspect document
// (XML) is turned into HTML by its module's style sheet, whose included base style sheet is swapped for
// the language's print base, into a working file of its own. No window here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "language_strings.h"
#include "message_sink.h"
#include "temp_file.h"
#include "xml_document.h"

namespace framework {

// A trimmed path whose last four characters are ".htm" or last five ".html", in exactly that case.
bool IsHtmlPath(std::string_view path);

// Where the module style sheet of a document lies and what its base style sheet becomes.
struct PrintStylesheet {
    std::filesystem::path module_stylesheet;
    std::string print_base;  // relative to the module style sheet's folder
};

// CONSPECT: "<modules>/lang/<language>/libofsa/doc/consp.xslt"; TASK: the graph task library's style sheet
// when the document's path contains "libgeomt", else the algebra library's; other roots: none.
std::optional<PrintStylesheet> PrintStylesheetFor(std::string_view root, std::string_view document_path,
                                                  const std::filesystem::path& module_folder,
                                                  std::string_view language);

// Points the first xsl:include child of the style sheet's root, or else its first xsl:import, at the
// base; false (the style sheet unchanged) when it has neither.
bool SwapBaseStylesheet(platform::xml::Document& stylesheet, std::string_view base);

class PrintVersion {
  public:
    // The install folder, the grade module's name ("kiv.class.7") and the language ("ua"); messages go to
    // the sink with the texts of the table; working files go to the folder (empty: the user's temporary
    // folder).
    PrintVersion(std::filesystem::path install_folder, std::string module, std::string language,
                 MessageSink& messages, const LanguageStrings& texts, std::filesystem::path temp_folder = {});

    // The page to show for the path, or none when nothing new is to be shown: the document or its style
    // sheet cannot be read, its root is neither TASK nor CONSPECT, or the transformation fails (which is
    // reported as "ERROR_TRANSFORMTION"). The page shown before stays valid until the next page.
    std::optional<std::filesystem::path> Load(std::string_view path);

    // Why the last Load gave nothing.
    const std::string& error() const { return error_; }

  private:
    std::optional<std::filesystem::path> fail(std::string error, bool report);

    std::filesystem::path install_folder_;
    std::string module_;
    std::string language_;
    MessageSink& messages_;
    const LanguageStrings& texts_;
    std::filesystem::path temp_folder_;
    platform::TempFile page_;
    std::string error_;
};

}  // namespace framework
