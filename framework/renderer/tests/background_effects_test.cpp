// The background effects: gradient bands, keywords, and patterns that stay within their colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "background_effects.h"

namespace framework {
namespace {

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};

// The fill of 1, 2, 3 marks untouched pixels, so a test can tell them from painted ones.
wxImage blank(int width, int height) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 1, 2, 3);
    return image;
}

Colour at(const wxImage& image, int x, int y) { return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}; }

// With 64 pixels for 64 bands each band is one pixel wide, so the column number is the band
// number.
TEST(BackgroundEffects, HorizontalGradientHas64BandsOfEqualShare) {
    wxImage image = blank(64, 3);
    EffectRandom random;
    PaintEffect(image, kEffectHGradient, wxRect(0, 0, 64, 3), kBlack, kBlack, kWhite, 5, 0, random);
    for (int band = 0; band < 64; ++band) {
        // Integer division rounds down: band 1 gives 255 / 64 = 3 and band 63 gives 16065 / 64 =
        // 251. The last band therefore stops short of the end colour's 255.
        auto grey = static_cast<std::uint8_t>(band * 255 / 64);
        EXPECT_EQ(at(image, band, 0), (Colour{grey, grey, grey})) << band;
        EXPECT_EQ(at(image, band, 2), at(image, band, 0));
    }
    EXPECT_EQ(at(image, 63, 1).red, 251);
}

// Twenty pixels cannot show 64 bands, so some bands get no pixel. Those that remain must still be
// exact band colours, strictly rising, with the last band (251) on the last pixel.
TEST(BackgroundEffects, NarrowGradientSkipsEmptyBandsAndKeepsTheOrder) {
    wxImage image = blank(20, 1);
    EffectRandom random;
    PaintEffect(image, kEffectHGradient, wxRect(0, 0, 20, 1), kBlack, kBlack, kWhite, 5, 0, random);
    std::set<int> band_greys;
    for (int band = 0; band < 64; ++band) band_greys.insert(band * 255 / 64);
    for (int x = 0; x < 20; ++x) {
        EXPECT_TRUE(band_greys.count(at(image, x, 0).red)) << x;
        if (x > 0) {
            EXPECT_GT(at(image, x, 0).red, at(image, x - 1, 0).red) << x;
        }
    }
    EXPECT_EQ(at(image, 19, 0).red, 251);
}

// Each half of the 128 pixels holds 64 bands of one pixel, and the second half starts at pixel 64
// with the pure middle colour.
TEST(BackgroundEffects, TwoHalfGradientsMeetInTheMiddle) {
    wxImage image = blank(1, 128);
    EffectRandom random;
    const Colour middle{0, 0, 255};
    PaintEffect(image, kEffect3VGradient, wxRect(0, 0, 1, 128), kWhite, middle, kBlack, 5, 0, random);
    EXPECT_EQ(at(image, 0, 0), kWhite);
    EXPECT_EQ(at(image, 0, 64), middle);
    // Band 63 of blue to black keeps 1/64 of the blue: 255 / 64 rounds down to 3.
    EXPECT_EQ(at(image, 0, 127), (Colour{0, 0, 3}));

    // Paints over the same image. Here the first colour is at both edges and the end colour in the
    // centre; the way back to black again stops at 3.
    PaintEffect(image, kEffectVCGradient, wxRect(0, 0, 1, 128), kBlack, kBlack, kWhite, 5, 0, random);
    EXPECT_EQ(at(image, 0, 0), kBlack);
    EXPECT_EQ(at(image, 0, 64), kWhite);
    EXPECT_EQ(at(image, 0, 127).red, 3);
}

// The second argument is the fallback for an empty value only: "" gives 4, while the unknown word
// "sparkle" gives 0, the solid effect. Digits are taken as the effect number.
TEST(BackgroundEffects, KeywordsNumbersAndUnknownValues) {
    struct Case {
        const char* value;
        int expected;
    };
    const Case cases[] = {{"transparent", -1}, {"solid", 0},  {"hgradient", 1}, {"metal", 15},
                          {"3vgradient", 6},   {"9", 9},      {"sparkle", 0},   {"", 4}};
    for (const Case& c : cases) EXPECT_EQ(parse_effect(c.value, 4), c.expected) << c.value;
}

