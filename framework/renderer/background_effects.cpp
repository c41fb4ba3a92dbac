/*
 * Paints a rectangle of an image with a solid colour, a gradient or a textured pattern.
 * parse_effect turns a style value into an effect number, and PaintEffect clips the rectangle to
 * the image and branches on that number. Gradients and solid fills write pixels directly. The
 * textures first fill a Pattern with one index from 0 to 255 per pixel, then colour it through a
 * palette of 256 entries made from the three colours. Randomness comes from the caller's
 * generator, so the order of the draws is part of the picture.
 */
#include "background_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "lengths.h"

namespace framework {
namespace {

// parse_effect returns a keyword's position as the effect number ("solid" is 0, "noise" is 7), so
// the order must agree with the kEffect constants.
constexpr std::string_view kEffectKeywords[] = {
    "solid", "hgradient", "vgradient", "hcgradient", "vcgradient", "3hgradient", "3vgradient", "noise",
    "diagshade", "hshade", "vshade", "hbump", "vbump", "softbump", "hardbump", "metal"};

constexpr int kGradientBands = 64;

// GetBottom and GetRight name the last row and column inside the rectangle, hence the <= in both
// loops.
void fill(wxImage& image, const wxRect& rect, Colour colour) {
    for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
        for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x) image.SetRGB(x, y, colour.red, colour.green, colour.blue);
}

// The step runs from 0 to 63, so the end colour is approached but not reached: from 0 to 255 the
// last band has 63 * 255 / 64 = 251.
std::uint8_t mix(std::uint8_t start, std::uint8_t end, int step) {
    return static_cast<std::uint8_t>(((kGradientBands - step) * start + step * end) / kGradientBands);
}

// 64 bands of equal share across the rectangle, horizontally (left to right) or vertically (top down);
// bands that come out empty on a short span are left out, the others keep their colours.
void gradient(wxImage& image, const wxRect& rect, Colour start, Colour end, bool horizontal) {
    int span = horizontal ? rect.width : rect.height;
    for (int band = 0; band < kGradientBands; ++band) {
        // Each band starts where the one before ended, so rounding leaves no gaps. With a span of
        // 10, bands 0 to 5 are empty and band 6 covers the first pixel, from 60 / 64 = 0 to 70 /
        // 64 = 1.
        int from = band * span / kGradientBands;
        int to = (band + 1) * span / kGradientBands;
        if (to <= from) continue;
        Colour colour{mix(start.red, end.red, band), mix(start.green, end.green, band), mix(start.blue, end.blue, band)};
        wxRect part = horizontal ? wxRect(rect.x + from, rect.y, to - from, rect.height)
                                 : wxRect(rect.x, rect.y + from, rect.width, to - from);
        fill(image, part, colour);
    }
}

void two_halves(wxImage& image, const wxRect& rect, Colour a, Colour b, Colour c, bool horizontal) {
    // An odd pixel goes to the second half: a width of 7 splits into 3 and 4. For a width of 1 the
    // first half is empty and gradient paints nothing there.
    int half = horizontal ? rect.width / 2 : rect.height / 2;
    wxRect first = rect, second = rect;
    if (horizontal) {
        first.width = half;
        second.x += half;
        second.width -= half;
    } else {
        first.height = half;
        second.y += half;
        second.height -= half;
    }
    gradient(image, first, a, b, horizontal);
    gradient(image, second, b, c, horizontal);
}

// The sum is done in int, so falling values work too: from 200 to 100, step 1 of 4 gives 175.
// steps must not be 0.
std::uint8_t lerp(std::uint8_t from, std::uint8_t to, int step, int steps) {
    return static_cast<std::uint8_t>(from + (to - from) * step / steps);
}

// Entry 0 is the end colour, 128 the middle colour, 255 the first colour.
std::array<Colour, 256> pattern_palette(Colour first, Colour middle, Colour end, int blend) {
    std::array<Colour, 256> palette;
    for (int i = 0; i <= 128; ++i)
        palette[i] = {lerp(end.red, middle.red, i, 128), lerp(end.green, middle.green, i, 128),
                      lerp(end.blue, middle.blue, i, 128)};
    // Entry 128 is written by both loops with the same middle colour. Only 127 steps remain above
    // it, so entry 255 is exactly the first colour.
    for (int i = 128; i < 256; ++i)
        palette[i] = {lerp(middle.red, first.red, i - 128, 127), lerp(middle.green, first.green, i - 128, 127),
                      lerp(middle.blue, first.blue, i - 128, 127)};
    // The blend is a percentage that draws every entry towards the first colour: at 50, a red of 0
    // with a first red of 200 becomes 100. At 100 the pattern vanishes into one colour.
    blend = std::clamp(blend, 0, 100);
    if (blend > 0)
        for (Colour& entry : palette)
            entry = {lerp(entry.red, first.red, blend, 100), lerp(entry.green, first.green, blend, 100),
                     lerp(entry.blue, first.blue, blend, 100)};
    return palette;
}

double bump(double fraction) {
    double base = 255.0 * fraction - 127.0;
    return base * base * base / 16384.0;
}

// Holds the indices row by row for an area of its own size, with (0, 0) at the top left. make has
// to run before copy_to. The generator is kept by reference and must outlive the object.
class Pattern {
  public:
    Pattern(const wxRect& rect, int granularity, EffectRandom& random)
        : width_(rect.width), height_(rect.height), n_(std::max(granularity, 0)), random_(random),
          index_(static_cast<std::size_t>(width_) * height_, 0) {}

