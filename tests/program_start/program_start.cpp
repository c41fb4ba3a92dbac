/*
 * Starts a program as a child process and learns of its progress through X events. Run selects map
 * events on the root window, spawns the child and passes each event to follow, which fills Shown
 * and selects property changes on the main window; the painted mark on that window then ends the
 * loop. The two time points Run stores give started_in its span. A nonzero `pid_` stands for a
 * child not yet waited for: Run refuses to start while it is set, and Stop or an exit noticed in
 * Run clears it.
 */
#include "program_start.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "painted_mark.h"

extern char** environ;

namespace program_start {
namespace {

// The single quotes make the shell take spaces and characters such as `$` in the path literally.
std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The lowest set bit's position and the width of a colour mask of a true-colour picture.
int shift_of(unsigned long mask) {
    int shift = 0;
    // The test for zero is needed because a mask without set bits would shift forever. For 0xF800
    // the loop runs 11 times.
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    // Scales a channel of any width to 0..255. With the mask 0xF800 `top` is 31, so a value of 31
    // becomes 255 and 16 becomes 131. An empty mask gives 0 instead of a division by zero.
    const unsigned long value = (pixel & mask) >> shift_of(mask);
    const unsigned long top = mask >> shift_of(mask);
    return static_cast<std::uint8_t>(top == 0 ? 0 : value * 255 / top);
}

}  // namespace

bool install_build(const std::filesystem::path& build, const std::filesystem::path& folder) {
    std::error_code ignored;
    // Files left from an earlier install must not mix with the new ones. The outcome of the
    // removal is not looked at; the result depends on cmake's exit status alone.
    std::filesystem::remove_all(folder, ignored);
    return std::system(("cmake --install " + quoted(build) + " --prefix " + quoted(folder) + " >/dev/null")
                           .c_str()) == 0;
}

ProgramStart::ProgramStart() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) return;
    // With False as the last argument the atom is created if no client has used the name yet, so
    // it is valid for comparison before the program sets it.
    painted_ = XInternAtom(display_, framework::kPaintedProperty, False);
    window_type_ = XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False);
    normal_type_ = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_NORMAL", False);
    utility_type_ = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_UTILITY", False);
}

ProgramStart::~ProgramStart() {
    Stop();
    if (display_ != nullptr) XCloseDisplay(display_);
}

bool ProgramStart::Run(const std::filesystem::path& program, std::chrono::milliseconds timeout,
                       const std::function<void(const Shown&)>& watch) {
    if (display_ == nullptr || pid_ != 0) return false;
    // Without a window manager the program's top-level windows are children of the root window.
    const Window root = DefaultRootWindow(display_);
    // Selected before the spawn so that an early window cannot be missed. The XSync with True also
    // throws away events still queued, such as those of an earlier run.
    XSelectInput(display_, root, SubstructureNotifyMask);
    XSync(display_, True);
    const std::string path = program.string();
    char* const arguments[] = {const_cast<char*>(path.c_str()), nullptr};
    started_at_ = std::chrono::steady_clock::now();
    if (posix_spawn(&pid_, path.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        // After a failed spawn the value of `pid_` is not specified, and Stop would signal
        // whatever it held.
        pid_ = 0;
        return false;
    }
    Shown shown;
    bool painted = false;
    const auto deadline = started_at_ + timeout;
    while (!painted && std::chrono::steady_clock::now() < deadline) {
        while (!painted && XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            // follow goes first because it may set `shown.main`, or put back an event that the
            // next pass then tests.
            follow(event, shown);
            painted = event.type == PropertyNotify && event.xproperty.window == shown.main &&
                      event.xproperty.atom == painted_;
        }
        // Taken before `watch` runs, so the callback's time in this pass is not counted.
        if (painted) painted_at_ = std::chrono::steady_clock::now();
        if (watch) watch(shown);
        // With WNOHANG the call returns 0 while the child runs and its pid once it has ended,
        // which also reaps it.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = 0;
            return false;
        }
        if (!painted) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // After a timeout the child is still running and `pid_` stays set until Stop.
    XSelectInput(display_, root, NoEventMask);
    return painted;
}

void ProgramStart::follow(const XEvent& event, Shown& shown) {
    if (event.type != MapNotify || event.xmap.event != DefaultRootWindow(display_)) return;
    const Window window = event.xmap.window;
    Atom type = None;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window, window_type_, 0, 1, False, XA_ATOM, &actual, &format, &count,
                           &left, &data) == Success &&
        data != nullptr) {
        // Xlib hands back 32-bit property items as an array of `long`, the size of an Atom. A
        // window without the property leaves `type` at None, which counts as normal below.
        if (count == 1) type = *reinterpret_cast<Atom*>(data);
        XFree(data);
    }
    if (type == utility_type_ && shown.splash == 0) shown.splash = window;
    if ((type == normal_type_ || type == None) && shown.main == 0) {
        shown.main = window;
        // The mark may already be there when the map is read this late.
        XSelectInput(display_, window, PropertyChangeMask);
        // Property changes are selected before this read, so a mark set in between is caught by
        // one or the other. The event made here goes to the head of the queue, where Run handles
        // it like a real one.
        XEvent mark{};
        if (XGetWindowProperty(display_, window, painted_, 0, 1, False, AnyPropertyType, &actual, &format,
                               &count, &left, &data) == Success &&
            data != nullptr) {
            XFree(data);
            mark.type = PropertyNotify;
            mark.xproperty.window = window;
            mark.xproperty.atom = painted_;
            XPutBackEvent(display_, &mark);
        }
    }
}

void ProgramStart::Stop() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    // Waits without a time limit until the child has ended, so no zombie remains.
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
}

Picture ProgramStart::Capture(Window window) const {
    Picture picture;
    XWindowAttributes attributes;
    if (window == 0 || !XGetWindowAttributes(display_, window, &attributes) ||
        attributes.map_state != IsViewable)
        return picture;
    // The root window's pixels: what the display shows there, whoever painted it.
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), attributes.x, attributes.y,
                              attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr) return picture;
    picture.width = attributes.width;
    picture.height = attributes.height;
    // Three bytes for each pixel: 200 by 100 pixels take 60000.
    picture.rgb.reserve(static_cast<std::size_t>(picture.width) * picture.height * 3);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.rgb.push_back(channel(pixel, image->red_mask));
            picture.rgb.push_back(channel(pixel, image->green_mask));
            picture.rgb.push_back(channel(pixel, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return picture;
}

}  // namespace program_start
