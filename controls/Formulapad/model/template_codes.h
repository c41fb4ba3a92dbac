// Template codes: the subkind of every template and special element, and the names lexeme text gives them.
#pragma once

#include <string>

namespace formulapad {

enum TemplateCode : int {
    kFunc = 2,
    kSpecOperator = 5,
    kSpec = 6,
    kHorFrac = 7,
    kDiagFrac = 8,
    kIndexNone = 9,
    kIndexUp = 10,
    kIndexDn = 11,
    kIndexUpDn = 12,
    kProgmem = 13,
    kAggregat = 14,
    kSystem = 15,
    kUnion = 16,
    kMixedFrac = 17,
    kSimpleFrac = 18,
    kBrRowRound = 19,
    kBrPersistRr = 20,
    kBrRowAbs = 21,
    kBrRowFigur = 22,
    kBrRowSquare = 23,
    kSqrRoot = 24,
    kSqrtCan = 25,
    kSpecAtom = 26,
    kInterval = 27,
    kBool = 28,
};

inline constexpr const char* kInvalidTemplateName = "UNKNOWN_TEMPLATE_NAME_OR_INVALID_TEMPLATE";

std::string GetTemplateName(int code);

}  // namespace formulapad
