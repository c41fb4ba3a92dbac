/*
 * Translates window events into calls on the ConditionEditor and paints the state it then holds.
 * The editor calls back for a new formula window, for the size of a text and, through the layout
 * handler set in the constructor, for a moved caret and a repaint after a new layout. Text is
 * drawn here from the layout's rectangles, while formulas are child windows that show themselves.
 * While read-only, characters, keys and clicks are not passed to the editor, but the wheel still
 * is.
 */
#include "condition_editor_ctrl.h"

#include <wx/caret.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/renderer.h>

#include "editor_formula.h"
#include "formula_island_window.h"
#include "module_settings.h"

namespace {

constexpr ColourRef kWhite = 0xFFFFFF;
constexpr std::size_t kMaxExtents = 4096;

// A key without an entry gives no value; OnKeyDown then skips the event, which lets typed letters
// arrive later as character events.
std::optional<EditorKey> editor_key(int key_code) {
    switch (key_code) {
        case WXK_BACK:
            return EditorKey::back;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            return EditorKey::enter;
        case WXK_END:
            return EditorKey::end;
        case WXK_HOME:
            return EditorKey::home;
        case WXK_LEFT:
            return EditorKey::left;
        case WXK_UP:
            return EditorKey::up;
        case WXK_RIGHT:
            return EditorKey::right;
        case WXK_DOWN:
            return EditorKey::down;
        case WXK_INSERT:
            return EditorKey::insert;
        case WXK_DELETE:
            return EditorKey::del;
        default:
            return std::nullopt;
    }
}

// Both sides keep red in the lowest byte, so the number passes unchanged: 0x0000FF is red.
wxColour colour_of(ColourRef colour) { return wxColour(static_cast<unsigned long>(colour)); }

}  // namespace

// The editor receives this window as formula factory and as text metrics. It is the last member,
// so it is built after the extent cache and destroyed before it. The class loader is kept as a
// plain pointer and used whenever a formula is made, so it must stay valid that long.
CConditionEditorCtrl::CConditionEditorCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position,
                                           const wxSize& size, com::ClassLoader* controls)
    : wxWindow(parent, id, position, size, wxWANTS_CHARS | wxCLIP_CHILDREN),
      controls_(controls),
      accent_colour_(colour_of(kWhite)),
      editor_(*this, *this, kWhite) {
    // wx must not erase the background itself: Paint covers the whole client area in one blit, and
    // an erase before it would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    editor_.SetCaretHeight(GetCharHeight());
    SetCaret(new wxCaret(this, 2, GetCharHeight()));
    editor_.SetBackColor(framework::CModuleSettings::GetColor(0).GetRGB());
    accent_colour_ = framework::CModuleSettings::GetColor(1);
    editor_.SetLayoutHandler([this] {
        UpdateCaret();
        Refresh(false);
    });

    Bind(wxEVT_PAINT, &CConditionEditorCtrl::OnPaint, this);
    Bind(wxEVT_SIZE, &CConditionEditorCtrl::OnSize, this);
    Bind(wxEVT_CHAR, &CConditionEditorCtrl::OnChar, this);
    Bind(wxEVT_KEY_DOWN, &CConditionEditorCtrl::OnKeyDown, this);
    Bind(wxEVT_LEFT_DOWN, &CConditionEditorCtrl::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CConditionEditorCtrl::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CConditionEditorCtrl::OnLeftUp, this);
    // The capture is already gone when this event arrives, so the drag ends without a
    // ReleaseMouse.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { editor_.EndThumbDrag(); });
    Bind(wxEVT_MOUSEWHEEL, &CConditionEditorCtrl::OnWheel, this);
    wxSize client = GetClientSize();
    editor_.SetClientSize(client.x, client.y);
}

CConditionEditorCtrl::~CConditionEditorCtrl() {
    // The formula windows go with the editor's items, before wx destroys the remaining children.
    editor_.SetLayoutHandler({});
    // The handler is already emptied, so a layout caused by the removal cannot reach the caret or
    // request a repaint of a window being destroyed.
    editor_.RemoveAllItems();
}

bool CConditionEditorCtrl::SetConditionText(const std::string& text) {
    editor_.SetConditionText(text);
    return true;
}

bool CConditionEditorCtrl::InsertFormula(const std::string* mathml) {
    editor_.InsertFormula(mathml);
    return true;
}

void CConditionEditorCtrl::SetBackColor(const wxColour& colour) {
    editor_.SetBackColor(colour.GetRGB());
    Refresh();
}

void CConditionEditorCtrl::SetReadOnly(bool read_only) {
    editor_.SetReadOnly(read_only);
    UpdateCaret();
}

void CConditionEditorCtrl::RemoveAllItems() {
    editor_.RemoveAllItems();
    Refresh();
}

std::unique_ptr<ConditionFormula> CConditionEditorCtrl::CreateFormula(int child_id) {
    // A click into a formula is a click of the editor at that point.
    auto forward_clicks = [this](wxWindow* window) {
        window->Bind(wxEVT_LEFT_DOWN, [this, window](wxMouseEvent& event) {
            // The event is in the formula window's coordinates: a click at (5, 3) in a formula
            // placed at (40, 20) reaches the editor as (45, 23).
            ClickAt(event.GetPosition() + window->GetPosition());
            event.Skip();
        });
    };
    if (controls_ != nullptr) {
        if (std::unique_ptr<EditorFormula> formula = EditorFormula::Create(*controls_, this, child_id)) {
            forward_clicks(formula->GetWindow());
            return formula;
        }
    }
    auto formula = std::make_unique<FormulaIslandWindow>(this, child_id);
    forward_clicks(formula.get());
    return formula;
}

