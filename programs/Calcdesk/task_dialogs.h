// The models of the calculator's two dialogs: the number of decimal digits of approximate answers, and a new
// task's name. The windows show these texts and hand back what was typed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "language_strings.h"

namespace calcdesk {

// How a modal dialog ended.
enum class DialogOutcome { kOk, kCancel, kNotCreated };

// The caption and button labels of both dialogs.
struct DialogTexts {
    std::string title;
    std::string ok;
    std::string cancel;
};

class ExactDialogModel {
  public:
    static constexpr int kMinDigits = 0;
    static constexpr int kMaxDigits = 33;

    explicit ExactDialogModel(const framework::LanguageStrings& texts);

    const DialogTexts& Texts() const { return texts_; }

    // The digits field: preset by the caller, then as typed.
    void SetDigits(std::string_view digits) { digits_ = digits; }
    const std::string& GetDigits() const { return digits_; }

    // The number in the field when it is one from kMinDigits to kMaxDigits, written in decimal digits only;
    // nothing otherwise. OK is offered only while there is one, so typed text is bound by the same range
    // as the arrows.
    std::optional<int> Digits() const;
    bool CanConfirm() const { return Digits().has_value(); }

  private:
    DialogTexts texts_;
    std::string digits_;
};

class NameDialogModel {
  public:
    // The name starts as the default task name, without a number.
    explicit NameDialogModel(const framework::LanguageStrings& texts);

    const DialogTexts& Texts() const { return texts_; }

    void SetName(std::string_view name) { name_ = name; }
    const std::string& GetName() const { return name_; }

  private:
    DialogTexts texts_;
    std::string name_;
};

}  // namespace calcdesk
