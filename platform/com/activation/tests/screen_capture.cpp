/*
 * Copies the root window of the default X display into a flat RGB array through Xlib. The result
 * stays at size 0 by 0 when the display does not open or no image is returned. A display
 * connection is opened and closed in each call, so nothing is kept between captures.
 */
#include "screen_capture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

ScreenPixels capture_screen() {
    ScreenPixels pixels;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return pixels;
    Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image != nullptr) {
        pixels.width = attributes.width;
        pixels.height = attributes.height;
        pixels.rgb.reserve(static_cast<std::size_t>(pixels.width) * pixels.height * 3);
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x) {
                unsigned long pixel = XGetPixel(image, x, y);
                // The shifts fit a visual with red in bits 16 to 23, green in 8 to 15 and blue in
                // 0 to 7: pixel 0xFF8040 is stored as 255, 128, 64.
                pixels.rgb.push_back(static_cast<std::uint8_t>((pixel & image->red_mask) >> 16));
                pixels.rgb.push_back(static_cast<std::uint8_t>((pixel & image->green_mask) >> 8));
                pixels.rgb.push_back(static_cast<std::uint8_t>(pixel & image->blue_mask));
            }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixels;
}
