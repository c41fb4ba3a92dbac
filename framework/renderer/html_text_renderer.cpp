/*
 * Lays out and paints marked-up text with tables on a Canvas, in two passes over the same markup.
 * Measure goes first and stores a record for each line and table; Draw walks the markup again and
 * takes those records back by index, so both passes must meet lines and tables in the same order.
 * The text is split at its tables: table parts go to table, which sends its cells back through
 * flow, and other parts go to flow directly. Tags change one current style, whose saved copies on
 * a stack come back at closing tags, and drawn items leave the link areas that LinkAt searches.
 */
#include "html_text_renderer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "lengths.h"

namespace framework {
namespace {

// Pixels between tab stops, counted from the left edge of the flow's area and not of the surface.
constexpr int kTabStep = 32;

// Tags with the same stack name can close each other: "em" opens "italic", so a closing "i" ends
// it.
struct StackName {
    std::string_view tag;
    std::string_view name;
};

// Tags that open a style of their own, with the name their style bears on the stack.
constexpr StackName kStackNames[] = {
    {"b", "bold"},          {"i", "italic"},       {"em", "italic"},       {"u", "underline"},
    {"s", "strikeout"},     {"strike", "strikeout"}, {"font", "font"},     {"left", "left"},
    {"center", "center"},   {"right", "right"},    {"top", "top"},         {"middle", "vcenter"},
    {"vcenter", "vcenter"}, {"bottom", "bottom"},  {"baseline", "baseline"}, {"body", "body"},
    {"h1", "h1"},           {"h2", "h2"},          {"h3", "h3"},           {"h4", "h4"},
    {"h5", "h5"},           {"h6", "h6"},          {"code", "code"},       {"pre", "pre"},
    {"big", "big"},         {"small", "small"},    {"sub", "sub"},         {"sup", "sup"},
    {"p", "p"},             {"span", "span"},      {"a", "link"},
};

// An empty result marks a tag that opens no style; on_tag ignores such tags, opening or closing.
std::string_view stack_name_of(std::string_view tag) {
    for (const StackName& entry : kStackNames)
        if (entry.tag == tag) return entry.name;
    return {};
}

// Tags whose whole effect comes from the style sheet's declarations for their name; open_style has
// no code of its own for them.
bool sheet_tag(std::string_view tag) {
    static constexpr std::string_view kTags[] = {"body", "h1",  "h2",  "h3",    "h4",  "h5",  "h6",
                                                 "code", "pre", "big", "small", "sub", "sup", "p"};
    return std::find(std::begin(kTags), std::end(kTags), tag) != std::end(kTags);
}

// A tag without a value counts as 1. Clamping before the cast keeps the number within int and
// bounds how far one tag can move the pen.
int count_of(const Tag& tag) {
    long count = tag.name_value.empty() ? 1 : leading_number(tag.name_value);
    return static_cast<int>(std::clamp(count, 0L, 1000L));
}

// The values follow the field order of FontSpec. Overline has no field there, so text_item draws
// it as a line.
FontSpec font_of(const TextStyle& style) {
    return {style.font_size, style.font_weight, style.italic, style.underline, style.strikeout, style.font_family};
}

// A double border gives solid lines here; its second outline is draw_border's work.
LineDash dash_of(BorderStyle style) {
    return style == BorderStyle::dashed ? LineDash::dashed
           : style == BorderStyle::dotted ? LineDash::dotted
                                          : LineDash::solid;
}

struct WrappedLine {
    std::string text;
    int width;
};

// The run split at spaces into lines no wider than the width (a word wider than it keeps a line alone).
std::vector<WrappedLine> wrap(const Canvas& canvas, const std::string& text, int width) {
    int whole = canvas.text_extent(text).x;
    // Text that fits, or has no space to break at, stays one line even when it is wider than the
    // width.
    if (whole <= width || text.find(' ') == std::string::npos) return {{text, whole}};
    std::vector<WrappedLine> lines;
    std::string line;
    int line_width = 0;
    std::size_t at = 0;
    // The bound includes the text's size so that a trailing space yields a last, empty word and is
    // kept: "a " is rebuilt as "a" and then "a ".
    while (at <= text.size()) {
        std::size_t space = text.find(' ', at);
        if (space == std::string::npos) space = text.size();
        std::string word = text.substr(at, space - at);
        std::string longer = line.empty() ? word : line + " " + word;
        int longer_width = canvas.text_extent(longer).x;
        // With 10 pixels a letter and a width of 50, "aaa bbb cc" gives "aaa", "bbb" and "cc", as
        // "aaa bbb" needs 70 and "bbb cc" 60. The space at a break is dropped.
        if (!line.empty() && longer_width > width) {
            lines.push_back({line, line_width});
            line = word;
            line_width = canvas.text_extent(word).x;
        } else {
            line = longer;
            line_width = longer_width;
        }
        at = space + 1;
    }
    lines.push_back({line, line_width});
    return lines;
}

struct Percentage {
    bool percent = false;
    long value = 0;
};

// "50%" gives percent with 50 and "120" gives a length. An empty value gives a length of 0, which
// table takes as no width set.
Percentage read_width(std::string_view value) {
    if (value.empty()) return {};
    if (value.back() == '%') return {true, leading_number(value)};
    return {false, parse_length(value, 0, LengthUnits{})};
}

// Where each cell of a table sits: the next grid position of its row not covered by an earlier span.
struct CellPlace {
    // Points into the table's markup, which must outlive the places.
    const CellMarkup* cell;
    int row, column, column_span, row_span;
};

// Walks the grid in row order and marks the slots that spans cover. When the first cell of row 0
// has a rowspan of 2, the first cell of row 1 starts in column 1.
std::vector<CellPlace> place_cells(const TableMarkup& markup, int rows, int columns) {
    std::vector<bool> taken(static_cast<std::size_t>(rows) * columns, false);
    std::vector<CellPlace> places;
    for (int row = 0; row < rows; ++row) {
        int column = 0;
        for (const CellMarkup& cell : markup.rows[row].cells) {
            while (column < columns && taken[static_cast<std::size_t>(row) * columns + column]) ++column;
            // A row with no free slot left drops its remaining cells, so each place lies inside
            // the grid.
            if (column >= columns) break;
            int column_span = static_cast<int>(
                std::clamp(leading_number(cell.tag.attribute("colspan").value_or("1")), 1L, long{columns - column}));
            // The span is cut at the last row, which keeps the marking below and the layout's
            // arrays within bounds.
            int row_span = static_cast<int>(
                std::clamp(leading_number(cell.tag.attribute("rowspan").value_or("1")), 1L, long{rows - row}));
            for (int r = row; r < row + row_span; ++r)
                for (int c = column; c < column + column_span; ++c)
                    taken[static_cast<std::size_t>(r) * columns + c] = true;
            places.push_back({&cell, row, column, column_span, row_span});
            column += column_span;
        }
    }
    return places;
}

// The largest sum of column spans in a row; slots covered from above by a row span are not
// counted. A table without cells gives 0, and table then lays out nothing.
int column_count(const TableMarkup& markup) {
    int columns = 0;
    for (const RowMarkup& row : markup.rows) {
        int sum = 0;
        for (const CellMarkup& cell : row.cells)
            sum += static_cast<int>(std::clamp(leading_number(cell.tag.attribute("colspan").value_or("1")), 1L, 1000L));
        columns = std::max(columns, sum);
    }
    return columns;
}

// Widens the spanned slots to what a spanning item needs: the shortfall shared equally, the remainder of
// the division going to the slot `remainder_to` (an index into the span).
void widen(std::vector<int>& sizes, int first, int span, int needed, bool remainder_to_last) {
    int sum = 0;
    for (int i = first; i < first + span; ++i) sum += sizes[i];
    if (sum >= needed) return;
    int shortfall = needed - sum;
    // Sizes 10, 10, 10 that need 50 are short by 20: each gets 6, and the remaining 2 go to the
    // last slot when the flag is set, else to the first.
    for (int i = first; i < first + span; ++i) sizes[i] += shortfall / span;
    sizes[remainder_to_last ? first + span - 1 : first] += shortfall % span;
}

// What the table's border adds to its width and to its height, both sides together. A double
// border takes three border widths a side: outline, gap and inner outline. It must stay twice the
// inset that table uses when drawing.
int border_allowance(const TextStyle& style) {
    return style.border_width * (style.border_style == BorderStyle::double_line ? 6 : 2);
}

// Cell borders are drawn one pixel wide whatever their border width says, so the room depends only
// on the style: 1 pixel a side, or 3 for a double border.
int cell_border_room(const TextStyle& style) {
    if (style.border_width == 0) return 0;
    return style.border_style == BorderStyle::double_line ? 6 : 2;
}

}  // namespace

// The pen and line state of one flow call. Each call has its own, so the text of a cell does not
// disturb the flow around the table.
struct CHtmlTextRenderer::Flow {
    wxRect area;
    int x = 0;
    int top = 0;
    int widest = 0;
    // Measuring: the line being laid out.
    int above = 0;
    // Together with the ascent part above it, the extent under the first baseline; the two grow
    // separately so that fonts of different sizes share a baseline.
    int below = 0;
    // The least height that pictures and rules ask for. It does not move the baseline.
    int min_height = 0;
    // The sum of the percentage widths of the line's rules, which have no pixel width while
    // measuring.
    int percent = 0;
    int align = 0;
    // Drawing: the record of the line being drawn.
    LineRecord line;
};

// A null resources pointer selects the member that stands for no resources, so the other methods
// use the pointer without a check. Resources passed in are not owned and must outlive the
// renderer.
CHtmlTextRenderer::CHtmlTextRenderer(const RendererResources* resources, const SystemColours& system_colours)
    : resources_(resources != nullptr ? resources : &no_resources_), colours_(system_colours) {}

// No value brings the default sheet back, while an empty text is still set as a sheet. Measure
// again afterwards, since the stored records depend on the styles.
void CHtmlTextRenderer::SetStyleSheet(std::optional<std::string_view> text) {
    if (text) sheet_.set_text(*text);
    else sheet_.restore_default();
}

// Must run before Draw for the same text, as it rebuilds the records that Draw reads. It adds one
// pixel each way to the one that run already adds, so content 16 high is reported as 18.
wxSize CHtmlTextRenderer::Measure(Canvas& canvas, std::string_view text) {
    wxSize size = run(canvas, text, wxRect(0, 0, canvas.width(), 0), false);
    return wxSize(size.x + 1, size.y + 1);
}

// Uses the records of the last Measure. Drawing is limited to the rectangle for the pass, and
// afterwards the limit is lifted, not set back to an earlier one.
wxSize CHtmlTextRenderer::Draw(Canvas& canvas, std::string_view text, const wxRect& rect) {
    canvas.set_clip(rect);
    wxSize size = run(canvas, text, rect, true);
    canvas.set_clip(std::nullopt);
    return size;
}

// Searches the areas of the last drawing pass in drawing order; the first hit wins. Measuring
// empties the list. The result points into that list, so it must not be kept across another
// Measure or Draw.
const LinkArea* CHtmlTextRenderer::LinkAt(wxPoint point) const {
    for (const LinkArea& link : links_)
        if (link.rect.Contains(point)) return &link;
    return nullptr;
}

// The common path of both passes: resets the state, then stacks the parts from top to bottom. The
// canvas is borrowed for the length of the call only.
wxSize CHtmlTextRenderer::run(Canvas& canvas, std::string_view text, const wxRect& area, bool drawing) {
    canvas_ = &canvas;
    drawing_ = drawing;
    if (!drawing) {
        lines_.clear();
        tables_.clear();
    }
    // Each drawing pass records the links it draws anew, so that repeated drawing keeps one set.
    links_.clear();
    // Both counters restart so that drawing reads the records from the first one, in the order in
    // which measuring wrote them.
    line_index_ = 0;
    table_index_ = 0;
    // The first link becomes number 0. The hot link is left as it is, since it is compared with
    // these numbers during the pass.
    link_number_ = -1;
    in_link_ = false;
    stack_.clear();
    // A fresh generator gives the noise of the patterns the same sequence in each pass, so a
    // redraw does not make them flicker.
    random_ = EffectRandom();
    current_ = TextStyle{};
    // The font must be on the canvas before context reads its metrics, and must be selected again
    // once the body's declarations have changed the style.
    select_style();
    apply_declarations(current_, sheet_.declarations("body"), context());
    select_style();

    int y = area.y, widest = 0;
    for (const MarkupPart& part : split_at_tables(text)) {
        wxRect rest(area.x, y, area.width, 0);
        wxSize size;
        if (part.table) {
            size = table(parse_table(part.text), rest);
        } else {
            // Text outside tables counts as being as wide as the surface, whatever its lines
            // measure.
            size = flow(std::string("<body>").append(part.text).append("</body>"), rest);
            size.x = canvas.width();
        }
        y += size.y;
        widest = std::max(widest, size.x);
    }
    canvas_ = nullptr;
    return wxSize(widest + 1, y - area.y + 1);
}

// The units come from the font selected on the canvas at the moment, so select_style must have run
// after the last style change.
StyleContext CHtmlTextRenderer::context() const {
    // The height of the text extent of "x" is the font's height.
    FontMetrics metrics = canvas_->font_metrics();
    return {{metrics.height, metrics.height, canvas_->pixels_per_inch()}, &colours_};
}

// Needed after each change of the current style, because text is measured and drawn with the
// canvas's font and not with the style itself.
void CHtmlTextRenderer::select_style() { canvas_->set_font(font_of(current_)); }

// Feeds the tokens to the item methods, which move the pen. The width returned is filled in by
// measuring alone; in the drawing pass it is 0 and the height is what counts.
wxSize CHtmlTextRenderer::flow(std::string_view text, const wxRect& area) {
    Flow state;
    state.area = area;
    state.x = area.x;
    state.top = area.y;
    // The height, baseline and alignment of the first line are needed before its first item is
    // drawn.
    if (drawing_ && line_index_ < lines_.size()) state.line = lines_[line_index_];
    MarkupScanner scanner(text);
    Token token;
    while (scanner.next(token)) {
        switch (token.kind) {
            case Token::Kind::text: text_item(token.text, state); break;
            case Token::Kind::new_line: new_line(1, state); break;
            case Token::Kind::tab: tab_item(1, state); break;
            // Skipped so that a carriage return followed by a line feed ends one line and not two.
            case Token::Kind::carriage_return: break;
            case Token::Kind::tag: on_tag(token.tag, state); break;
        }
    }
    // Closes the last line, which needs no line break of its own. Even an empty text therefore
    // takes one line of the font's height.
    new_line(1, state);
    return wxSize(state.widest, state.top - area.y);
}

// Items act on their opening tag and return; their closing forms have no stack name and so do
// nothing. What remains opens or closes a style.
void CHtmlTextRenderer::on_tag(const Tag& tag, Flow& state) {
    const std::string& name = tag.name;
    if (!tag.closing) {
        if (name == "br") return new_line(count_of(tag), state);
        if (name == "t") return tab_item(count_of(tag), state);
        if (name == "hr") return rule_item(tag, state);
        if (name == "bmp") return picture_item(tag, PictureKind::bitmap, state);
        if (name == "icon") return picture_item(tag, PictureKind::icon, state);
        if (name == "ilst") return picture_item(tag, PictureKind::image_list, state);
        // "idres" goes before "iddll". A string that the resources do not have leaves no trace in
        // either pass.
        if (name == "string") {
            std::string id = tag.attribute("idres").value_or(tag.attribute("iddll").value_or(""));
            if (auto text = resources_->string(static_cast<int>(leading_number(id)))) string_item(*text, state);
            return;
        }
    }
    std::string_view stack_name = stack_name_of(name);
    if (stack_name.empty()) return;
    if (tag.closing) close_style(stack_name);
    else open_style(tag, stack_name);
}

// Saves the style as it was before the tag, under the tag's stack name, and then changes the
// current one. The matching close restores that copy whole, so it undoes whatever changed in
// between.
void CHtmlTextRenderer::open_style(const Tag& tag, std::string_view stack_name) {
    current_.name = stack_name;
    stack_.push_back(current_);
    const std::string& name = tag.name;
    // Taken before the changes, so relative lengths refer to the font around the tag.
    StyleContext ctx = context();
    TextStyle& style = current_;
    if (name == "b") {
        // Weight 400 becomes 800, and a second nested tag stops at 900.
        style.font_weight = std::min(style.font_weight * 2, 900);
    } else if (name == "i" || name == "em") {
        // Toggled and not set, so an italic tag inside italic text turns upright again; underline
        // and strikeout work the same way.
        style.italic = !style.italic;
    } else if (name == "u") {
        style.underline = !style.underline;
    } else if (name == "s" || name == "strike") {
        style.strikeout = !style.strikeout;
    } else if (name == "font") {
        if (auto face = tag.attribute("face"); face && !face->empty()) style.font_family = *face;
        if (auto size = tag.attribute("size"))
            style.font_size = parse_length(*size, style.font_size, ctx.units, LengthKind::font_size);
        if (auto color = tag.attribute("color")) style.text_colour = colours_.parse(*color, style.text_colour);
        if (auto weight = tag.attribute("weight")) style.font_weight = parse_font_weight(*weight);
        // A minus sign affects just the letter after it: "b-iu" gives weight 700, italic off and
        // underline on.
        if (auto letters = tag.attribute("style")) {
            bool on = true;
            for (char letter : *letters) {
                if (letter == '-') {
                    on = false;
                    continue;
                }
                if (letter == 'b') style.font_weight = on ? 700 : 400;
                if (letter == 'i') style.italic = on;
                if (letter == 'o') style.overline = on;
                if (letter == 's') style.strikeout = on;
                if (letter == 'u') style.underline = on;
                on = true;
            }
        }
        // An empty value or "transparent" takes the background away; another value sets the colour
        // and turns it on.
        if (auto background = tag.attribute("bkgnd")) {
            if (background->empty() || *background == "transparent") {
                style.opaque_background = false;
            } else {
                style.background_colour = colours_.parse(*background, style.background_colour);
                style.opaque_background = true;
            }
        }
    } else if (name == "left" || name == "center" || name == "right") {
        style.horizontal_align = name == "left" ? 0 : name == "center" ? 1 : 2;
    } else if (name == "top" || name == "middle" || name == "vcenter" || name == "bottom" || name == "baseline") {
        style.vertical_align = name == "top" ? 0 : name == "bottom" ? 2 : name == "baseline" ? 3 : 1;
    } else if (sheet_tag(name)) {
        apply_declarations(style, sheet_.declarations(name), ctx);
    } else if (name == "span") {
        if (auto cls = tag.attribute("class")) apply_declarations(style, sheet_.declarations("." + *cls), ctx);
    } else if (name == "a") {
        // Counts links in document order whether or not they have an address, so a link keeps its
        // number from pass to pass and can be matched with the hot one.
        ++link_number_;
        auto href = tag.attribute("href");
        style.link_kind = href ? LinkKind::address : LinkKind::message;
        style.link_target = href ? *href : tag.attribute("msg").value_or("");
        apply_declarations(style, sheet_.declarations(link_number_ == hot_link_ ? "a:hover" : "a:link"), ctx);
    }
    // The name belongs to the saved copy on the stack; the working style carries none.
    current_.name.clear();
    // Derived from the style, so a bold tag inside a link still belongs to the link.
    in_link_ = current_.link_kind != LinkKind::none;
    select_style();
}

// Closes a style only when it is the innermost one. In bold, then italic, a closing "b" does
// nothing because "italic" is on top, and the text stays bold and italic until the closing "i".
void CHtmlTextRenderer::close_style(std::string_view stack_name) {
    current_.name = stack_name;
    if (!stack_.empty() && stack_.back().name == stack_name) {
        current_ = std::move(stack_.back());
        stack_.pop_back();
    }
    current_.name.clear();
    in_link_ = current_.link_kind != LinkKind::none;
    select_style();
}

int CHtmlTextRenderer::item_top(const Flow& state, int item_height) const {
    const LineRecord& line = state.line;
    switch (current_.vertical_align) {
        case 0: return 0;
        case 1: return (line.height - item_height) / 2;
        case 2: return line.height - item_height;
        default: return line.height - line.lower - item_height;
    }
}

// Takes the target from the current style, so it must be called while the link's style is still in
// force.
void CHtmlTextRenderer::add_link_area(const wxRect& rect) {
    if (in_link_) links_.push_back({rect, current_.link_kind, current_.link_target, link_number_});
}

// Measures or draws one run of text, which may wrap into several lines yet counts as a single item
// of the flow line. The pen moves on by the widest of them.
void CHtmlTextRenderer::text_item(const std::string& raw, Flow& state) {
    std::string text = transform_text(raw, current_.text_transform);
    FontMetrics metrics = canvas_->font_metrics();
    const int right = state.area.x + state.area.width;
    // Wrapped lines share the pen's position as their left limit, so drawing allows them the room
    // from the pen to the right edge.
    std::vector<WrappedLine> lines = wrap(*canvas_, text, drawing_ ? right - state.x : state.area.width);
    int width = 0;
    for (const WrappedLine& line : lines) width = std::max(width, line.width);
    int height = static_cast<int>(lines.size()) * metrics.height;
    if (!drawing_) {
        state.above = std::max(state.above, metrics.ascent);
        // Wrapped lines after the first count as below the baseline: three lines of 16 with an
        // ascent of 12 give 12 above and 36 below, 48 in all.
        state.below = std::max(state.below, height - metrics.ascent);
        // The alignment belongs to the whole line, and the last item measured on it decides.
        state.align = current_.horizontal_align;
        state.x += width;
        return;
    }
    // The run's top moves down by its vertical alignment; bottom and baseline place it by its ascent.
    int offset = 0;
    switch (current_.vertical_align) {
        case 1: offset = (state.line.height - metrics.height) / 2; break;
        case 2: offset = state.line.height - metrics.ascent; break;
        case 3: offset = state.line.height - metrics.ascent - state.line.lower; break;
    }
    int top = state.top + offset;
    std::optional<Colour> background;
    if (current_.opaque_background) background = current_.background_colour;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int line_width = lines[i].width;
        // Each wrapped line is placed on its own between the pen and the right edge. With the pen
        // at 0, the edge at 200 and a width of 80, centred text starts at 60 and right-aligned
        // text at 120.
        int x = state.line.align == 1 ? state.x + (right - state.x - line_width) / 2
                : state.line.align == 2 ? right - line_width
                                        : state.x;
        int y = top + static_cast<int>(i) * metrics.height;
        // Lines off the surface are not drawn (the about box draws a tall text into a short window).
        if (y + metrics.height < 0 || y >= canvas_->height()) continue;
        canvas_->draw_text(lines[i].text, wxPoint(x, y), current_.text_colour, background);
        if (current_.overline)
            canvas_->draw_line(wxPoint(x, y), wxPoint(x + line_width, y), current_.text_colour,
                               current_.font_weight >= 700 ? 2 : 1, LineDash::solid);
    }
    add_link_area(wxRect(state.x, top, width, height));
    state.x += width;
}

