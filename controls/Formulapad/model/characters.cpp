/*
 * Builds, measures, draws and classifies the elements that stand for a single character.
 * MakeCharElement picks the class for a typed character, while special atoms and operators are
 * found by name in two glyph tables that also serve the way back from glyph to name. Signs carry a
 * priority besides their glyph, and IsLeadingSign compares priorities to tell a sign that begins a
 * term from one that joins operands. Each SelectFont pushes onto the shared tool stack and needs
 * its RestoreFont afterwards, or later elements are drawn with the wrong font or colour.
 */
#include "characters.h"

#include <cstring>

#include "symbol_font.h"

namespace formulapad {
namespace {

// One row serves both directions, name to glyph and glyph to name. Searches stop at the first
// match, so glyphs and names have to stay unique within a table.
struct NamedGlyph {
    unsigned char glyph;
    const char* name;
};

constexpr NamedGlyph kAtoms[] = {
    {0x61, "alpha"}, {0x62, "betta"}, {0x67, "gamma"}, {0x70, "pi"},
    {0xA5, "inf"},   {0xC2, "real"},  {0xC6, "eset"},
};

constexpr NamedGlyph kOperators[] = {
    {0x5E, "perp"},   {0xA3, "<="},    {0xB0, "deg"},   {0xB1, "+-"},      {0xB3, ">="},
    {0xB9, "nequ"},   {0xC7, "intsct"}, {0xC8, "unite"}, {0xCE, "blng"},   {0xCF, "nblng"},
    {0xD0, "corn"},   {0xDB, "dbarrow"}, {0xDC, "rlarrow"}, {0xDE, "lrarrow"},
};

// The table parameter is generic because the two arrays differ in length and therefore in type.
// Returns null when the glyph is not listed, and callers supply their own fallback.
const char* FindName(const auto& table, unsigned char glyph) {
    for (const auto& row : table) {
        if (row.glyph == glyph) return row.name;
    }
    return nullptr;
}

// The values share one scale with CSymbolLexem::SetSign: "<=", ">=" and "nequ" get 58 like "<" and
// "=", and glyphs not listed get 57 like "+" and "-".
int SpecialPriority(unsigned char glyph) {
    switch (glyph) {
        case 0xA3: case 0xB3: case 0xB9: return 58;
        case 0xC7: return 2;
        case 0xC8: return 3;
        case 0xCE: case 0xCF: return 4;
        default: return 57;
    }
}

std::string OneChar(char c) { return std::string(1, c); }

}  // namespace

// strchr also finds the terminating zero of its string, so without the first test '\0' would count
// as an operator; the bracket test below needs the same guard.
bool IsOperatorChar(char c) { return c != '\0' && std::strchr("%*+-/:<=>?", c) != nullptr; }
bool IsBracketChar(char c) { return c != '\0' && std::strchr("()[]{}", c) != nullptr; }
bool IsLatinLetterChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The three character sets do not overlap, so the order of the tests is free. Digits, ";" and
// blanks fall through to the plain element.
std::unique_ptr<CLexem> MakeCharElement(char c) {
    if (IsOperatorChar(c)) return std::make_unique<CSymbolLexem>(c);
    if (IsBracketChar(c)) return std::make_unique<CBracketLexem>(c);
    if (IsLatinLetterChar(c)) return std::make_unique<CLetterLexem>(c);
    return std::make_unique<CSymbolLexemEx>(c);
}

// Plain characters, letters and bracket characters.

void CSymbolLexemEx::Layout(DrawingSurface& dc, int x, int axis) {
    SetCentredBox(x, axis, dc.TextExtent(OneChar(char_)));
}

void CSymbolLexemEx::Draw(DrawingSurface& dc) { dc.DrawTextCentred(GetBox(), OneChar(char_)); }

void CLetterLexem::SelectFont(DrawingSurface& dc) {
    FontSpec font = dc.Font();
    font.italic = true;
    font.weight = 800;
    font.underline = false;
    Core()->Tools().PushFont(dc, font);
}

void CLetterLexem::RestoreFont(DrawingSurface& dc) { Core()->Tools().Pop(dc); }

CBracketLexem::CBracketLexem(char c) : CSymbolLexemEx(kCharacterKind, kBracketSub, c) {
    switch (c) {
        case '(': shape_ = kRound, side_ = kOpening; break;
        case ')': shape_ = kRound, side_ = kClosing; break;
        case '[': shape_ = kSquare, side_ = kOpening; break;
        case ']': shape_ = kSquare, side_ = kClosing; break;
        case '{': shape_ = kCurly, side_ = kOpening; break;
        case '}': shape_ = kCurly, side_ = kClosing; break;
        // Any other character becomes "?" with no shape and no side, so Opens() is false for it.
        default: SetChar('?');
    }
}

void CBracketLexem::SelectFont(DrawingSurface& dc) {
    FontSpec font = dc.Font();
    font.weight = 100;
    font.italic = false;
    font.strikeout = false;
    Core()->Tools().PushFont(dc, font);
}

void CBracketLexem::RestoreFont(DrawingSurface& dc) { Core()->Tools().Pop(dc); }

// Operator signs.

int CSymbolLexem::SetSign(char c) {
    // Char() keeps the sign as typed, while glyph_ is what Draw shows: for "*" they are '*' and
    // 0xB7. Code that tests for a sign should therefore use Char(). A character without a case
    // below leaves the priority as it was, which is 0 in a new element.
    SetChar(c);
    switch (c) {
        case '%': priority_ = 54; break;
        case '/': case ':': priority_ = 55; break;
        case '*': priority_ = 56; break;
        case '+': case '-': priority_ = 57; break;
        case '<': case '=': case '>': case '?': priority_ = 58; break;
        default: break;
    }
    glyph_ = c == '*' ? 0xB7 : c == '/' ? 0x2E : (unsigned char)c;
    return priority_;
}

void CSymbolLexem::Layout(DrawingSurface& dc, int x, int axis) {
    // The typed character is measured, not the glyph drawn. With w = 10, "*" gets a box 5 wide,
    // "+" one from x + 2 to x + 18 and "=" one from x + 2 to x + 26; Draw centres the glyph in it,
    // so the extra width becomes space on both sides.
    Extent extent = dc.TextExtent(OneChar(Char()));
    int w = extent.width;
    Box box{x, axis - extent.height / 2, w, extent.height};
    switch (Char()) {
        case '*': box.width = w / 2; break;
        case '+': case '-': box.left = x + 2, box.width = 2 * w - 4; break;
        case '<': case '=': case '>': case '?': box.left = x + 2, box.width = 2 * w + 4; break;
        default: break;
    }
    SetBox(box, axis);
}

void CSymbolLexem::Draw(DrawingSurface& dc) { dc.DrawTextCentred(GetBox(), SymbolToUtf8(glyph_)); }

void CSymbolLexem::SelectFont(DrawingSurface& dc) {
    FontSpec font = dc.Font();
    font.weight = 400;
    font.italic = false;
    font.underline = false;
    char c = Char();
    // These three signs are drawn in the user's formula font; the remaining ones take their glyph
    // from Symbol.
    font.face = (c == '*' || c == ':' || c == '?') ? Core()->Settings().formula_font.face : "Symbol";
    Core()->Tools().PushFont(dc, font);
    Core()->Tools().PushColour(dc, Core()->Settings().operator_colour, !Highlighted());
}

void CSymbolLexem::RestoreFont(DrawingSurface& dc) {
    // Popped in the reverse order of SelectFont, the colour first and then the font.
    Core()->Tools().Pop(dc, !Highlighted());
    Core()->Tools().Pop(dc);
}

bool CSymbolLexem::IsCommutative() const {
    char c = Char();
    return !(c == '-' || c == '/' || c == ':' || c == '^');
}

// Both division signs give "*", but "*" gives only "/", so inverting ":" twice yields "/" and not
// ":". Signs without an inverse give an empty string.
std::string CSymbolLexem::InverseSign() const {
    switch (Char()) {
        case '*': return "/";
        case '+': return "-";
        case '-': return "+";
        case '/': case ':': return "*";
        default: return "";
    }
}

// Finds the nearest element before the sign that is not a blank and decides by its type. A sign
// outside a row, or with nothing but blanks before it, leads.
bool CSymbolLexem::IsLeadingSign() const {
    auto* row = dynamic_cast<CRow*>(Container());
    if (row == nullptr) return true;
    const auto& items = row->Elements();
    auto it = items.begin();
    while (it != items.end() && *it != this) ++it;
    if (it == items.end()) return true;
    const CLexem* before = nullptr;
    while (it != items.begin()) {
        --it;
        auto* ch = dynamic_cast<const CSymbolLexemEx*>(*it);
        // The cast gives null for rows and templates, which can never be blanks and so end the
        // search.
        if (ch == nullptr || !ch->IsBlank()) {
            before = *it;
            break;
        }
    }
    if (before == nullptr) return true;
    if (before->Subkind() == kSignSub) {
        auto* sign = dynamic_cast<const CSymbolLexem*>(before);
        // After another sign, this one leads only if the earlier priority is at least its own. In
        // "=-" the minus leads, as 58 >= 57; in "*-" it does not, as 56 < 57.
        return sign != nullptr && sign->Priority() >= priority_;
    }
    if (before->Kind() == kPlaceholderKind) return true;
    if (auto* bracket = dynamic_cast<const CBracketLexem*>(before)) return bracket->Opens();
    if (before->Kind() == kCharacterKind || before->Kind() == kTemplateKind || before->Subkind() == kNumberSub) {
        // Only the plain character ";" writes ";": no need to write (and so check) a whole template.
        auto* ch = dynamic_cast<const CSymbolLexemEx*>(before);
        // Characters, templates and numbers end an operand, so the sign joins; only ";" starts a
        // new item and makes the sign a leading one.
        return ch != nullptr && before->Subkind() == kCharSub && ch->Char() == ';';
    }
    return true;
}

// Special atoms.

unsigned char CSpecAtomLexem::GlyphOf(const std::string& name) {
    for (const auto& row : kAtoms) {
        if (name == row.name) return row.glyph;
    }
    return 0x3F;
}

// The fallback does not survive a round trip: GlyphOf("Unknown") gives 0x3F, not the glyph that
// was asked about.
std::string CSpecAtomLexem::NameOf(unsigned char glyph) {
    const char* name = FindName(kAtoms, glyph);
    return name ? name : "Unknown";
}

void CSpecAtomLexem::Layout(DrawingSurface& dc, int x, int axis) {
    Extent extent = dc.TextExtent(SymbolToUtf8(Glyph()));
    // A third of the glyph width is kept free on each side. With a width of 12 the box runs from x
    // + 4 to x + 20, and Draw puts the glyph at its left edge, leaving 4 after it.
    int g = extent.width / 3;
    SetBox({x + g, axis - extent.height / 2, extent.width + g, extent.height}, axis);
}

void CSpecAtomLexem::Draw(DrawingSurface& dc) { dc.DrawText(GetBox().left, GetBox().top, SymbolToUtf8(Glyph())); }

void CSpecAtomLexem::SelectFont(DrawingSurface& dc) {
    FontSpec font = dc.Font();
    font.face = "Symbol";
    font.weight = Glyph() == 0xC2 ? 600 : 400;
    font.italic = false;
    font.underline = false;
    Core()->Tools().PushFont(dc, font);
    Core()->Tools().PushColour(dc, Core()->Settings().atom_colour, !Highlighted());
}

void CSpecAtomLexem::RestoreFont(DrawingSurface& dc) {
    Core()->Tools().Pop(dc);
    Core()->Tools().Pop(dc);
}

// Special operators.

CSpecOperatorLexem::CSpecOperatorLexem(unsigned char glyph) : CSymbolLexem(kSpecialKind, glyph, SpecialPriority(glyph)) {}

std::unique_ptr<CSpecOperatorLexem> CSpecOperatorLexem::FromName(const std::string& name) {
    for (const auto& row : kOperators) {
        if (name == row.name) return std::make_unique<CSpecOperatorLexem>(row.glyph);
    }
    return nullptr;
}

// No glyph occurs in both tables, so searching the operators first does not change the answer.
std::string CSpecOperatorLexem::NameOf(unsigned char glyph) {
    if (const char* name = FindName(kOperators, glyph)) return name;
    if (const char* name = FindName(kAtoms, glyph)) return name;
    return "???";
}

void CSpecOperatorLexem::Layout(DrawingSurface& dc, int x, int axis) {
    Extent extent = dc.TextExtent(SymbolToUtf8(Glyph()));
    int w = extent.width;
    // The margin precedes the box and is also added to its width, so the same space follows the
    // glyph. With w = 12 it is 3 for 0xC7, 7 for 0xC8, 6 for 0xCE and 0xCF, and 10 for the rest.
    int margin = Glyph() == 0xC7 ? w - 9 : Glyph() == 0xC8 ? w - 5 : (Glyph() == 0xCE || Glyph() == 0xCF) ? w - 6 : w - 2;
    SetBox({x + margin, axis - extent.height / 2, w + margin, extent.height}, axis);
}

void CSpecOperatorLexem::Draw(DrawingSurface& dc) { dc.DrawText(GetBox().left, GetBox().top, SymbolToUtf8(Glyph())); }

void CSpecOperatorLexem::SelectFont(DrawingSurface& dc) {
    FontSpec font = dc.Font();
    font.face = "Symbol";
    font.weight = 400;
    font.italic = false;
    font.underline = false;
    Core()->Tools().PushFont(dc, font);
    Core()->Tools().PushColour(dc, Core()->Settings().operator_colour, !Highlighted());
}

void CSpecOperatorLexem::RestoreFont(DrawingSurface& dc) {
    Core()->Tools().Pop(dc);
    Core()->Tools().Pop(dc);
}

}  // namespace formulapad
