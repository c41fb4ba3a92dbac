// A task whose two editors are formula models, as a pupil uses the calculator: the condition is typed as
// the editor's lexeme text, and the answer viewer reads the engine's answer into a formula.
#pragma once

#include <memory>
#include <string>

#include "engine_text_reader.h"
#include "engine_text_writer.h"
#include "formula_context.h"
#include "lex_reader.h"
#include "lex_writer.h"
#include "solver_task.h"
#include "templates.h"
#include "vertex_tree.h"

namespace calcdesk::testing {

class FormulaTask final : public SolverTask {
  public:
    FormulaTask() { context_.SetMode(formulapad::EditorMode::editor); }

    void Type(const std::string& lexeme_text) {
        condition_ = formulapad::CLexTranslator().ReadFormula(lexeme_text);
        condition_->SetContext(&context_, nullptr);
    }

    void Show(bool) override {}
    // Valid when the structure pass finds no fault and the formula's operation tree can be built.
    bool GetCondition(std::string& engine_text) override {
        engine_text = GetConditionText();
        if (condition_ == nullptr) return false;
        int status = 0;
        condition_->PrepareTree(status);
        return status == 0 && formulapad::CVertexTree().Rebuild(*condition_);
    }
    std::string GetConditionText() override {
        return condition_ == nullptr ? std::string() : formulapad::EngineTextWriter::Write(*condition_);
    }
    void SetAnswer(std::string_view engine_text) override {
        answer_ = engine_text.empty() ? nullptr : formulapad::EngineTextReader::ReadFormula(engine_text);
    }
    std::string GetAnswerText() override {
        return answer_ == nullptr ? std::string() : formulapad::EngineTextWriter::Write(*answer_);
    }
    // The answer as the viewer holds it.
    std::string AnswerLexemText() const {
        return answer_ == nullptr ? std::string() : formulapad::LexWriter::Write(*answer_);
    }
    void ShowTools() override {}
    void HideTools() override {}

  private:
    formulapad::FormulaContext context_;
    std::unique_ptr<formulapad::CFormulaRoot> condition_;
    std::unique_ptr<formulapad::CFormulaRoot> answer_;
};

}  // namespace calcdesk::testing