// Draws a resource string as one unbroken line. Unlike text_item it neither wraps nor applies the
// text transform, and it is aligned as a box of its full height.
void CHtmlTextRenderer::string_item(const std::string& text, Flow& state) {
    wxSize size = canvas_->text_extent(text);
    FontMetrics metrics = canvas_->font_metrics();
    if (!drawing_) {
        state.above = std::max(state.above, metrics.ascent);
        state.below = std::max(state.below, size.y - metrics.ascent);
        state.align = current_.horizontal_align;
    } else {
        int top = state.top + item_top(state, size.y);
        std::optional<Colour> background;
        if (current_.opaque_background) background = current_.background_colour;
        canvas_->draw_text(text, wxPoint(state.x, top), current_.text_colour, background);
        add_link_area(wxRect(state.x, top, size.x, size.y));
    }
    state.x += size.x;
}

// The sheet's declarations for "hr" go to a copy of the style, so the text after the rule keeps
// its own; of that copy, the text colour serves when the tag names no colour.
void CHtmlTextRenderer::rule_item(const Tag& tag, Flow& state) {
    TextStyle style = current_;
    StyleContext ctx = context();
    apply_declarations(style, sheet_.declarations("hr"), ctx);
    int thickness = std::max(parse_length(tag.attribute("size").value_or(""), 1, ctx.units), 1);
    Colour colour = colours_.parse(tag.attribute("color").value_or(""), style.text_colour);
    Percentage width = read_width(tag.attribute("width").value_or("100%"));
    if (!drawing_) {
        // The 8 extra pixels leave about 4 above and 4 below, as the rule is drawn at half the
        // line's height.
        state.min_height = std::max(state.min_height, thickness + 8);
        state.align = current_.horizontal_align;
        // A percentage does not move the pen while measuring, so a rule of 100% does not stretch
        // the table cell that holds it. Drawing turns it into pixels: 50% of an area of 300 is
        // 150.
        if (width.percent) state.percent += static_cast<int>(width.value);
        else state.x += static_cast<int>(width.value);
        return;
    }
    int length = static_cast<int>(width.percent ? state.area.width * width.value / 100 : width.value);
    int y = state.top + state.line.height / 2;
    canvas_->draw_line(wxPoint(state.x, y), wxPoint(state.x + length, y), colour, thickness, LineDash::solid);
    state.x += length;
}

