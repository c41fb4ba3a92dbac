/*
 * Builds the operator prototypes once per context and hands out pointers to them, which stay owned
 * by the context and must not outlive it.
 */
#include "formula_context.h"

#include "characters.h"
#include "messages.h"

namespace formulapad {

FormulaContext::FormulaContext() {
    for (auto [code, glyph] : {std::pair{2, 0xC7}, {3, 0xC8}, {4, 0xCE}}) {
        auto prototype = std::make_unique<CSpecOperatorLexem>((unsigned char)glyph);
        prototype->SetPrototype(true);
        prototypes_[code] = std::move(prototype);
    }
    for (auto [code, sign] : {std::pair{55, ':'}, {56, '*'}, {57, '+'}, {58, '='}}) {
        auto prototype = std::make_unique<CSymbolLexem>(sign);
        prototype->SetPrototype(true);
        prototypes_[code] = std::move(prototype);
    }
}

// Defined here because the header only declares CLexem, and destroying the prototypes needs the
// complete type.
FormulaContext::~FormulaContext() = default;

const CLexem* FormulaContext::OperatorPrototype(int code) const {
    auto found = prototypes_.find(code);
    return found == prototypes_.end() ? nullptr : found->second.get();
}

void FormulaContext::ShowMessage(int id) const {
    if (message_sink_) message_sink_(MessageText(id));
}

FontSpec FormulaContext::ScaledFont(const FontSpec& font, int percent) const {
    FontSpec scaled = font;
    int height = percent * font.height / 100;
    int width = percent * font.width / 100;
    // Both sizes must pass, or neither is changed: 85 percent of 20 by 10 gives 17 by 8, but 50
    // percent gives width 5, so 20 by 10 stays.
    if (height >= settings_.min_font_height && width >= settings_.min_font_width) {
        scaled.height = height;
        scaled.width = width;
    }
    return scaled;
}

}  // namespace formulapad
