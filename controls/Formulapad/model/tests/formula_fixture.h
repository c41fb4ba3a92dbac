// Reading a formula into a root bound to a context, and writing it back, for the model's tests.
#pragma once

#include <memory>
#include <string>

#include "fixed_metric_surface.h"
#include "formula_context.h"
#include "lex_reader.h"
#include "templates.h"

namespace formulapad {

struct Formula {
    FormulaContext context;
    std::unique_ptr<CFormulaRoot> root;

    explicit Formula(const std::string& text, EditorMode mode = EditorMode::editor) {
        context.SetMode(mode);
        root = CLexTranslator().ReadFormula(text);
        root->SetContext(&context, nullptr);
    }
    CLineRow& Line() { return *root->FirstLine(); }
    std::string Text() const { return root->GetLexemText(); }
    // Runs the structure pass; answers its status.
    int Prepare() {
        int status = 0;
        root->PrepareTree(status);
        return status;
    }
    // The n-th element of the first line after its placeholder.
    CLexem* At(int n) {
        auto it = Line().Begin();
        for (int i = 0; i <= n; ++i) ++it;
        return *it;
    }
    int Count() { return int(Line().Elements().size()) - 1; }
};

}  // namespace formulapad
