// One-character elements: plain characters, letters, operator signs, bracket characters, special atoms
// and special operators.
#pragma once

#include <memory>
#include <string>

#include "lexem.h"

namespace formulapad {

bool IsOperatorChar(char c);
bool IsBracketChar(char c);
bool IsLatinLetterChar(char c);

class CSymbolLexemEx : public CLexem {
public:
    explicit CSymbolLexemEx(char c) : CSymbolLexemEx(kCharacterKind, kCharSub, c) {}
    void Layout(DrawingSurface& dc, int x, int axis) override;
    void Draw(DrawingSurface& dc) override;
    char Char() const { return char_; }
    bool Special() const { return special_; }
    bool IsBlank() const { return char_ == ' '; }

protected:
    CSymbolLexemEx(int kind, int subkind, char c, bool special = false)
        : CLexem(kind, subkind), char_(c), special_(special) {}
    void SetChar(char c) {
        char_ = c;
        MarkLayoutDirty();
    }

private:
    char char_;
    bool special_;
};

class CLetterLexem : public CSymbolLexemEx {
public:
    explicit CLetterLexem(char c) : CSymbolLexemEx(kCharacterKind, kCharSub, c) {}
    void SelectFont(DrawingSurface& dc) override;
    void RestoreFont(DrawingSurface& dc) override;

protected:
    CLetterLexem(int kind, int subkind, char c) : CSymbolLexemEx(kind, subkind, c, true) {}
};

// An operator sign "%", "*", "+", "-", "/", ":", "<", "=", ">", "?".
class CSymbolLexem : public CSymbolLexemEx {
public:
    explicit CSymbolLexem(char c) : CSymbolLexemEx(kCharacterKind, kSignSub, c) { SetSign(c); }
    void Layout(DrawingSurface& dc, int x, int axis) override;
    void Draw(DrawingSurface& dc) override;
    void SelectFont(DrawingSurface& dc) override;
    void RestoreFont(DrawingSurface& dc) override;

    int SetSign(char c);
    int Priority() const { return priority_; }
    unsigned char Glyph() const { return glyph_; }
    bool IsPrototype() const { return prototype_; }
    void SetPrototype(bool on) { prototype_ = on; }
    // True when the sign begins a term rather than joining two operands.
    bool IsLeadingSign() const;
    bool IsCommutative() const;
    std::string InverseSign() const;
    bool IsLess() const { return glyph_ == '<' || glyph_ == 0xA3; }
    bool IsGreater() const { return glyph_ == '>' || glyph_ == 0xB3; }

protected:
    CSymbolLexem(int kind, unsigned char glyph, int priority)
        : CSymbolLexemEx(kind, kSignSub, char(glyph), true), priority_(priority), glyph_(glyph) {}

private:
    int priority_ = 0;
    unsigned char glyph_ = 0;
    bool prototype_ = false;
};

class CBracketLexem : public CSymbolLexemEx {
public:
    enum Shape { kNoShape = 0, kRound = 1, kSquare = 2, kCurly = 3 };
    enum Side { kNoSide = 0, kOpening = 1, kClosing = 2 };
    explicit CBracketLexem(char c);
    void SelectFont(DrawingSurface& dc) override;
    void RestoreFont(DrawingSurface& dc) override;
    int Shape() const { return shape_; }
    int Side() const { return side_; }
    bool Opens() const { return side_ == kOpening; }

private:
    int shape_ = kNoShape;
    int side_ = kNoSide;
};

class CSpecAtomLexem : public CLetterLexem {
public:
    explicit CSpecAtomLexem(unsigned char glyph) : CLetterLexem(kCharacterKind, kAtomSub, char(glyph)) {}
    // 0x3F for a name outside the table.
    static unsigned char GlyphOf(const std::string& name);
    // "Unknown" for a glyph outside the table.
    static std::string NameOf(unsigned char glyph);
    unsigned char Glyph() const { return (unsigned char)Char(); }
    std::string Name() const { return NameOf(Glyph()); }
    void Layout(DrawingSurface& dc, int x, int axis) override;
    void Draw(DrawingSurface& dc) override;
    void SelectFont(DrawingSurface& dc) override;
    void RestoreFont(DrawingSurface& dc) override;
};

class CSpecOperatorLexem : public CSymbolLexem {
public:
    explicit CSpecOperatorLexem(unsigned char glyph);
    // The operator for a name of the table ("<=", ">=", "nequ", ...); null for any other name.
    static std::unique_ptr<CSpecOperatorLexem> FromName(const std::string& name);
    // The atom name for atom glyphs, "???" for a glyph outside both tables.
    static std::string NameOf(unsigned char glyph);
    std::string Name() const { return NameOf(Glyph()); }
    void Layout(DrawingSurface& dc, int x, int axis) override;
    void Draw(DrawingSurface& dc) override;
    void SelectFont(DrawingSurface& dc) override;
    void RestoreFont(DrawingSurface& dc) override;
};

// The element that lexeme text and typing make of one character.
std::unique_ptr<CLexem> MakeCharElement(char c);

}  // namespace formulapad
