// A program started as a user starts it, followed from outside on the X display of DISPLAY: its windows as
// they come up, its main window's painted mark, and what the display shows meanwhile. Shared by the start
// test and the start benchmark.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace program_start {

// Installs the build tree into the folder, as `cmake --install` does; true when that succeeds.
bool install_build(const std::filesystem::path& build, const std::filesystem::path& folder);

// A rectangle of the display as red, green and blue bytes, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// The program's top-level windows on the display: the main window is its first normal one, a splash a
// utility window.
struct Shown {
    Window main = 0;
    Window splash = 0;
};

class ProgramStart {
  public:
    ProgramStart();
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;
    // Ends the program if it still runs.
    ~ProgramStart();

    // False when the display cannot be opened.
    bool ok() const { return display_ != nullptr; }

    // Starts the program and runs until its main window carries the painted mark, calling `watch` after
    // every look at the display (at least every millisecond); false when the program did not get there in
    // time or ended first.
    bool Run(const std::filesystem::path& program, std::chrono::milliseconds timeout,
             const std::function<void(const Shown&)>& watch = {});
    // Ends the program and waits for it.
    void Stop();

    // From the start to the main window's painted mark.
    std::chrono::duration<double, std::milli> started_in() const { return painted_at_ - started_at_; }

    // The window's area on the display now; empty when the window is not viewable.
    Picture Capture(Window window) const;

  private:
    void follow(const XEvent& event, Shown& shown);

    Display* display_ = nullptr;
    Atom painted_ = 0;
    Atom window_type_ = 0;
    Atom normal_type_ = 0;
    Atom utility_type_ = 0;
    pid_t pid_ = 0;
    std::chrono::steady_clock::time_point started_at_;
    std::chrono::steady_clock::time_point painted_at_;
};

}  // namespace program_start
