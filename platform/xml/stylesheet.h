// XSLT 1.0 style sheets applied under a fence: a transformation writes no file, reaches no network, and
// reads (xsl:include, xsl:import, document()) only files inside one folder, through the hardened parser.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "xml_document.h"

struct _xsltStylesheet;

namespace platform::xml {

struct StylesheetFence;

class Stylesheet {
  public:
    Stylesheet(Stylesheet&&) noexcept;
    Stylesheet& operator=(Stylesheet&&) noexcept;
    ~Stylesheet();

    // Compiles a copy of the document (load it with preserve_white_space, so that xsl:text keeps its
    // blanks); relative includes resolve against the file it was loaded from and must lie inside the folder.
    [[nodiscard]] static std::optional<Stylesheet> compile(const Document& stylesheet,
                                                           const std::filesystem::path& readable_folder,
                                                           std::string* error);

    [[nodiscard]] std::optional<Document> transform(const Document& input, std::string* error) const;
    // The result written as the style sheet's xsl:output says, through a temporary file renamed over the
    // file.
    [[nodiscard]] bool transform_to_file(const Document& input, const std::filesystem::path& file,
                                         std::string* error) const;

  private:
    Stylesheet(_xsltStylesheet* style, std::unique_ptr<StylesheetFence> fence);
    // The result tree, owned by the caller; null with *error saying why.
    _xmlDoc* apply(const Document& input, std::string* error) const;

    _xsltStylesheet* style_;
    std::unique_ptr<StylesheetFence> fence_;
};

}  // namespace platform::xml
