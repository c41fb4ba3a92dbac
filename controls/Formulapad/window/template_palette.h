// The template palette: one small tool window with an icon button for each template command that the
// school grade offers. A click runs the command on the target, the editor that had the focus last; the
// window tells its target when it goes.
#pragma once

#include <wx/window.h>

#include <map>
#include <memory>

#include "icon_button.h"

namespace formulapad {

class CToolsDialog {
  public:
    class Target {
      public:
        virtual ~Target() = default;
        virtual void InsertTemplateCommand(int id) = 0;
        // The palette window went while this was its target; asked only of a target that has a window.
        virtual void ToolsDialogClosed() = 0;
        virtual bool HasWindow() const = 0;
    };

    // The palette's background, also behind every button.
    static const wxColour kBackground;

    CToolsDialog() = default;
    // Takes the window down without telling the target: the palette itself is going.
    ~CToolsDialog();
    CToolsDialog(const CToolsDialog&) = delete;
    CToolsDialog& operator=(const CToolsDialog&) = delete;

    // Aims the palette at the target; opens its window, owned by `owner` and centred on the mouse, when it
    // has none. Answers whether it opened one.
    bool CreateToolsPalette(Target& target, wxWindow* owner);
    void DestroyPalettes();
    // Every editor that gets the focus aims the palette at itself, whether the window exists or not.
    void SetTarget(Target* target) { target_ = target; }
    Target* GetTarget() const { return target_; }

    wxWindow* Window() const { return window_; }
    // The button of a command id while the window is open; null when it is not shown.
    CIconButton* Button(int id) const;

  private:
    void Open(wxWindow* owner);
    void Closed();

    wxWindow* window_ = nullptr;
    Target* target_ = nullptr;
    std::map<int, CIconButton*> buttons_;
    // The window is deleted later than it is asked to go: its handlers check that the palette still lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The one palette of the process, shared by every editor control in it.
CToolsDialog& SharedToolsPalette();

}  // namespace formulapad
