/*
 * Finds the first list item that begins with the typed text, letter case aside, and works out the
 * text and selection to show, with positions counted in UTF-8 characters, not bytes.
 */
#include "auto_completion.h"

#include "text_encoding.h"
#include "utf8_names.h"

namespace framework {
namespace {

long character_count(std::string_view text) {
    long count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        std::size_t length = platform::decode_utf8(text, at).second;
        // Moving on one byte when nothing decodes keeps the loop from never ending.
        at += length > 0 ? length : 1;
    }
    return count;
}

}  // namespace

ComboEdit AutoCompletion::EditChanged(const std::vector<std::string>& items, std::string_view typed,
                                      long start, long end) const {
    ComboEdit edit{std::string(typed), start, end, -1};
    if (!completing_) return edit;
    const long typed_length = character_count(typed);
    const bool had_selection = start != end;
    const std::string folded = platform::fold_name(typed);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Folding keeps byte lengths, so a folded prefix is a prefix of the item.
        if (platform::fold_name(items[i]).compare(0, folded.size(), folded) == 0) {
            edit.text = items[i];
            edit.selected_item = static_cast<int>(i);
            break;
        }
    }
    // Applies to a match as well: typed "abc" with 0..1 selected becomes "Abc", still with 0..1.
    if (end < typed_length && had_selection) return edit;  // S..E again
    edit.selection_start = typed_length;
    edit.selection_end = character_count(edit.text);
    return edit;
}

}  // namespace framework
