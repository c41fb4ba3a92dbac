// The editor's MathML as standard MathML: the style sheet editor_mathml.xsl applied with libxslt, so a web
// view draws the formulas that task documents, lesson pages and guides store in the editor's dialect.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "stylesheet.h"
#include "xml_document.h"

namespace formulapad {

class StandardMathML {
public:
    static constexpr const char* kStylesheetName = "editor_mathml.xsl";

    // Compiles the style sheet file; nothing, with *error saying why, when it does not compile.
    static std::optional<StandardMathML> Load(const std::filesystem::path& stylesheet, std::string* error);

    // The converted `math` element as XML text (UTF-8, no declaration); nothing, with *error saying why,
    // when the text is no document or the transformation fails.
    std::optional<std::string> Convert(std::string_view mathml, std::string* error) const;
    // The same for a document already loaded, such as a stored file read in its declared code page.
    std::optional<std::string> Convert(const platform::xml::Document& mathml, std::string* error) const;

private:
    explicit StandardMathML(platform::xml::Stylesheet stylesheet) : stylesheet_(std::move(stylesheet)) {}

    platform::xml::Stylesheet stylesheet_;
};

}  // namespace formulapad
