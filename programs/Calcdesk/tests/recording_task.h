// A task without windows that records, in a journal shared by all tasks of a test, what the calculator did
// to it: "<id> shown", "<id> hidden", "<id> tools", "<id> no tools", "<id> answer <text>".
#pragma once

#include <string>
#include <vector>

#include "solver_task.h"

namespace calcdesk::testing {

class RecordingTask final : public SolverTask {
  public:
    RecordingTask(std::vector<std::string>& journal, std::string id)
        : journal_(journal), id_(std::move(id)) {}

    void Show(bool shown) override { note(shown ? "shown" : "hidden"); }
    bool GetCondition(std::string& engine_text) override {
        engine_text = condition;
        return valid;
    }
    std::string GetConditionText() override { return condition; }
    void SetAnswer(std::string_view engine_text) override {
        answer = engine_text;
        note("answer " + answer);
    }
    std::string GetAnswerText() override { return answer; }
    void ShowTools() override { note("tools"); }
    void HideTools() override { note("no tools"); }

    bool valid = true;
    std::string condition;
    std::string answer;

  private:
    void note(const std::string& event) { journal_.push_back(id_ + " " + event); }

    std::vector<std::string>& journal_;
    std::string id_;
};

}  // namespace calcdesk::testing