// A picture that cannot be loaded takes no room in either pass, which keeps measuring and drawing
// in step.
void CHtmlTextRenderer::picture_item(const Tag& tag, PictureKind kind, Flow& state) {
    std::optional<wxImage> picture = load_picture(tag, kind, *resources_, image_list_);
    if (!picture) return;
    std::string style = tag.attribute("style").value_or("");
    std::optional<std::string> hot_style = tag.attribute("hotstyle");
    // Room for the shadow is kept when either style asks for it, so the layout does not jump when
    // the link becomes hot.
    bool shadow = (style + hot_style.value_or("")).find('s') != std::string::npos;
    int width = picture->GetWidth() + (shadow ? kShadowOffset : 0);
    int height = picture->GetHeight() + (shadow ? kShadowOffset : 0);
    if (!drawing_) {
        state.min_height = std::max(state.min_height, height);
        state.align = current_.horizontal_align;
        state.x += width;
        return;
    }
    bool hot = in_link_ && link_number_ == hot_link_;
    std::string in_force = hot && hot_style ? *hot_style : style;
    std::optional<Colour> mask;
    // The given default is used when the mask attribute is there but names no known colour;
    // without the attribute no mask is passed on.
    if (auto mask_value = tag.attribute("mask")) mask = colours_.parse(*mask_value, Colour{255, 0, 255});
    wxImage styled = styled_picture(*picture, mask, in_force);
    wxPoint at(state.x, state.top + item_top(state, height));
    wxPoint shifted(at.x + kShadowOffset, at.y + kShadowOffset);
    if (shadow && in_force.find('s') != std::string::npos) {
        // The shadow is mixed with what the surface already shows, so it goes first and the
        // picture on top. When the surface cannot be read, the picture appears without a shadow.
        wxImage under = canvas_->read_area(wxRect(shifted, styled.GetSize()));
        if (under.IsOk()) canvas_->draw_image(shadow_on(under, styled, kShadowBlur, kShadowColour), shifted);
        canvas_->draw_image(styled, at);
    } else {
        // If room for a shadow was kept but the style in force has none, the picture moves into
        // the shadow's place, so it shifts as the link turns hot or cold.
        canvas_->draw_image(styled, shadow ? shifted : at);
    }
    add_link_area(wxRect(at, wxSize(width, height)));
    state.x += width;
}

