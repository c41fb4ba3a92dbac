/*
 * Derives the editors' grade and language numbers from the module and language folder names, with
 * defaults for other input.
 */
#include "task_setup.h"

namespace calcdesk {

int SchoolClassOfModule(std::string_view module) {
    if (!module.empty()) {
        char last = module.back();
        if (last >= '7' && last <= '9') return last - '0';
    }
    return 7;
}

int EditorLanguageOf(std::string_view language) { return language == "ua" ? 2 : 0; }

}  // namespace calcdesk
