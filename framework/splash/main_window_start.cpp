#include "main_window_start.h"

#include <X11/Xatom.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace framework {
namespace {

// After the first paint of the window has reached the display: GTK presents a paint before it runs idle
// callbacks of this priority.
gboolean mark_painted(gpointer data) {
    GtkWidget* widget = static_cast<GtkWidget*>(data);
    if (GdkWindow* native = gtk_widget_get_window(widget); native != nullptr && GDK_IS_X11_WINDOW(native)) {
        Display* display = GDK_WINDOW_XDISPLAY(native);
        const long painted = 1;
        XChangeProperty(display, GDK_WINDOW_XID(native), XInternAtom(display, kPaintedProperty, False),
                        XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&painted),
                        1);
        XFlush(display);
    }
    g_object_unref(widget);
    return G_SOURCE_REMOVE;
}

gboolean on_first_draw(GtkWidget* widget, cairo_t*, gpointer) {
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(on_first_draw), nullptr);
    g_idle_add(mark_painted, g_object_ref(widget));
    return FALSE;
}

}  // namespace

void ShowMainWindow(wxTopLevelWindow& window) {
    // The first size event lays the window out, panes and all, before anything is on the display.
    window.SendSizeEvent();
    GtkWidget* widget = window.GetHandle();
    gtk_widget_realize(widget);
    if (GdkWindow* native = gtk_widget_get_window(widget)) {
        // The X server shows the background from the moment the window appears until the first paint.
        const wxColour colour = window.GetBackgroundColour();
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gdk_window_set_background_rgba(native, colour);
        G_GNUC_END_IGNORE_DEPRECATIONS
    }
    g_signal_connect_after(widget, "draw", G_CALLBACK(on_first_draw), nullptr);
    window.Show();
}

}  // namespace framework
