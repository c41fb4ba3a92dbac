// Draws a small HTML-like markup with CSS-like styles: text runs with fonts, colours, decorations and
// alignment, rules, pictures, string resources, links, and tables with spans, borders and background
// effects. A measuring pass lays the text out and keeps its line records and table layouts; a drawing pass
// of the same text reads them back in the same order.
#pragma once

#include <wx/gdicmn.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "background_effects.h"
#include "canvas.h"
#include "colour_names.h"
#include "pictures.h"
#include "renderer_resources.h"
#include "style_sheet.h"
#include "table_markup.h"
#include "text_style.h"

namespace framework {

struct LineRecord {
    int width = 0;
    int height = 0;  // above and below the baseline together
    int lower = 0;   // below the baseline
    int percent = 0; // share of the available width taken by percentage rules
    int align = 0;   // that of the line's last item
};

struct TableCellRecord {
    int column_span = 0;  // -1: covered by another cell's span; 0: no cell
    int row_span = 0;
    int content_width = 0;
    int content_height = 0;
    int needed_width = 0;
    int needed_height = 0;
};

struct TableLayout {
    std::vector<int> column_widths;
    std::vector<int> row_heights;
    std::vector<TableCellRecord> cells;  // row by row
    wxSize size;
};

struct LinkArea {
    wxRect rect;
    LinkKind kind = LinkKind::none;
    std::string target;
    int number = 0;
};

class CHtmlTextRenderer {
  public:
    // The system colours by index, for the colour names that read them.
    using SystemColours = std::function<Colour(int)>;

    // Resources may be null (no pictures, no strings); they must outlive the renderer.
    explicit CHtmlTextRenderer(const RendererResources* resources, const SystemColours& system_colours);

    // Replaces the style sheet; none restores the default sheet.
    void SetStyleSheet(std::optional<std::string_view> text);
    const StyleSheet& style_sheet() const { return sheet_; }

    // Lays the text out for the canvas's width; returns its size and keeps what the drawing pass needs.
    wxSize Measure(Canvas& canvas, std::string_view text);
    // Draws the text into the rectangle (right and bottom exclusive); follows a Measure of the same text.
    wxSize Draw(Canvas& canvas, std::string_view text, const wxRect& rect);

    const std::vector<LineRecord>& lines() const { return lines_; }
    const std::vector<TableLayout>& tables() const { return tables_; }
    const std::vector<LinkArea>& links() const { return links_; }
    // The link drawn at the point, if any.
    const LinkArea* LinkAt(wxPoint point) const;

    // The link styled "a:hover" and whose pictures take their hot style; -1 (the default) for none.
    void SetHotLink(int number) { hot_link_ = number; }
    void SetImageList(ImageList list) { image_list_ = std::move(list); }

    static constexpr int kShadowOffset = 4;
    static constexpr int kShadowBlur = 7;
    static constexpr Colour kShadowColour{128, 128, 128};

  private:
    struct Flow;

    wxSize run(Canvas& canvas, std::string_view text, const wxRect& area, bool drawing);
    // Lays out or draws flow text from the area's top-left; returns its height and its widest line.
    wxSize flow(std::string_view text, const wxRect& area);
    void on_tag(const Tag& tag, Flow& state);
    void open_style(const Tag& tag, std::string_view stack_name);
    void close_style(std::string_view stack_name);
    void select_style();
    StyleContext context() const;
    void apply_attributes(TextStyle& style, const Tag& tag) const;

    void text_item(const std::string& text, Flow& state);
    void string_item(const std::string& text, Flow& state);
    void rule_item(const Tag& tag, Flow& state);
    void picture_item(const Tag& tag, PictureKind kind, Flow& state);
    void tab_item(int count, Flow& state);
    void new_line(int count, Flow& state);
    int item_top(const Flow& state, int item_height) const;
    void add_link_area(const wxRect& rect);

    wxSize table(const TableMarkup& markup, const wxRect& area);
    wxSize cell_content(const CellMarkup& cell, const wxRect& area);
    void draw_border(const wxRect& rect, const TextStyle& style, int width);
    void paint_background(const wxRect& rect, const TextStyle& style);
    std::optional<wxImage> background_picture(std::string_view value) const;

    const RendererResources* resources_;
    RendererResources no_resources_;
    ColourNames colours_;
    StyleSheet sheet_;
    ImageList image_list_;
    int hot_link_ = -1;

    // State of one pass.
    Canvas* canvas_ = nullptr;
    bool drawing_ = false;
    TextStyle current_;
    std::vector<TextStyle> stack_;
    std::size_t line_index_ = 0;
    std::size_t table_index_ = 0;
    int link_number_ = -1;
    bool in_link_ = false;
    EffectRandom random_;

    // Kept from the measuring pass (lines, tables) and the drawing pass (links).
    std::vector<LineRecord> lines_;
    std::vector<TableLayout> tables_;
    std::vector<LinkArea> links_;
};

}  // namespace framework
