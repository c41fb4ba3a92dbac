// The smallest wx program with a main window like the calculator's (menu, toolbar, status bar, a client
// area): the start benchmark's yardstick for what GTK and wx themselves take. Its main window comes up as
// the programs' do and carries the same painted mark.
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/toolbar.h>

#include "main_window_start.h"

class BareApp final : public wxApp {
  public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Bare", wxDefaultPosition, wxSize(640, 480));
        auto* menu = new wxMenu;
        menu->Append(wxID_EXIT);
        auto* bar = new wxMenuBar;
        bar->Append(menu, "&File");
        frame->SetMenuBar(bar);
        wxToolBar* tools = frame->CreateToolBar();
        // A picture of its own, as the calculator's toolbar has: no icon theme is looked up.
        wxImage button(16, 16);
        button.SetRGB(wxRect(2, 2, 12, 12), 40, 80, 160);
        tools->AddTool(wxID_COPY, "Copy", wxBitmap(button));
        tools->Realize();
        frame->CreateStatusBar();
        new wxPanel(frame);
        SetTopWindow(frame);
        framework::ShowMainWindow(*frame);
        return true;
    }
};

wxIMPLEMENT_APP(BareApp);
