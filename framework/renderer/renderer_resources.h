// Where the renderer's pictures and strings come from: the program's own resources by number, and files
// below the install folder. Pictures of other libraries (srcdll, iddll) are never loaded.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <filesystem>
#include <optional>
#include <string>

namespace framework {

class RendererResources {
  public:
    virtual ~RendererResources() = default;

    // The program's bitmap or icon of that number.
    virtual std::optional<wxImage> bitmap(int /*id*/) const { return std::nullopt; }
    virtual std::optional<wxImage> icon(int /*id*/) const { return std::nullopt; }
    // The program's string resource of that number (UTF-8).
    virtual std::optional<std::string> string(int /*id*/) const { return std::nullopt; }
    // Picture files are read only below this folder; empty: no files are read.
    virtual std::filesystem::path install_folder() const { return {}; }
    // The default size of icons and of image-list cells.
    virtual wxSize icon_size() const { return wxSize(32, 32); }
};

}  // namespace framework
