/*
 * Fills both dialog models with texts from the language file and decides whether the typed digits
 * form an acceptable number.
 */
#include "task_dialogs.h"

#include <charconv>

namespace calcdesk {

namespace {

DialogTexts TextsOf(const framework::LanguageStrings& texts, std::string_view title_key) {
    return {texts.GetLanguageString(title_key), texts.GetLanguageString("dlgOK"),
            texts.GetLanguageString("dlgCancle")};
}

}  // namespace

ExactDialogModel::ExactDialogModel(const framework::LanguageStrings& texts)
    : texts_(TextsOf(texts, "DlgExactTitle")) {}

std::optional<int> ExactDialogModel::Digits() const {
    // The character check comes first because from_chars accepts a minus sign: "-0" would
    // otherwise pass as 0.
    if (digits_.empty() || digits_.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(digits_.data(), digits_.data() + digits_.size(), value);
    // A run of digits too long for an int ends here, while "007" reads as 7.
    if (error != std::errc() || end != digits_.data() + digits_.size()) return std::nullopt;
    if (value < kMinDigits || value > kMaxDigits) return std::nullopt;
    return value;
}

NameDialogModel::NameDialogModel(const framework::LanguageStrings& texts)
    : texts_(TextsOf(texts, "DlgNameTitle")), name_(texts.GetLanguageString("defaultTaskName")) {}

}  // namespace calcdesk
