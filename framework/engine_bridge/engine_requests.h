// The request texts that the graph program sends the engine for its constructions.
//
// A user's text enters a request only as an EngineName (one identifier) or as an EngineTerm (one balanced
// term, as the formula editor writes engine text), so no text a user types can add an item to a request or
// close one of its brackets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// One identifier: a letter (Latin or Cyrillic), then letters, digits or "_".
class EngineName {
  public:
    static std::optional<EngineName> From(std::string_view text);
    const std::string& text() const { return text_; }

  private:
    explicit EngineName(std::string_view text) : text_(text) {}
    std::string text_;
};

// One term of engine text: not empty, its brackets ("(", "[", "{" against ")", "]", "}", which the
// engine's half-open intervals mix) balanced, outside them no "," or ";" that would start another item,
// its double-quoted strings closed, and no single quote, backslash or control character anywhere.
class EngineTerm {
  public:
    static std::optional<EngineTerm> From(std::string_view text);
    const std::string& text() const { return text_; }

  private:
    explicit EngineTerm(std::string_view text) : text_(text) {}
    std::string text_;
};

// The names of the current graph task's axes, the last group of every graph request; both empty before a
// task names them.
class AxisNames {
  public:
    AxisNames() = default;
    AxisNames(const EngineName& abscissa, const EngineName& ordinate)
        : abscissa_(abscissa.text()), ordinate_(ordinate.text()) {}
    const std::string& abscissa() const { return abscissa_; }
    const std::string& ordinate() const { return ordinate_; }

  private:
    std::string abscissa_;
    std::string ordinate_;
};

// "(" expression "),(" abscissa "," ordinate ")"
std::string FormatExprRequest(const EngineTerm& expression, const AxisNames& axes);
// "(" a "," b "),(" abscissa "," ordinate ")"
std::string FormatPairRequest(const EngineTerm& a, const EngineTerm& b, const AxisNames& axes);
// "(" a "," b "," c "),(" abscissa "," ordinate ")"
std::string FormatTripleRequest(const EngineTerm& a, const EngineTerm& b, const EngineTerm& c,
                                const AxisNames& axes);
// A new line through two points: "(" name "(" first "," second ")," first form "," second form "),("
// abscissa "," ordinate ")"
std::string FormatLineRequest(const EngineName& first, const EngineName& second, const EngineName& name,
                              const EngineTerm& first_form, const EngineTerm& second_form,
                              const AxisNames& axes);
// A new point of two constructions: the same text as FormatLineRequest, arguments in this order.
std::string FormatPointRequest(const EngineName& name, const EngineName& first, const EngineName& second,
                               const EngineTerm& first_form, const EngineTerm& second_form,
                               const AxisNames& axes);
// variable "," value "," abscissa "," ordinate (no brackets)
std::string FormatListRequest(const EngineTerm& value, const EngineName& variable, const AxisNames& axes);
// name "(" first "|!" second ")"
std::string FormatUnionRequest(const EngineName& name, const EngineTerm& first, const EngineTerm& second);
// name "(" first "&!" second ")"
std::string FormatIntersectionRequest(const EngineName& name, const EngineTerm& first,
                                      const EngineTerm& second);