// Effect numbers without a pattern fill the rectangle with the first colour. The rectangle covers
// pixels 2 to 5 both ways, so (5, 5) is its last pixel and (1, 1) lies just outside.
TEST(BackgroundEffects, OtherNumbersPaintTheFirstColourAndTransparentNothing) {
    const Colour first{10, 20, 30};
    for (int effect : {0, 16, 99}) {
        wxImage image = blank(8, 8);
        EffectRandom random;
        PaintEffect(image, effect, wxRect(2, 2, 4, 4), first, kBlack, kWhite, 5, 0, random);
        EXPECT_EQ(at(image, 2, 2), first) << effect;
        EXPECT_EQ(at(image, 5, 5), first) << effect;
        EXPECT_EQ(at(image, 1, 1), (Colour{1, 2, 3})) << effect;
    }
    wxImage image = blank(4, 4);
    EffectRandom random;
    PaintEffect(image, kEffectTransparent, wxRect(0, 0, 4, 4), first, kBlack, kWhite, 5, 0, random);
    EXPECT_EQ(at(image, 0, 0), (Colour{1, 2, 3}));
}

// Equal seeds must give equal images, so both generators start from 7. The loop needs the effect
// constants from noise to metal to be consecutive numbers.
TEST(BackgroundEffects, PatternsStayWithinTheirColoursAndRepeatForASeed) {
    const Colour first{200, 40, 90}, middle{120, 160, 60}, end{30, 220, 10};
    // The argument is a pointer to a Colour member, so one lambda serves the three channels. For
    // red the limits are 30 and 200, for green 40 and 220, for blue 10 and 90.
    auto low = [&](auto channel) { return std::min({first.*channel, middle.*channel, end.*channel}); };
    auto high = [&](auto channel) { return std::max({first.*channel, middle.*channel, end.*channel}); };
    for (int effect = kEffectNoise; effect <= kEffectMetal; ++effect)
        for (int granularity : {0, 5, 20}) {
            wxImage image = blank(45, 35), again = blank(45, 35);
            EffectRandom random(7), same(7);
            PaintEffect(image, effect, wxRect(0, 0, 45, 35), first, middle, end, granularity, 0, random);
            PaintEffect(again, effect, wxRect(0, 0, 45, 35), first, middle, end, granularity, 0, same);
            std::set<std::uint32_t> colours;
            for (int y = 0; y < 35; ++y)
                for (int x = 0; x < 45; ++x) {
                    Colour c = at(image, x, y);
                    colours.insert(c.reference());
                    ASSERT_TRUE(c.red >= low(&Colour::red) && c.red <= high(&Colour::red) &&
                                c.green >= low(&Colour::green) && c.green <= high(&Colour::green) &&
                                c.blue >= low(&Colour::blue) && c.blue <= high(&Colour::blue))
                        << "effect " << effect << " granularity " << granularity << " at " << x << "," << y;
                    ASSERT_EQ(c, at(again, x, y)) << "effect " << effect;
                }
            // More than one colour proves that a pattern was drawn; noise of granularity 0 is
            // exempt from this.
            if (effect != kEffectNoise || granularity > 0) {
                EXPECT_GT(colours.size(), 1u) << "effect " << effect;
            }
        }
}

// The end colour belongs to the bottom and the first colour to the top. The checks allow a
// distance of 5 from pure white and black rather than asking for exact values.
TEST(BackgroundEffects, ShadesRunFromEndColourAtTheBottomToFirstAtTheTop) {
    wxImage image = blank(10, 100);
    EffectRandom random;
    PaintEffect(image, kEffectHShade, wxRect(0, 0, 10, 100), kWhite, Colour{128, 128, 128}, kBlack, 0, 0, random);
    EXPECT_GE(at(image, 5, 0).red, 250);
    EXPECT_LE(at(image, 5, 99).red, 5);
}

}  // namespace
}  // namespace framework