// Moves to the next multiple of the step even from a stop itself: from offset 40 one tab leads to
// 64 and two lead to 96, and from 32 one tab leads to 64.
void CHtmlTextRenderer::tab_item(int count, Flow& state) {
    if (count <= 0) return;
    int offset = state.x - state.area.x;
    state.x = state.area.x + (offset / kTabStep + count) * kTabStep;
}

// Measuring turns the collected extents into one record; drawing steps past the current record and
// loads the next. Both use one record per call whatever the count, which keeps the index in step.
void CHtmlTextRenderer::new_line(int count, Flow& state) {
    if (!drawing_) {
        LineRecord line;
        // Text with 12 above and 4 below beside a picture 40 high gives a height of 40, with the
        // baseline still 4 above the bottom.
        line.height = std::max(state.above + state.below, state.min_height);
        line.lower = state.below;
        // A line without items takes the height and baseline of the current font, so blank lines
        // stay visible.
        if (line.height == 0) {
            FontMetrics metrics = canvas_->font_metrics();
            line.height = metrics.height;
            line.lower = metrics.height - metrics.ascent;
        }
        line.width = state.x - state.area.x;
        line.percent = state.percent;
        line.align = state.align;
        state.widest = std::max(state.widest, line.width);
        lines_.push_back(line);
        // A count of 3 adds two blank lines of the same height. A count of 0 returns the pen to
        // the left edge without going down, so the next line starts at the same height.
        state.top += line.height * count;
        state.above = state.below = state.min_height = state.percent = state.align = 0;
    } else {
        state.top += state.line.height * count;
        ++line_index_;
        // Past the last record an empty one is used, so drawing text that was not measured does
        // not read beyond the list.
        state.line = line_index_ < lines_.size() ? lines_[line_index_] : LineRecord{};
    }
    state.x = state.area.x;
}

