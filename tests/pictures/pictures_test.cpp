// The installed pictures of the programs: each file loads with wx at its size, the splash pictures keep
// the texts the splash draws on them readable, the about picture its version, and the icon is shaped by
// its alpha.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "about_scroll.h"
#include "colour_contrast.h"
#include "module_settings.h"

namespace {

const std::filesystem::path kInstallFolder = INSTALL_FOLDER;

struct Picture {
    const char* path;
    wxSize size;
};

const wxSize kSplash = framework::AboutLayout::kPicture;
const Picture kSplashPictures[] = {
    {"kernel/data/res/136.bmp", kSplash},              // the calculator's
    {"kernel/data/res/137.bmp", kSplash},              // the solution environment's
    {"kernel/data/res/163.bmp", kSplash},              // the lesson programs', also their about picture
    {"kernel/data/common/splash_main .bmp", kSplash},  // the graph program's
};
const Picture kIcon{"kernel/data/res/202.png", {32, 32}};

wxImage load(const Picture& picture) {
    // Without a wx application no handler is there: the BMP one comes with wx's start-up.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP)) wxImage::AddHandler(new wxBMPHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    std::filesystem::path path = kInstallFolder / picture.path;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    wxImage image;
    EXPECT_TRUE(image.LoadFile(wxString::FromUTF8(path.string()))) << path;
    return image;
}

// The worst contrast of a text colour against any pixel of the area.
double worst_contrast(const wxImage& image, const wxRect& area, const wxColour& text) {
    double worst = 21;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y) {
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x) {
            wxColour pixel(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
            worst = std::min(worst, framework::testing::contrast_ratio(text, pixel));
        }
    }
    return worst;
}

TEST(Pictures, EachLoadsAtItsSize) {
    for (const Picture& picture : kSplashPictures) {
        wxImage image = load(picture);
        ASSERT_TRUE(image.IsOk()) << picture.path;
        EXPECT_EQ(image.GetSize(), picture.size) << picture.path;
    }
    wxImage icon = load(kIcon);
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetSize(), kIcon.size);
}

// The programs draw the splash title in white over (250, 20)-(400, 150) and the status text in black over
// (0, 200)-(450, 340); the about box draws its version in the frame colour over its version rectangle.
TEST(Pictures, TextsDrawnOnThemStayReadable) {
    const wxRect title(wxPoint(250, 20), wxPoint(400, 150));
    const wxRect status(wxPoint(0, 200), wxPoint(449, 340));
    for (const Picture& picture : kSplashPictures) {
        wxImage image = load(picture);
        ASSERT_TRUE(image.IsOk()) << picture.path;
        EXPECT_GE(worst_contrast(image, title, *wxWHITE), 4.5) << picture.path;
        EXPECT_GE(worst_contrast(image, status, *wxBLACK), 4.5) << picture.path;
    }
    wxImage about = load(kSplashPictures[2]);
    ASSERT_TRUE(about.IsOk());
    EXPECT_GE(
        worst_contrast(about, framework::AboutLayout::kVersionRect, framework::CModuleSettings::GetColor(1)),
        3.0);
}

TEST(Pictures, IconIsRoundedByItsAlpha) {
    wxImage icon = load(kIcon);
    ASSERT_TRUE(icon.IsOk());
    ASSERT_TRUE(icon.HasAlpha());
    const wxSize size = kIcon.size;
    for (wxPoint corner :
         {wxPoint(0, 0), wxPoint(size.x - 1, 0), wxPoint(0, size.y - 1), wxPoint(size.x - 1, size.y - 1)})
        EXPECT_EQ(icon.GetAlpha(corner.x, corner.y), 0) << corner.x << "," << corner.y;
    EXPECT_EQ(icon.GetAlpha(size.x / 2, size.y / 2), 255);
}

}  // namespace