ItemSize CConditionEditorCtrl::TextExtent(const std::string_view& text) {
    std::string key(text);
    if (auto known = extents_.find(key); known != extents_.end()) return known->second;
    // A full cache is emptied whole, which bounds its memory; a dropped text is simply measured
    // again.
    if (extents_.size() >= kMaxExtents) extents_.clear();
    wxSize extent = GetTextExtent(wxString::FromUTF8(text.data(), text.size()));
    return extents_[key] = ItemSize{extent.x, extent.y};
}

// The caret is moved even while hidden, so it is in place when next shown.
void CConditionEditorCtrl::UpdateCaret() {
    wxCaret* caret = GetCaret();
    if (caret == nullptr) return;
    CaretPoint at = editor_.CaretPosition();
    caret->Move(at.x, at.y);
    // wxCaret counts its Show calls: only a change of state is passed on.
    bool shown = editor_.caret_shown() && !editor_.read_only();
    if (caret->IsVisible() != shown) caret->Show(shown);
}

void CConditionEditorCtrl::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Paint(dc);
}

void CConditionEditorCtrl::Paint(wxDC& target) {
    wxSize size = GetClientSize();
    // The off-screen bitmap needs a positive width and height.
    if (size.x <= 0 || size.y <= 0) return;
    wxBitmap picture(size);
    wxMemoryDC dc(picture);
    dc.SetBackground(wxBrush(colour_of(editor_.back_colour())));
    dc.Clear();

    if (ScrollThumb thumb = editor_.Thumb(); thumb.shown) {
        const int h = size.y;
        wxRect strip(size.x - ConditionEditor::kIndicatorWidth, 0, ConditionEditor::kIndicatorWidth, h);
        wxRendererNative::Get().DrawPushButton(this, dc, strip, 0);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        // For a client width of 200 the strip covers x 190 to 199 and the channel 192 to 198,
        // leaving the button's edge visible around it.
        const int left = strip.x + 2, width = strip.width - 3;
        dc.DrawRectangle(left, 2, width, h - 4);
        dc.SetBrush(wxBrush(accent_colour_));
        dc.DrawRectangle(left, thumb.top, width, thumb.length);
    }

    // The font must be the one TextExtent measured with, or the text would not match the
    // rectangles of the layout.
    dc.SetFont(GetFont());
    dc.SetTextForeground(text_colour_);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // A line break takes part in the layout but has nothing to draw, so it is passed over like the
    // formulas.
    for (const ConditionLine& line : editor_.layout().lines())
        for (const ConditionItemNode* node : line.items)
            if (const auto* text = std::get_if<CConditionTextItem>(&node->value());
                text && text->text != "\n")
                dc.DrawText(wxString::FromUTF8(text->text), text->rect.left, text->rect.top);
    target.Blit(0, 0, size.x, size.y, &dc, 0, 0);
}

void CConditionEditorCtrl::OnSize(wxSizeEvent& event) {
    wxSize client = GetClientSize();
    editor_.SetClientSize(client.x, client.y);
    event.Skip();
}

void CConditionEditorCtrl::OnChar(wxKeyEvent& event) {
    if (editor_.read_only()) {
        event.Skip();
        return;
    }
    wxChar character = event.GetUnicodeKey();
    if (character != WXK_NONE) editor_.OnChar(static_cast<char32_t>(character));
}

void CConditionEditorCtrl::OnKeyDown(wxKeyEvent& event) {
    if (editor_.read_only()) {
        event.Skip();
        return;
    }
    // Tested before the key table, where M has no entry. The modifiers must be exactly Alt, so
    // Ctrl+Alt+M goes on to the character event.
    if (event.GetModifiers() == wxMOD_ALT && event.GetKeyCode() == 'M') {
        editor_.InsertFormula(nullptr);
        Refresh();
        return;
    }
    std::optional<EditorKey> key = editor_key(event.GetKeyCode());
    if (!key) {
        event.Skip();  // on to the character event
        return;
    }
    // The event is not skipped, so Return or Backspace does not come back as a character.
    editor_.OnKeyDown(*key);
    UpdateCaret();
}

void CConditionEditorCtrl::ClickAt(wxPoint at) {
    if (editor_.read_only()) return;
    SetFocus();
    editor_.Click(at.x, at.y);
    UpdateCaret();
}

void CConditionEditorCtrl::OnLeftDown(wxMouseEvent& event) {
    ClickAt(event.GetPosition());
    // The click has already gone to the editor, even inside the strip. Capturing the mouse keeps
    // motion and release events coming when the pointer leaves the window during the drag.
    if (!editor_.read_only() && editor_.Scrollable() && editor_.InIndicator(event.GetX())) {
        if (!HasCapture()) CaptureMouse();
        editor_.StartThumbDrag(event.GetY());
    }
    event.Skip();
}

void CConditionEditorCtrl::OnMotion(wxMouseEvent& event) {
    if (editor_.dragging() && event.LeftIsDown() && HasCapture()) editor_.DragThumb(event.GetY());
    event.Skip();
}

void CConditionEditorCtrl::OnLeftUp(wxMouseEvent& event) {
    // Releasing without holding the capture is an error in wx, and a plain click outside the strip
    // never takes it.
    if (HasCapture()) ReleaseMouse();
    editor_.EndThumbDrag();
    event.Skip();
}

void CConditionEditorCtrl::OnWheel(wxMouseEvent& event) { editor_.Wheel(event.GetWheelRotation()); }
