/*
 * Builds a floating tool window with a button for each command offered to the current grade and
 * passes clicks to whichever target is set at that moment. Whether the user closes the window or
 * the program takes it down, Closed runs once: it forgets the window and buttons, then tells the
 * target. The handlers hold a weak reference to alive_, because the frame can outlast the palette
 * object.
 */
#include "template_palette.h"

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <algorithm>

#include "messages.h"
#include "template_commands.h"
#include "template_icons.h"
#include "wx_drawing_surface.h"

namespace formulapad {

const wxColour CToolsDialog::kBackground(0xD6, 0xE0, 0xEA);

CToolsDialog& SharedToolsPalette() {
    static CToolsDialog palette;
    return palette;
}

CToolsDialog::~CToolsDialog() {
    // Expiring alive_ first silences the handlers, and clearing the target before DestroyPalettes
    // keeps Closed from calling it.
    alive_.reset();
    target_ = nullptr;
    DestroyPalettes();
}

bool CToolsDialog::CreateToolsPalette(Target& target, wxWindow* owner) {
    // An open window is retargeted but keeps the buttons of the grade it was opened with.
    target_ = &target;
    if (window_ != nullptr) return false;
    Open(owner);
    return true;
}

void CToolsDialog::DestroyPalettes() {
    wxWindow* window = window_;
    if (window == nullptr) return;
    // Clearing window_ before Destroy makes the later destroy event fail its window_ == frame
    // test, so the target is not told twice.
    Closed();
    window->Destroy();
}

CIconButton* CToolsDialog::Button(int id) const {
    auto found = buttons_.find(id);
    return found == buttons_.end() ? nullptr : found->second;
}

void CToolsDialog::Closed() {
    window_ = nullptr;
    buttons_.clear();
    // The target is called last, from a local copy, so its callback already finds the palette
    // closed.
    Target* target = target_;
    target_ = nullptr;
    if (target != nullptr && target->HasWindow()) target->ToolsDialogClosed();
}

void CToolsDialog::Open(wxWindow* owner) {
    auto* frame = new wxFrame(owner, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_TOOL_WINDOW |
                                  wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR);
    window_ = frame;
    auto* panel = new wxPanel(frame);
    panel->SetBackgroundColour(kBackground);
    // While the mouse is over it the palette takes the focus, so that it receives the keys.
    auto take_focus = [panel](wxMouseEvent& event) {
        if (!panel->HasFocus()) panel->SetFocus();
        event.Skip();
    };
    panel->Bind(wxEVT_MOTION, take_focus);

    int grade = SchoolGrade();
    for (const TemplateCommand* command : PaletteButtons(grade)) {
        Box box = ButtonBox(*command);
        auto* button =
            new CIconButton(panel, command->id, wxPoint(box.left, box.top), wxSize(box.width, box.height));
        button->Style().background_in = button->Style().background_out = FromWxColour(kBackground);
        button->SetTooltipText(wxString::FromUTF8(ButtonTooltip(*command)));
        IconPair icons = MakeTemplateIcons(*command, kBackground);
        button->SetIcons(icons.in, icons.out);
        button->Bind(wxEVT_MOTION, take_focus);
        buttons_[command->id] = button;
    }
    std::weak_ptr<bool> alive = alive_;
    panel->Bind(wxEVT_BUTTON, [this, alive](wxCommandEvent& event) {
        if (!alive.expired() && target_ != nullptr) target_->InsertTemplateCommand(event.GetId());
    });
    frame->Bind(wxEVT_CLOSE_WINDOW, [frame](wxCloseEvent&) { frame->Destroy(); });
    // Destroy events of child windows travel up to the frame too, hence the check of the event's
    // object.
    frame->Bind(wxEVT_DESTROY, [this, alive, frame](wxWindowDestroyEvent& event) {
        if (!alive.expired() && event.GetEventObject() == frame && window_ == frame) Closed();
        event.Skip();
    });

    frame->SetClientSize(kPaletteWidth, PaletteHeight(grade));
    // Centred on the mouse, yet wholly on its display.
    wxPoint mouse = wxGetMousePosition();
    int display = wxDisplay::GetFromPoint(mouse);
    wxRect area = wxDisplay(display == wxNOT_FOUND ? 0 : display).GetClientArea();
    wxSize size = frame->GetSize();
    wxPoint at = mouse - size / 2;
    // GetRight is the last pixel inside, so 1 is added: with an area from 0 to 1919 and a width of
    // 60, x is at most 1860. The outer max wins for an oversized window, keeping its left edge
    // visible.
    at.x = std::max(area.x, std::min(at.x, area.GetRight() + 1 - size.x));
    at.y = std::max(area.y, std::min(at.y, area.GetBottom() + 1 - size.y));
    frame->Move(at);
    frame->Show();
}

}  // namespace formulapad