// The order sets the precedence: class, then inline style, then the single attributes, each
// overriding what came before.
void CHtmlTextRenderer::apply_attributes(TextStyle& style, const Tag& tag) const {
    StyleContext ctx = context();
    if (auto cls = tag.attribute("class")) apply_declarations(style, sheet_.declarations("." + *cls), ctx);
    if (auto inline_style = tag.attribute("style")) apply_declarations(style, *inline_style, ctx);
    // A width alone makes the border visible by choosing a solid style; "borderstyle" is read
    // afterwards and can still change it.
    if (auto border = tag.attribute("border")) {
        style.border_width = parse_length(*border, style.border_width, ctx.units);
        if (style.border_style == BorderStyle::none && style.border_width > 0) style.border_style = BorderStyle::solid;
    }
    if (auto value = tag.attribute("borderstyle")) apply_property(style, "border-style", *value, ctx);
    if (auto value = tag.attribute("bordercolor")) apply_property(style, "border-color", *value, ctx);
    if (auto value = tag.attribute("bordercolorlight")) style.border_light = colours_.parse(*value, style.border_light);
    if (auto value = tag.attribute("bordercolordark")) style.border_dark = colours_.parse(*value, style.border_dark);
    // A background colour turns the solid effect on only where there was none, so a gradient
    // already set keeps its kind and takes the new first colour.
    if (auto value = tag.attribute("bgcolor")) {
        style.background_colour = colours_.parse(*value, style.background_colour);
        if (style.background_effect == kEffectTransparent) style.background_effect = kEffectSolid;
    }
    if (auto value = tag.attribute("bgmidcolor")) style.middle_colour = colours_.parse(*value, style.middle_colour);
    if (auto value = tag.attribute("bgendcolor")) style.end_colour = colours_.parse(*value, style.end_colour);
    if (auto value = tag.attribute("bgeffect")) style.background_effect = parse_effect(*value, style.background_effect);
    if (auto value = tag.attribute("background")) style.background_picture = *value;
    // Cell spacing goes into the padding fields, which table takes off outside the cell's
    // background and border.
    if (auto value = tag.attribute("cellspacing")) {
        int spacing = parse_length(*value, 0, ctx.units);
        style.padding_left = style.padding_right = style.padding_top = style.padding_bottom = spacing;
    }
    // Cell padding goes into the margin fields, which lie inside the border, around the content.
    if (auto value = tag.attribute("cellpadding")) {
        int padding = parse_length(*value, 0, ctx.units);
        style.margin_left = style.margin_right = style.margin_top = style.margin_bottom = padding;
    }
    if (auto value = tag.attribute("align")) apply_property(style, "text-align", *value, ctx);
    if (auto value = tag.attribute("valign")) apply_property(style, "vertical-align", *value, ctx);
}

