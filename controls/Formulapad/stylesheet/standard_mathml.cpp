/*
 * Compiles the style sheet once in Load and then applies it to any number of formulas. Each step
 * that fails ends in an empty optional, with the error pointer handed down to the step. The text
 * form of Convert only parses its input and leaves the work to the document form.
 */
#include "standard_mathml.h"

namespace formulapad {

std::optional<StandardMathML> StandardMathML::Load(const std::filesystem::path& stylesheet,
                                                   std::string* error) {
    std::optional<platform::xml::Document> document =
        platform::xml::Document::load_file(stylesheet, {.preserve_white_space = true}, error);
    if (!document) return std::nullopt;
    std::optional<platform::xml::Stylesheet> compiled =
        platform::xml::Stylesheet::compile(*document, stylesheet.parent_path(), error);
    if (!compiled) return std::nullopt;
    return StandardMathML(std::move(*compiled));
}

std::optional<std::string> StandardMathML::Convert(std::string_view mathml, std::string* error) const {
    std::optional<platform::xml::Document> document = platform::xml::Document::load_text(mathml, {}, error);
    if (!document) return std::nullopt;
    return Convert(*document, error);
}

std::optional<std::string> StandardMathML::Convert(const platform::xml::Document& mathml,
                                                   std::string* error) const {
    std::optional<platform::xml::Document> result = stylesheet_.transform(mathml, error);
    if (!result) return std::nullopt;
    platform::xml::Node root = result->root();
    // A transformation can succeed and still produce no element, so this case needs an error text
    // of its own.
    if (!root) {
        if (error) *error = "the transformation gave no element";
        return std::nullopt;
    }
    return root.xml();
}

}  // namespace formulapad
