// Backgrounds of table cells: a solid colour, gradients of two or three colours, and shading patterns
// whose pixels take their colour from a palette running from the end colour through the middle colour to
// the first colour.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <cstdint>
#include <random>
#include <string_view>

#include "colour.h"

namespace framework {

enum Effect : int {
    kEffectTransparent = -1,
    kEffectSolid = 0,
    kEffectHGradient = 1,
    kEffectVGradient = 2,
    kEffectHCGradient = 3,
    kEffectVCGradient = 4,
    kEffect3HGradient = 5,
    kEffect3VGradient = 6,
    kEffectNoise = 7,
    kEffectDiagShade = 8,
    kEffectHShade = 9,
    kEffectVShade = 10,
    kEffectHBump = 11,
    kEffectVBump = 12,
    kEffectSoftBump = 13,
    kEffectHardBump = 14,
    kEffectMetal = 15,
};

// The effect a value names: a keyword ("hgradient"), else the value read as a length, so that a number
// selects that effect and other text gives 0; empty keeps the current effect.
int parse_effect(std::string_view value, int current);

// The patterns' random source: numbers from 0 to 32767, the same sequence for the same seed.
class EffectRandom {
  public:
    explicit EffectRandom(std::uint32_t seed = 1) : engine_(seed) {}
    int next() { return static_cast<int>(engine_() % 32768); }

  private:
    std::minstd_rand engine_;
};

// Paints the rectangle (clipped to the image) with the effect. Granularity is the strength of the
// patterns' noise and the margin they keep from the palette's ends; blend (0 to 100) moves the pattern
// palette towards the first colour. Effects other than -1 and 1 to 15 paint the first colour; -1 paints
// nothing.
void PaintEffect(wxImage& image, int effect, const wxRect& rect, Colour first, Colour middle, Colour end,
                 int granularity, int blend, EffectRandom& random);

}  // namespace framework