// Stacks the pieces of a cell, text and nested tables, from top to bottom. The area's height is
// not used, and the result is the widest piece and the summed height.
wxSize CHtmlTextRenderer::cell_content(const CellMarkup& cell, const wxRect& area) {
    int y = area.y, widest = 0;
    for (const CellPiece& piece : cell.pieces) {
        wxRect rest(area.x, y, area.width, 0);
        wxSize size = piece.table ? table(*piece.table, rest) : flow(piece.flow, rest);
        y += size.y;
        widest = std::max(widest, size.x);
    }
    return wxSize(widest, y - area.y);
}

// Measuring finds the sizes of columns and rows from the cells' content; drawing spreads them over
// the real width and paints table, cells and content in that order.
wxSize CHtmlTextRenderer::table(const TableMarkup& markup, const wxRect& area) {
    // The index is taken before the cells are visited, so a table comes before those nested in it,
    // in both passes alike.
    std::size_t index = table_index_++;
    if (!drawing_ && tables_.size() <= index) tables_.resize(index + 1);
    // When drawing, a table without a record is left out and takes no height.
    if (index >= tables_.size()) return wxSize();
    TextStyle saved = current_;
    StyleContext ctx = context();
    TextStyle table_style = current_;
    table_style.name = "table";
    apply_declarations(table_style, sheet_.declarations("table"), ctx);
    apply_attributes(table_style, markup.tag);

    const int rows = static_cast<int>(markup.rows.size());
    const int columns = column_count(markup);
    if (rows == 0 || columns == 0) return wxSize();
    std::vector<CellPlace> places = place_cells(markup, rows, columns);
    // Cells start from the table's own style, so its border and background carry over unless the
    // sheet's "tr", the row, the sheet's "td" or the cell, in that order, override them.
    auto cell_style = [&](const CellPlace& place) {
        TextStyle style = table_style;
        apply_declarations(style, sheet_.declarations("tr"), ctx);
        apply_attributes(style, markup.rows[place.row].tag);
        apply_declarations(style, sheet_.declarations("td"), ctx);
        apply_attributes(style, place.cell->tag);
        return style;
    };
    const int allowance = border_allowance(table_style);
    Percentage width_attribute = read_width(markup.tag.attribute("width").value_or(""));

    if (!drawing_) {
        // Built in a local and stored at the end, because a nested table can resize the list of
        // tables and a reference into it would dangle.
        TableLayout layout;
        layout.column_widths.assign(columns, 0);
        layout.row_heights.assign(rows, 0);
        layout.cells.assign(static_cast<std::size_t>(rows) * columns, {});
        for (const CellPlace& place : places) {
            current_ = cell_style(place);
            select_style();
            wxSize content = cell_content(*place.cell, wxRect(0, 0, canvas_->width(), 0));
            // Marks each slot of the span as covered; the first slot then gets the real record, so
            // the marking has to come before it.
            for (int r = place.row; r < place.row + place.row_span; ++r)
                for (int c = place.column; c < place.column + place.column_span; ++c)
                    layout.cells[static_cast<std::size_t>(r) * columns + c].column_span = -1;
            TableCellRecord& record = layout.cells[static_cast<std::size_t>(place.row) * columns + place.column];
            record = {place.column_span, place.row_span, content.x, content.y, 0, 0};
            int room = cell_border_room(current_);
            record.needed_width = content.x + current_.padding_left + current_.padding_right + current_.margin_left +
                                  current_.margin_right + room;
            record.needed_height = content.y + current_.padding_top + current_.padding_bottom + current_.margin_top +
                                   current_.margin_bottom + room;
        }
        // Narrow spans go first, so that a wide cell adds only what is still short. Columns of 40
        // and 60 under a cell that needs 120 become 50 and 70.
        for (int span = 1; span <= columns; ++span)
            for (const CellPlace& place : places)
                if (place.column_span == span)
                    widen(layout.column_widths, place.column, span,
                          layout.cells[static_cast<std::size_t>(place.row) * columns + place.column].needed_width, true);
        for (int span = 1; span <= rows; ++span)
            for (const CellPlace& place : places)
                if (place.row_span == span)
                    widen(layout.row_heights, place.row, span,
                          layout.cells[static_cast<std::size_t>(place.row) * columns + place.column].needed_height,
                          false);
        int sum_width = 0, sum_height = 0;
        for (int width : layout.column_widths) sum_width += width;
        for (int height : layout.row_heights) sum_height += height;
        int width = sum_width + allowance;
        // The measured width is such that the percentage of it holds the columns: columns of 200
        // at 50% ask for 400. Above 100 the columns themselves are scaled, so 200 at 150% gives
        // 300.
        if (width_attribute.percent && width_attribute.value > 0)
            width = std::max<int>(width, width_attribute.value > 100 ? sum_width * width_attribute.value / 100
                                                                     : sum_width * 100 / width_attribute.value);
        else if (!width_attribute.percent && width_attribute.value > 0)
            width = std::max<int>(width, width_attribute.value);
        layout.size = wxSize(width, sum_height + allowance);
        tables_[index] = std::move(layout);
        // The cells have replaced the current style, so the surrounding one and its font must come
        // back before the flow goes on.
        current_ = std::move(saved);
        select_style();
        return tables_[index].size;
    }

    // A reference is enough here, as the list of tables does not grow while drawing.
    const TableLayout& layout = tables_[index];
    // The record must have the same grid as the markup, since the cells below index it by row and
    // column; a text other than the measured one may not match.
    if (static_cast<int>(layout.column_widths.size()) != columns ||
        static_cast<int>(layout.row_heights.size()) != rows)
        return wxSize();
    int sum_width = 0;
    for (int width : layout.column_widths) sum_width += width;
    // Without a width, or from 100% up, the table fills the area.
    int width = area.width;
    if (width_attribute.percent && width_attribute.value < 100)
        width = static_cast<int>(area.width * width_attribute.value / 100);
    else if (!width_attribute.percent && width_attribute.value > 0)
        width = static_cast<int>(width_attribute.value);
    // Never narrower than the measured columns and the border, even if that goes beyond the area.
    width = std::max(width, sum_width + allowance);
    int x = area.x;
    if (width < area.width && table_style.horizontal_align == 1) x += (area.width - width) / 2;
    if (width < area.width && table_style.horizontal_align == 2) x += area.width - width;
    wxRect box(x, area.y, width, layout.size.y);

    std::optional<wxImage> tile;
    // The picture counts only where no background effect is set, so a background colour hides it.
    if (table_style.background_effect == kEffectTransparent)
        tile = background_picture(table_style.background_picture);
    if (tile) {
        // GetRight and GetBottom give the last pixel inside the box, hence the added 1.
        for (int ty = box.y; ty < box.GetBottom() + 1; ty += tile->GetHeight())
            for (int tx = box.x; tx < box.GetRight() + 1; tx += tile->GetWidth()) {
                // Cropping keeps the last tiles inside the box: a width of 100 with tiles of 40 is
                // covered by 40, 40 and 20.
                wxImage piece = tile->GetSubImage(wxRect(0, 0, std::min(tile->GetWidth(), box.GetRight() + 1 - tx),
                                                         std::min(tile->GetHeight(), box.GetBottom() + 1 - ty)));
                canvas_->draw_image(piece, wxPoint(tx, ty));
            }
    } else {
        paint_background(box, table_style);
    }
    draw_border(box, table_style, table_style.border_width);
    // One side's share of border_allowance: a double border of 2 insets by 6 here and was measured
    // as 12.
    int inset = table_style.border_width * (table_style.border_style == BorderStyle::double_line ? 3 : 1);
    wxRect inner = box;
    inner.Deflate(inset);

    std::vector<int> widths = layout.column_widths;
    // Room beyond the measured columns is shared equally and the first column takes the remainder:
    // 10 pixels over three columns add 4, 3 and 3.
    if (inner.width > sum_width) {
        int extra = inner.width - sum_width;
        for (int& column_width : widths) column_width += extra / columns;
        widths[0] += extra % columns;
    }
    // Each list has one entry more than there are columns or rows, so the size of a span is the
    // difference between its end and its start.
    std::vector<int> column_x(columns + 1, inner.x), row_y(rows + 1, inner.y);
    for (int c = 0; c < columns; ++c) column_x[c + 1] = column_x[c] + widths[c];
    for (int r = 0; r < rows; ++r) row_y[r + 1] = row_y[r] + layout.row_heights[r];

    for (const CellPlace& place : places) {
        current_ = cell_style(place);
        select_style();
        const TableCellRecord& record = layout.cells[static_cast<std::size_t>(place.row) * columns + place.column];
        wxRect slot(column_x[place.column], row_y[place.row],
                    column_x[place.column + place.column_span] - column_x[place.column],
                    row_y[place.row + place.row_span] - row_y[place.row]);
        slot.x += current_.padding_left;
        slot.y += current_.padding_top;
        slot.width -= current_.padding_left + current_.padding_right;
        slot.height -= current_.padding_top + current_.padding_bottom;
        paint_background(slot, current_);
        if (current_.border_width != 0) {
            // The cell's width setting only turns the border on. The line is always 1 pixel, and
            // the deflation below matches half of cell_border_room.
            draw_border(slot, current_, 1);
            slot.Deflate(current_.border_style == BorderStyle::double_line ? 3 : 1);
        }
        slot.x += current_.margin_left;
        slot.y += current_.margin_top;
        slot.width -= current_.margin_left + current_.margin_right;
        slot.height -= current_.margin_top + current_.margin_bottom;
        // Uses the content height from measuring, as the cell is not drawn yet. Top and baseline
        // both leave the content at the top.
        if (current_.vertical_align == 1) slot.y += (slot.height - record.content_height) / 2;
        if (current_.vertical_align == 2) slot.y += slot.height - record.content_height;
        cell_content(*place.cell, slot);
    }
    current_ = std::move(saved);
    select_style();
    return box.GetSize();
}

