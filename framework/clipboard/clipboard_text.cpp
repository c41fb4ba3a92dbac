#include "clipboard_text.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

namespace framework {

struct ClipboardWatch::State {
    bool offers_text = true;
    unsigned question = 0;  // the latest question asked; answers to older ones are stale
};

namespace {

GtkClipboard* system_clipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

// Whether some program owns the clipboard: a question to the X server, never to the owner. Off X the
// owner is taken to be there.
bool clipboard_has_owner() {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return true;
    Display* x = gdk_x11_display_get_xdisplay(display);
    return XGetSelectionOwner(x, gdk_x11_get_xatom_by_name_for_display(display, "CLIPBOARD")) != None;
}

// Whether an owner that answered with these targets, or failed to (null), should have Paste offered.
bool targets_offer_text(GdkAtom* targets, gint count) {
    if (targets == nullptr || count <= 0) return clipboard_has_owner();
    return gtk_targets_include_text(targets, count) != FALSE;
}

// GTK calls an answer's callback once, when the owner answers or when GTK gives up on it, which may be long
// after the asker stopped waiting: the asker and the callback share what it writes.
struct Answer {
    bool done = false;
    bool offers_text = false;
    std::optional<std::string> text;
};
using SharedAnswer = std::shared_ptr<Answer>;

void on_text(GtkClipboard*, const gchar* text, gpointer data) {
    std::unique_ptr<SharedAnswer> answer(static_cast<SharedAnswer*>(data));
    if (text != nullptr) (*answer)->text = text;
    (*answer)->done = true;
}

void on_targets(GtkClipboard*, GdkAtom* targets, gint count, gpointer data) {
    std::unique_ptr<SharedAnswer> answer(static_cast<SharedAnswer*>(data));
    (*answer)->offers_text = targets_offer_text(targets, count);
    (*answer)->done = true;
}

// Handles clipboard events only (no keys, no paints, no idle passes) until the answer is done or the bound
// has passed. An owner in this process answers before the request returns.
void wait_for(const Answer& answer, std::chrono::milliseconds bound) {
    wxEventLoopGuarantor loop_running;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!answer.done && std::chrono::steady_clock::now() < deadline) {
        wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_CLIPBOARD);
        if (!answer.done) wxMilliSleep(1);
    }
}

// A watch's background question about one owner.
struct WatchQuestion {
    std::weak_ptr<ClipboardWatch::State> state;
    unsigned question;
};

void on_watched_targets(GtkClipboard*, GdkAtom* targets, gint count, gpointer data) {
    std::unique_ptr<WatchQuestion> asked(static_cast<WatchQuestion*>(data));
    std::shared_ptr<ClipboardWatch::State> state = asked->state.lock();
    if (state == nullptr || state->question != asked->question) return;
    state->offers_text = targets_offer_text(targets, count);
}

}  // namespace

bool PutTextOnClipboard(const std::string& text) {
    if (!wxTheClipboard->Open()) return false;
    const bool set = wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
    wxTheClipboard->Close();
    return set;
}

std::optional<std::string> ReadClipboardText(std::chrono::milliseconds bound) {
    auto answer = std::make_shared<Answer>();
    gtk_clipboard_request_text(system_clipboard(), on_text, new SharedAnswer(answer));
    wait_for(*answer, bound);
    if (!answer->done) return std::nullopt;
    return answer->text;
}

bool ClipboardMayHoldText(std::chrono::milliseconds bound) {
    auto answer = std::make_shared<Answer>();
    gtk_clipboard_request_targets(system_clipboard(), on_targets, new SharedAnswer(answer));
    wait_for(*answer, bound);
    return !answer->done || answer->offers_text;
}

void ClipboardWatch::on_owner_change(void*, void*, void* watch) {
    static_cast<ClipboardWatch*>(watch)->ask();
}

ClipboardWatch::ClipboardWatch() : state_(std::make_shared<State>()) {
    connection_ = g_signal_connect(system_clipboard(), "owner-change", G_CALLBACK(on_owner_change), this);
    ask();
}

ClipboardWatch::~ClipboardWatch() { g_signal_handler_disconnect(system_clipboard(), connection_); }

bool ClipboardWatch::OffersText() const { return state_->offers_text; }

void ClipboardWatch::ask() {
    // A new owner is offered Paste until it says it holds no text.
    state_->offers_text = true;
    ++state_->question;
    gtk_clipboard_request_targets(system_clipboard(), on_watched_targets,
                                  new WatchQuestion{state_, state_->question});
}

}  // namespace framework
