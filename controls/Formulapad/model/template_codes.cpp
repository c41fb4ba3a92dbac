/*
 * Looks up a template's lexeme-text name in a table whose positions must stay in step with the
 * TemplateCode values.
 */
#include "template_codes.h"

namespace formulapad {
namespace {

// Index by code; null where a code has no name.
constexpr const char* kNames[] = {
    nullptr,      nullptr,         "func",       nullptr,         nullptr,        "spec",
    "spec",       "hor_frac",      "diag_frac",  nullptr,         "index_up",     "index_dn",
    "index_updn", "progmem",       "aggregat",   "system",        "union",        "mixed_frac",
    "simple_frac", "br_row_round", "br_persist_rr", "br_row_abs", "br_row_figur", "br_row_square",
    "sqrroot",    "sqrtcan",       "spec_atom",  "interval",      "bool",
};

}  // namespace

// The range is tested before the table is read; code 9, a null entry, and code 29, past the end,
// both give the invalid name.
std::string GetTemplateName(int code) {
    if (code < 0 || code >= int(std::size(kNames)) || kNames[code] == nullptr) return kInvalidTemplateName;
    return kNames[code];
}

}  // namespace formulapad
