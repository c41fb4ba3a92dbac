// The system clipboard's text for every program's windows. The clipboard belongs to whatever program put
// something on it last, and that program may answer late or never: nothing here waits on it longer than a
// bound, and whether Paste is offered is known without asking it at all. Call from the window thread, once
// wx has started GTK.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace framework {

// How long a paste waits for the clipboard's owner to hand over its text.
inline constexpr std::chrono::milliseconds kClipboardAnswerBound{200};

// Puts UTF-8 text on the clipboard; false when the clipboard cannot be opened.
bool PutTextOnClipboard(const std::string& text);

// The clipboard's text as UTF-8, in whichever text form its owner offers; nothing when it holds no text or
// its owner has not answered within the bound. Only clipboard events are handled while it waits.
std::optional<std::string> ReadClipboardText(std::chrono::milliseconds bound = kClipboardAnswerBound);

// Whether Paste should be offered, asked once (a menu opening): true when the owner offers text or has not
// said what it holds within the bound; false when the clipboard has no owner or holds no text.
bool ClipboardMayHoldText(std::chrono::milliseconds bound = kClipboardAnswerBound);

// Whether Paste should be offered, kept from the clipboard's change notifications: reading it costs nothing
// and never reaches the owner, so update-UI passes may ask it freely. Each change of owner is asked once,
// in the background, what it holds; until it answers, and when it never does, Paste is offered.
class ClipboardWatch {
  public:
    ClipboardWatch();
    ~ClipboardWatch();
    ClipboardWatch(const ClipboardWatch&) = delete;
    ClipboardWatch& operator=(const ClipboardWatch&) = delete;

    bool OffersText() const;

    // What the background answers write; shared with answers that come after the watch is gone.
    struct State;

  private:
    // GTK's "owner-change" of the clipboard; the arguments are GTK's clipboard, event and the watch.
    static void on_owner_change(void* clipboard, void* event, void* watch);
    void ask();

    std::shared_ptr<State> state_;
    unsigned long connection_ = 0;
};

}  // namespace framework
