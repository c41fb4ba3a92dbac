// The formula editor control's window: it sits in the host's window, paints the control and turns keys,
// mouse, focus and menu commands into calls on the control that owns it. The window keeps no state of the
// formula; everything it reads or changes belongs to its owner.
#pragma once

#include <wx/window.h>

#include <optional>
#include <string>
#include <vector>

#include "drawing.h"
#include "editor_core.h"
#include "panning.h"
#include "template_palette.h"
#include "transformer_session.h"
#include "window_caret.h"
#include "window_painting.h"
#include "wx_drawing_surface.h"

namespace formulapad {

// What the window needs of the control that owns it. The owner is also the palette's target while its
// window had the focus last.
class FormulapadWindowOwner : public CToolsDialog::Target {
  public:
    virtual CFormulaEditorCore& Core() = 0;
    // The caret the owner's core was made with; the window attaches itself to it.
    virtual WindowCaret& Caret() = 0;
    // The transformer side that takes the mouse in transformer mode; null when the owner has none.
    virtual CTransformerSession* Transformer() = 0;

    // Display properties.
    virtual bool Locked() const = 0;
    virtual bool ScrollingLocked() const = 0;
    virtual Colour BackColor() const = 0;
    virtual GridData Grid() const = 0;
    virtual std::string Caption() const = 0;
    // The container is in design mode: the control shows its design-mode text instead of the formula.
    virtual bool DesignMode() const { return false; }

    // The formula's text changed through the window.
    virtual void FormulaChanged() = 0;

    // The edit commands of the context menu and the right double click, with the members' own results.
    virtual bool Copy() = 0;
    virtual bool Cut() = 0;
    virtual bool Paste() = 0;
    virtual void Clear() = 0;
    virtual bool CopyAll() = 0;
};

class FormulapadWindow : public wxWindow {
  public:
    // Command ids of the context menu.
    enum Command : int {
        kClear = 57632,
        kCopy = 57634,
        kCut = 57635,
        kPaste = 57637,
        kCopyAll = 32779,
    };

    FormulapadWindow(wxWindow* parent, FormulapadWindowOwner& owner, wxWindowID id = wxID_ANY,
                     const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    // Takes the shared palette's window down with it, and detaches the owner's caret.
    ~FormulapadWindow() override;

    // Paints at once, for members that change what the control shows.
    void RepaintNow();
    // The size the control needs for its formula and caption.
    wxSize OptimalSize();
    // The vertical room the caption took at the last paint.
    int CaptionOffset() const { return caption_offset_; }
    bool Panning() const { return panning_.Active(); }

    // The context menu of editor mode, as shown at a point of the window: its items with ids and
    // whether each is enabled.
    struct MenuItem {
        int id;
        std::string text;
        bool enabled;
    };
    std::vector<MenuItem> ContextMenuItems() const;
    // Runs a menu command; false for an id the menu does not have.
    bool RunCommand(int id);

  private:
    void OnPaint(wxPaintEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnRightDoubleClick(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    bool InEditor() const;
    // A key of the editor core in editor mode; answers whether the window took it.
    bool EditorKey(int virtual_key);
    void AltShortcut(int virtual_key);
    void EndPanning();
    void Paint(wxDC& dc, const wxSize& bounds);

    FormulapadWindowOwner& owner_;
    WxFontCache fonts_;
    PanningState panning_;
    wxCursor cursor_before_panning_;
    // Whether the left button went down on this window in editor mode: moves then select.
    bool selecting_ = false;
    int caption_offset_ = 0;
    std::optional<int> laid_out_caption_offset_;
};

}  // namespace formulapad
