// Colour values of the markup: "#rrggbb", numbers read as colour references, the CSS colour keywords and
// the system colours by name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "colour.h"

namespace framework {

class ColourNames {
  public:
    // The system colours are read once, through the given function of a system colour index (the
    // indices of the system colour table: 0 scroll bar, 5 window, 8 window text, 15 button face, ...).
    explicit ColourNames(const std::function<Colour(int)>& system_colour);

    // The colour a value names; the current colour when the value is empty or an unknown name.
    Colour parse(std::string_view value, Colour current) const;

  private:
    std::unordered_map<std::string, Colour> names_;
};

}  // namespace framework
