// The formula editor control's window: it sits in the host's window, paints the control and turns keys,
// mouse, focus and menu commands into calls on the control that owns it. The window keeps no state of the
// formula; everything it reads or changes belongs to its owner.
#pragma once

#include <wx/window.h>

#include <string>
#include <vector>

#include "context_menu.h"
#include "drawing.h"
#include "editor_core.h"
#include "editor_mouse.h"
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

    // The context menu of editor mode as it would show now.
    std::vector<ContextMenuItem> MenuItems() const;
    // Runs a context menu command; false for an id the menu does not have.
    bool RunCommand(int id);

  private:
    void OnPaint(wxPaintEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightDoubleClick(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    EditorMode Mode() const { return owner_.Core().Mode(); }
    // The transformer side when the window is in transformer mode and not locked; else null.
    CTransformerSession* ActiveTransformer();
    // A key of the editor core in editor mode.
    void EditorKey(int virtual_key);
    void AltShortcut(int virtual_key);
    void StartPanning(const wxPoint& point);
    void EndPanning();
    void FollowDrag();
    void Redraw(bool needed);
    // Paints the window of the size; of the formula only what can show in the area.
    void Paint(wxDC& dc, const wxSize& bounds, const wxRect& shown);

    FormulapadWindowOwner& owner_;
    WxFontCache fonts_;
    EditorMouse editor_mouse_;
    PanningState panning_;
    wxCursor cursor_before_panning_;
    bool drag_cursor_ = false;
    int caption_offset_ = 0;
    // The caption offset the formula's origin was last set to.
    int laid_out_caption_offset_ = 0;
};

}  // namespace formulapad
