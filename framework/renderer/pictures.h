// The pictures of the markup (bmp, icon, ilst): where they come from, their size, their pixel styles and
// their soft shadow.
#pragma once

#include <wx/image.h>

#include <optional>
#include <string_view>
#include <vector>

#include "colour.h"
#include "markup_scanner.h"
#include "renderer_resources.h"

namespace framework {

enum class PictureKind { bitmap, icon, image_list };

struct ImageList {
    std::vector<wxImage> pictures;
    wxSize picture_size{16, 16};
};

// The picture a tag asks for at the size it asks for; nothing when it cannot be loaded or its width or
// height comes out 0. `file` is read only inside the resources' install folder; `srcdll` and `iddll` load
// nothing.
std::optional<wxImage> load_picture(const Tag& tag, PictureKind kind, const RendererResources& resources,
                                    const ImageList& image_list);

// The picture with the pixels of the mask colour made transparent (when a mask is given) and the style's
// letters applied: g grey, d darker, l lighter.
wxImage styled_picture(const wxImage& picture, std::optional<Colour> mask, std::string_view letters);

// The background darkened under the picture's shape: the shape shrunk by the blur box, centred, smoothed
// with a box filter of that size, and used to mix the background towards the shadow colour.
wxImage shadow_on(const wxImage& background, const wxImage& picture, int blur, Colour shadow);

}  // namespace framework
