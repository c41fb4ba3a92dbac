/*
 * Finds the picture a tag asks for, brings it to the requested size, and offers per-pixel effects
 * on finished pictures. load_picture takes either an entry of the supplied image list or a picture
 * from source_picture, cutting one cell out of the latter when the tag is an image list. Every
 * failure on the way returns nothing, so callers have one case to handle. styled_picture and
 * shadow_on work on copies and leave their inputs unchanged.
 */
#include "pictures.h"

#include <wx/log.h>

#include <algorithm>
#include <string>

#include "lengths.h"
#include "paths.h"

namespace framework {
namespace {

std::optional<wxImage> source_picture(const Tag& tag, PictureKind kind, const RendererResources& resources) {
    // A resource number takes precedence over a file, even when that resource turns out not to
    // exist.
    if (auto id = tag.attribute("idres")) {
        int number = static_cast<int>(leading_number(*id));
        return kind == PictureKind::icon ? resources.icon(number) : resources.bitmap(number);
    }
    if (auto file = tag.attribute("file")) {
        std::filesystem::path folder = resources.install_folder();
        if (folder.empty()) return std::nullopt;
        // The name comes from the markup, so only a path confined to the install folder goes on to
        // be loaded.
        platform::ConfinedPath confined = platform::find_data_file(folder, *file);
        if (!confined.ok()) return std::nullopt;
        wxImage image;
        // Silences wxWidgets' log messages while in scope, so an unreadable file does not raise an
        // error message for the user.
        wxLogNull quiet;
        if (!image.LoadFile(wxString::FromUTF8(confined.path.string()))) return std::nullopt;
        return image;
    }
    return std::nullopt;
}

// Naming "iddll" or "handle" counts as a source although source_picture loads nothing for them:
// such an image-list tag gives no picture instead of falling back to the supplied list.
bool has_source(const Tag& tag) {
    return tag.attribute("idres") || tag.attribute("file") || tag.attribute("iddll") || tag.attribute("handle");
}

}  // namespace

std::optional<wxImage> load_picture(const Tag& tag, PictureKind kind, const RendererResources& resources,
                                    const ImageList& image_list) {
    std::optional<wxImage> picture;
    wxSize own;
    if (kind == PictureKind::image_list && !has_source(tag)) {
        // A negative index becomes a huge unsigned value here, so the single range check below
        // rejects it as well.
        std::size_t index = static_cast<std::size_t>(leading_number(tag.attribute("index").value_or("0")));
        if (index >= image_list.pictures.size()) return std::nullopt;
        picture = image_list.pictures[index];
        own = image_list.picture_size;
    } else {
        picture = source_picture(tag, kind, resources);
        if (!picture || !picture->IsOk()) return std::nullopt;
        own = picture->GetSize();
        // An icon defaults to the resources' icon size, whatever size its image really has.
        if (kind == PictureKind::icon) own = resources.icon_size();
        if (kind == PictureKind::image_list) {
            // No font is known here, so "em" and "ex" lengths come out 0 and the picture is
            // refused.
            LengthUnits none;
            int cx = parse_length(tag.attribute("cx").value_or(""), resources.icon_size().x, none);
            int cy = parse_length(tag.attribute("cy").value_or(""), resources.icon_size().y, none);
            if (cx <= 0 || cy <= 0) return std::nullopt;
            int columns = picture->GetWidth() / cx;
            int rows = picture->GetHeight() / cy;
            long index = leading_number(tag.attribute("index").value_or("0"));
            // Cells are numbered row by row. A 64 by 32 picture with 16 by 16 cells has 4 columns
            // and 2 rows, so index 5 is cut at x 16, y 16. Zero columns must be refused before the
            // division by columns.
            if (columns == 0 || index < 0 || index >= static_cast<long>(columns) * rows) return std::nullopt;
            picture = picture->GetSubImage(wxRect(static_cast<int>(index % columns) * cx,
                                                  static_cast<int>(index / columns) * cy, cx, cy));
            own = wxSize(cx, cy);
        }
    }
    LengthUnits none;
    int width = parse_length(tag.attribute("width").value_or(""), own.x, none);
    int height = parse_length(tag.attribute("height").value_or(""), own.y, none);
    if (width <= 0 || height <= 0) return std::nullopt;
    if (picture->GetSize() != wxSize(width, height)) picture->Rescale(width, height, wxIMAGE_QUALITY_BILINEAR);
    return picture;
}

wxImage styled_picture(const wxImage& picture, std::optional<Colour> mask, std::string_view letters) {
    // Assigning a wxImage shares its pixels, so a real copy is needed before writing to them.
    wxImage styled = picture.Copy();
    if (!styled.HasAlpha()) styled.InitAlpha();
    const bool grey = letters.find('g') != std::string_view::npos;
    const bool darker = letters.find('d') != std::string_view::npos;
    const bool lighter = letters.find('l') != std::string_view::npos;
    for (int y = 0; y < styled.GetHeight(); ++y)
        for (int x = 0; x < styled.GetWidth(); ++x) {
            double r = styled.GetRed(x, y), g = styled.GetGreen(x, y), b = styled.GetBlue(x, y);
            // The mask is compared with the original colour, before any letter changes it, and
            // must match exactly.
            if (mask && r == mask->red && g == mask->green && b == mask->blue) {
                styled.SetAlpha(x, y, 0);
                continue;
            }
            if (grey) r = g = b = 0.299 * r + 0.587 * g + 0.114 * b;
            if (darker) r *= 0.75, g *= 0.75, b *= 0.75;
            // Capped at 255 because the result is stored in a byte. With both "d" and "l", 200
            // becomes 150 and then 187.5, stored as 187.
            if (lighter) r = std::min(r * 1.25, 255.0), g = std::min(g * 1.25, 255.0), b = std::min(b * 1.25, 255.0);
            styled.SetRGB(x, y, static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                          static_cast<unsigned char>(b));
        }
    return styled;
}

wxImage shadow_on(const wxImage& background, const wxImage& picture, int blur, Colour shadow) {
    const int width = picture.GetWidth(), height = picture.GetHeight();
    // The shape shrunk by the blur box and centred, so that the smoothed shadow keeps the picture's size.
    std::vector<double> shape(static_cast<std::size_t>(width) * height, 0.0);
    // At least one pixel remains when the blur is larger than the picture. A width of 32 with blur
    // 7 leaves 25, placed 3 from the left.
    int inner_w = std::max(width - blur, 1), inner_h = std::max(height - blur, 1);
    int left = (width - inner_w) / 2, top = (height - inner_h) / 2;
    for (int y = 0; y < inner_h; ++y)
        for (int x = 0; x < inner_w; ++x) {
            // Maps each shrunken pixel back to a source pixel; any alpha above 0 counts as solid.
            int sx = x * width / inner_w, sy = y * height / inner_h;
            bool solid = !picture.HasAlpha() || picture.GetAlpha(sx, sy) > 0;
            shape[static_cast<std::size_t>(top + y) * width + left + x] = solid ? 1.0 : 0.0;
        }
    wxImage result = background.Copy();
    int reach = blur / 2;
    for (int y = 0; y < height && y < result.GetHeight(); ++y)
        for (int x = 0; x < width && x < result.GetWidth(); ++x) {
            double sum = 0;
            int count = 0;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    // Samples outside the picture are counted but add nothing, so the shadow fades
                    // towards the edges.
                    ++count;
                    if (sx >= 0 && sy >= 0 && sx < width && sy < height)
                        sum += shape[static_cast<std::size_t>(sy) * width + sx];
                }
            double darkness = sum / count;
            auto mix = [darkness](unsigned char under, std::uint8_t tint) {
                // Full darkness multiplies the background by the tint: 200 under a tint of 128
                // becomes 100, and at darkness 0.5 it becomes 150.
                return static_cast<unsigned char>(under * (1.0 - darkness) + under * tint / 255.0 * darkness);
            };
            result.SetRGB(x, y, mix(result.GetRed(x, y), shadow.red), mix(result.GetGreen(x, y), shadow.green),
                          mix(result.GetBlue(x, y), shadow.blue));
        }
    return result;
}

}  // namespace framework
