// What the elements of one formula share: the drawing settings, the drawing-tool stack, the editor mode
// and the tidy flag of the structure pass. The editor core owns one; tests make their own.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "drawing.h"
#include "drawing_tools.h"

namespace formulapad {

class CLexem;

struct DrawingSettings {
    Colour atom_colour = Rgb(0, 0, 0);
    Colour line_colour = Rgb(0, 0, 0);
    Colour operator_colour = Rgb(150, 0, 0);
    Colour selection_colour = Rgb(20, 170, 20);
    Colour bracket_colour = Rgb(0, 0, 0);
    Colour constant_colour = Rgb(0, 0, 150);
    PenSpec bar_pen{PenStyle::solid, 2, Rgb(150, 0, 0)};
    PenSpec thin_pen{PenStyle::solid, 1, Rgb(0, 0, 0)};
    FontSpec formula_font{"Times New Roman", 20, 10, 400, false, false, false};
    int min_font_height = 6;
    int min_font_width = 6;
    int upper_index_raise = -55;
    int lower_index_drop = -50;
    int index_scale = 85;
    int fraction_scale = 100;
    int mixed_fraction_scale = 100;
    int gap_above_bar = 0;
    int gap_below_bar = 0;
    bool operator==(const DrawingSettings&) const = default;
};

enum class EditorMode { none = 0, viewer = 1, editor = 2, transformer = 3 };

class FormulaContext {
public:
    FormulaContext();
    ~FormulaContext();

    const DrawingSettings& Settings() const { return settings_; }
    DrawingSettings& Settings() { return settings_; }
    DrawingToolStack& Tools() { return tools_; }

    EditorMode Mode() const { return mode_; }
    void SetMode(EditorMode mode) { mode_ = mode; }
    // The structure pass removes redundant brackets and tidies signs only outside editor mode.
    bool Tidy() const { return mode_ != EditorMode::editor; }

    // Where user messages go (a message box in a window, the log elsewhere); without a sink they are
    // dropped, so a headless host is never blocked.
    void SetMessageSink(std::function<void(const std::string&)> sink) { message_sink_ = std::move(sink); }
    // Shows the text of a message id in the current language.
    void ShowMessage(int id) const;

    // The font scaled by a percentage, kept at full size when the result would fall below the minimum.
    FontSpec ScaledFont(const FontSpec& font, int percent) const;

    // Layouts kept from an earlier generation are not reused: a change of the settings or of the text
    // measures starts a new one.
    int LayoutGeneration() const { return layout_generation_; }
    void InvalidateLayouts() { ++layout_generation_; }

    // The cached operator of an operator class: 2 intersection, 3 union, 4 belongs, 55 ":", 56 "*",
    // 57 "+", 58 "="; null for any other code. These mark operand groups in the operation tree.
    const CLexem* OperatorPrototype(int code) const;

private:
    std::map<int, std::unique_ptr<CLexem>> prototypes_;
    std::function<void(const std::string&)> message_sink_;
    DrawingSettings settings_;
    DrawingToolStack tools_;
    EditorMode mode_ = EditorMode::editor;
    int layout_generation_ = 1;
};

}  // namespace formulapad
