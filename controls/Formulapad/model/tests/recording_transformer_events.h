// The transformer's events as texts, in the order they fired, for tests of the session and of the window.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "transformer_session.h"

namespace formulapad {

struct RecordingTransformerEvents : TransformerEvents {
    std::vector<std::string> fired;
    void OperationLClick() override { fired.push_back("LClick"); }
    void OperationRClick(int code, const std::string& data) override {
        fired.push_back("RClick " + std::to_string(code) + " " + data);
    }
    void OperationDblClick(int code, const std::string& data) override {
        fired.push_back("DblClick " + std::to_string(code) + " " + data);
    }
    void OperationDragDrop(int code, const std::string& source, const std::string& destination) override {
        fired.push_back("DragDrop " + std::to_string(code) + " " + source + " " + destination);
    }
    void FormulaTransformed() override { fired.push_back("Transformed"); }

    // The events after the left presses, which fire on every press.
    std::vector<std::string> Operations() const {
        std::vector<std::string> operations;
        for (const std::string& event : fired)
            if (event != "LClick") operations.push_back(event);
        return operations;
    }
    long LeftClicks() const { return std::count(fired.begin(), fired.end(), "LClick"); }
};

}  // namespace formulapad