    // A random whole number from about -N to +N.
    int noise() {
        // Without granularity no number is drawn, so the generator does not advance. With n_ 10
        // the divisor is 1638.35, and a draw of 16384 gives 10 - 10 = 0.
        if (n_ == 0) return 0;
        return static_cast<int>(random_.next() / (32767.0 / (2 * n_))) - n_;
    }
    // Fraction of the height from the bottom row, of the width from the right column.
    double up(int y) const { return height_ > 1 ? static_cast<double>(height_ - 1 - y) / (height_ - 1) : 0.0; }
    // A span of one pixel would divide 0 by 0, so it counts as fraction 0.
    double left(int x) const { return width_ > 1 ? static_cast<double>(width_ - 1 - x) / (width_ - 1) : 0.0; }

    // The value is cut to a whole number and then limited to 0 to 255, so callers may add noise
    // that goes past either end.
    void set(int x, int y, double value) {
        index_[static_cast<std::size_t>(y) * width_ + x] =
            static_cast<std::uint8_t>(std::clamp(static_cast<int>(value), 0, 255));
    }
    int get(int x, int y) const { return index_[static_cast<std::size_t>(y) * width_ + x]; }

    void make(int effect);
    void copy_to(wxImage& image, const wxRect& rect, const std::array<Colour, 256>& palette) const {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const Colour& colour = palette[get(x, y)];
                image.SetRGB(rect.x + x, rect.y + y, colour.red, colour.green, colour.blue);
            }
    }

  private:
    void hard_bump();
    void metal();

    int width_;
    int height_;
    int n_;
    EffectRandom& random_;
    std::vector<std::uint8_t> index_;
};

void Pattern::make(int effect) {
    if (effect == kEffectHardBump) return hard_bump();
    if (effect == kEffectMetal) return metal();
    // The shades leave room for the noise at both ends: with n_ 10 the range is 235, the values
    // run from 10 to 245, and noise of up to 10 either way still fits. bump_scale flattens the
    // bumps for the same reason.
    double range = 255 - 2 * n_;
    double bump_scale = (128.0 - n_) / 128.0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            double u = up(y), l = left(x), value = 128;
            switch (effect) {
                case kEffectNoise: value = 128; break;
                case kEffectDiagShade: value = n_ + range / 2 * u + range / 2 * l; break;
                case kEffectHShade: value = n_ + range * u; break;
                case kEffectVShade: value = n_ + range * l; break;
                case kEffectHBump: value = 128 + bump(u) * bump_scale; break;
                case kEffectVBump: value = 128 + bump(l) * bump_scale; break;
                case kEffectSoftBump:
                    value = std::clamp(128 + (bump(u) + bump(l)) * bump_scale, static_cast<double>(n_),
                                       static_cast<double>(255 - n_));
                    break;
            }
            set(x, y, value + noise());
        }
}