// Paints the effect into an image of its own at the origin and then places it. An empty rectangle,
// which padding can leave of a small cell, is turned away first.
void CHtmlTextRenderer::paint_background(const wxRect& rect, const TextStyle& style) {
    if (style.background_effect == kEffectTransparent || rect.width <= 0 || rect.height <= 0) return;
    wxImage image(rect.width, rect.height);
    // The generator is shared by the whole pass, so cells with the same pattern still differ in
    // their noise.
    PaintEffect(image, style.background_effect, wxRect(0, 0, rect.width, rect.height), style.background_colour,
                style.middle_colour, style.end_colour, 5, 0, random_);
    canvas_->draw_image(image, rect.GetPosition());
}

// The width is a parameter because the table passes its border width and cells pass 1. Light top
// and left lines with dark right and bottom ones make the box look raised.
void CHtmlTextRenderer::draw_border(const wxRect& rect, const TextStyle& style, int width) {
    if (style.border_style == BorderStyle::none || width <= 0) return;
    LineDash dash = dash_of(style.border_style);
    auto outline = [&](const wxRect& box) {
        // Moves each line inwards by half its width, so that a wide line centred on its points
        // stays inside the box.
        int half = width / 2;
        int left = box.x + half, top = box.y + half;
        int right = box.x + box.width - 1 - half, bottom = box.y + box.height - 1 - half;
        canvas_->draw_line(wxPoint(box.x, top), wxPoint(box.x + box.width, top), style.border_light, width, dash);
        canvas_->draw_line(wxPoint(left, box.y), wxPoint(left, box.y + box.height), style.border_light, width, dash);
        canvas_->draw_line(wxPoint(right, box.y), wxPoint(right, box.y + box.height), style.border_dark, width, dash);
        canvas_->draw_line(wxPoint(box.x, bottom), wxPoint(box.x + box.width, bottom), style.border_dark, width, dash);
    };
    outline(rect);
    if (style.border_style == BorderStyle::double_line) {
        wxRect inner = rect;
        // Leaves one line width for the outline and one for the gap. A box too small for the inner
        // outline gets the outer one alone.
        inner.Deflate(2 * width);
        if (inner.width > 0 && inner.height > 0) outline(inner);
    }
}

// Reads a value such as "idres:12": the key up to the colon, then the rest up to a semicolon if
// there is one. Other keys give no picture.
std::optional<wxImage> CHtmlTextRenderer::background_picture(std::string_view value) const {
    // "file:" alone has five characters, so a shorter or equal value cannot name a picture.
    if (value.size() <= 5) return std::nullopt;
    std::size_t colon = value.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view key = value.substr(0, colon);
    std::string_view rest = value.substr(colon + 1);
    rest = rest.substr(0, rest.find(';'));
    if (key != "idres" && key != "file") return std::nullopt;
    // Wrapped as the single attribute of a tag, so that background pictures load the same way as
    // those of the picture tags.
    Tag tag;
    tag.attributes.emplace_back(std::string(key), std::string(rest));
    return load_picture(tag, PictureKind::bitmap, *resources_, image_list_);
}

}  // namespace framework
