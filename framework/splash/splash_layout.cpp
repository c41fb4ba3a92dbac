/*
 * Works out a splash screen's geometry as plain values, without drawing anything. Separate
 * functions give the window's corner, the optional transparent colour, the rectangles left once
 * that colour is cut out, and the position of each text line. They share no state; text sizes come
 * from the caller's `measure`.
 */
#include "splash_layout.h"

#include <wx/tokenzr.h>

namespace framework {

wxPoint splash_position(int style, wxSize bitmap, const wxRect& work_area, const wxRect& parent) {
    // The screen wins when both centring bits are set. A 400x300 bitmap on a 1920x1080 area at (0,
    // 0) lands at (760, 390).
    const wxRect* around = (style & kSplashCentreOnScreen) ? &work_area : (style & kSplashCentreOnParent) ? &parent : nullptr;
    if (around == nullptr) return wxPoint(0, 0);
    return wxPoint(around->x + (around->width - bitmap.x) / 2, around->y + (around->height - bitmap.y) / 2);
}

std::optional<wxColour> transparent_colour(int red, int green, int blue) {
    // Tested before the casts below, which would turn -1 into 255.
    if (red == -1 || green == -1 || blue == -1) return std::nullopt;
    return wxColour(static_cast<unsigned char>(red), static_cast<unsigned char>(green), static_cast<unsigned char>(blue));
}

std::vector<wxRect> opaque_runs(const wxImage& picture, const wxColour& transparent) {
    std::vector<wxRect> runs;
    const int width = picture.GetWidth();
    for (int y = picture.GetHeight() - 1; y >= 0; --y) {
        int start = -1;
        // One step past the last pixel counts as not opaque, which closes a run that touches the
        // right edge. With width 5 and opaque pixels 1, 2 and 4, the runs start at 1 and 4, with
        // widths 2 and 1.
        for (int x = 0; x <= width; ++x) {
            bool opaque = x < width && !(picture.GetRed(x, y) == transparent.Red() &&
                                         picture.GetGreen(x, y) == transparent.Green() &&
                                         picture.GetBlue(x, y) == transparent.Blue());
            if (opaque && start < 0) start = x;
            if (!opaque && start >= 0) {
                runs.emplace_back(start, y, x - start, 1);
                start = -1;
            }
        }
    }
    return runs;
}

std::vector<PlacedLine> place_text(const wxString& text, const wxRect& rect, int format,
                                   const std::function<wxSize(const wxString&)>& measure) {
    std::vector<wxString> lines;
    if (format & kTextSingleLine) {
        lines.push_back(text);
    } else {
        // Empty paragraphs are kept, so blank lines take up height.
        wxStringTokenizer paragraphs(text, "\n", wxTOKEN_RET_EMPTY_ALL);
        while (paragraphs.HasMoreTokens()) {
            wxString paragraph = paragraphs.GetNextToken();
            if (!(format & kTextWordBreak)) {
                lines.push_back(paragraph);
                continue;
            }
            wxString line;
            wxStringTokenizer words(paragraph, " ");
            while (words.HasMoreTokens()) {
                wxString word = words.GetNextToken();
                wxString longer = line.empty() ? word : line + " " + word;
                // A word wider than the rectangle still gets a line of its own, since an empty
                // line is never broken off.
                if (!line.empty() && measure(longer).x > rect.width) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = longer;
                }
            }
            lines.push_back(line);
        }
    }
    int line_height = measure("Xg").y;
    int total = line_height * static_cast<int>(lines.size());
    int top = rect.y;
    // Vertical placement applies to single lines only, as text drawing does.
    if (format & kTextSingleLine) {
        if (format & kTextMiddle) top = rect.y + (rect.height - total) / 2;
        else if (format & kTextBottom) top = rect.y + rect.height - total;
    }
    std::vector<PlacedLine> placed;
    for (const wxString& line : lines) {
        int width = measure(line).x;
        int x = (format & kTextCentre) ? rect.x + (rect.width - width) / 2
                : (format & kTextRight) ? rect.x + rect.width - width
                                        : rect.x;
        placed.push_back({line, wxPoint(x, top)});
        top += line_height;
    }
    return placed;
}

}  // namespace framework