// A vertical bump with raised side edges that are widest at the middle row and vanish at the top and
// bottom.
void Pattern::hard_bump() {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) set(x, y, 128 + bump(up(y)) * (64 - n_) * 2 / 128 + noise());
    // The edge is a sixth of the width, at most 16 pixels. Below 6 pixels it is 0, and the return
    // avoids the division by edge further down.
    int edge = std::min(width_ / 6, 16);
    if (edge == 0) return;
    double half = std::max(height_ / 2, 1);
    for (int y = 0; y < height_; ++y) {
        double distance = std::abs(y - height_ / 2) / half;
        // The width falls with the square of the distance from the middle: with an edge of 16 and
        // a height of 100, row 50 gets 16 pixels, row 25 gets 12 and row 0 none.
        int wide = static_cast<int>(edge - edge * distance * distance);
        // The left side starts near 255, the first colour, and the right side near 0, the end
        // colour. Both move towards the middle index going inwards, as if light fell from the
        // left.
        for (int i = 0; i < wide && i < width_; ++i) {
            set(i, y, 255 - n_ - 128.0 * i / edge + noise());
            set(width_ - 1 - i, y, n_ + 128.0 * i / edge + noise());
        }
    }
}

// Random diagonal strokes of dark indices under a diagonal shade.
void Pattern::metal() {
    // At least 1, because it is the divisor of a remainder below.
    int longest = std::max(std::min(width_, height_) / 2, 1);
    for (int stroke = 0; stroke < 200; ++stroke) {
        // These remainders need a width and height above 0, which PaintEffect ensures by returning
        // early for an empty area.
        int x0 = random_.next() % width_;
        int y0 = random_.next() % height_;
        int length = random_.next() % longest;
        int index = random_.next() % 41;
        // The stroke runs down to the right until its length or the border ends it. The second
        // pixel of each step mirrors it across the vertical axis, so strokes lean both ways.
        for (int k = 0; k < length && x0 + k < width_ && y0 + k < height_; ++k) {
            set(x0 + k, y0 + k, index);
            set(width_ - 1 - (x0 + k), y0 + k, index);
        }
    }
    // Stroke indices reach 40, so 215 is what is left up to 255. The shade gives up another 2 * n_
    // for the noise, which here is added only upwards, from 0 to 2 * n_.
    double range = 215 - 2 * n_;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            int extra = n_ == 0 ? 0 : random_.next() % (2 * n_ + 1);
            set(x, y, get(x, y) + range / 2 * up(y) + range / 2 * left(x) + extra);
        }
}

}  // namespace

// An empty value keeps the current effect. Keywords must match exactly; whatever is not a keyword
// goes to parse_length, so an effect can also be given as a number.
int parse_effect(std::string_view value, int current) {
    if (value.empty()) return current;
    if (value == "transparent") return kEffectTransparent;
    for (int effect = 0; effect < static_cast<int>(std::size(kEffectKeywords)); ++effect)
        if (value == kEffectKeywords[effect]) return effect;
    return parse_length(value, current, LengthUnits{});
}

void PaintEffect(wxImage& image, int effect, const wxRect& rect, Colour first, Colour middle, Colour end,
                 int granularity, int blend, EffectRandom& random) {
    // Effects are scaled to the clipped area and not to the rectangle asked for: one that hangs
    // half outside the image shows its whole gradient in the visible half.
    wxRect area = rect.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    if (effect == kEffectTransparent || area.IsEmpty()) return;
    switch (effect) {
        case kEffectHGradient: return gradient(image, area, first, end, true);
        case kEffectVGradient: return gradient(image, area, first, end, false);
        // The centred gradients run from the first colour to the end colour and back, and do not
        // use the middle one.
        case kEffectHCGradient: return two_halves(image, area, first, end, first, true);
        case kEffectVCGradient: return two_halves(image, area, first, end, first, false);
        case kEffect3HGradient: return two_halves(image, area, first, middle, end, true);
        case kEffect3VGradient: return two_halves(image, area, first, middle, end, false);
    }
    // The gradients have returned by now, so this takes solid and every number outside the
    // textures, all painted in the first colour.
    if (effect < kEffectNoise || effect > kEffectMetal) return fill(image, area, first);
    Pattern pattern(area, granularity, random);
    pattern.make(effect);
    pattern.copy_to(image, area, pattern_palette(first, middle, end, blend));
}

}  // namespace framework
