// Another program owning the clipboard, for tests: it takes the CLIPBOARD selection of the display and
// either never answers a request for it ("hang") or offers one target holding the given text. It prints
// "ready" once it owns the clipboard and ends by itself after the given seconds, or when it loses the
// clipboard.
//   clipboard_owner <seconds> hang
//   clipboard_owner <seconds> <target> <text>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Offer {
    Atom targets;
    Atom target;
    std::string text;
};

void answer(Display* display, const XSelectionRequestEvent& request, const Offer& offer) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // Old requestors name no property: the target stands for it.
    reply.property = request.property == None ? request.target : request.property;
    if (request.target == offer.targets) {
        const Atom atoms[] = {offer.targets, offer.target};
        XChangeProperty(display, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(atoms), 2);
    } else if (request.target == offer.target) {
        XChangeProperty(display, request.requestor, reply.property, offer.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offer.text.data()),
                        static_cast<int>(offer.text.size()));
    } else {
        reply.property = None;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
    const bool hang = argc == 3 && std::strcmp(argv[2], "hang") == 0;
    if (!hang && argc != 4) {
        std::fprintf(stderr, "usage: clipboard_owner <seconds> hang | <seconds> <target> <text>\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    Offer offer{XInternAtom(display, "TARGETS", False), None, {}};
    if (!hang) offer = {offer.targets, XInternAtom(display, argv[2], False), argv[3]};
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window) return 1;
    std::printf("ready\n");
    std::fflush(stdout);

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[1]));
    while (std::chrono::steady_clock::now() < end) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionClear) return 0;
            if (event.type == SelectionRequest && !hang) answer(display, event.xselectionrequest, offer);
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 50);
    }
    XCloseDisplay(display);
    return 0;
}
