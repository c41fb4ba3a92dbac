/*
 * Prints a web view's page to a PDF file and turns the pages of a PDF file into images; the two
 * halves share no state. Printing is asynchronous: PrintViewToPdf starts the operation and
 * returns, while a heap-allocated PrintJob carries the callback and the failure flag through the
 * signals until the "finished" handler deletes it. RenderPdfPages does its work before it returns,
 * drawing each page on a cairo surface and copying the pixels.
 */
#include "pdf_printing.h"

#include <cairo.h>
#include <glib/gi18n.h>
#include <gtk/gtk.h>
#include <poppler.h>
#include <webkit2/webkit2.h>

#include <cmath>

namespace framework {
namespace {

struct PrintJob {
    std::function<void(bool)> done;
    bool failed = false;
};

// Only records the failure. The "finished" handler reports it, so the callback runs once and the
// job is freed in one place.
void on_failed(WebKitPrintOperation*, GError*, gpointer data) { static_cast<PrintJob*>(data)->failed = true; }

// "finished" follows "failed" as well; the operation is released once its signal handlers have returned.
void on_finished(WebKitPrintOperation* operation, gpointer data) {
    auto* job = static_cast<PrintJob*>(data);
    bool ok = !job->failed;
    // The callback is moved out because the job is deleted before it runs.
    std::function<void(bool)> done = std::move(job->done);
    delete job;
    g_idle_add(
        [](gpointer object) -> gboolean {
            g_object_unref(object);
            return G_SOURCE_REMOVE;
        },
        operation);
    if (done) done(ok);
}

}  // namespace

void PrintViewToPdf(wxWebView& view, const std::filesystem::path& pdf, std::function<void(bool)> done) {
    auto* web_view = static_cast<WebKitWebView*>(view.GetNativeBackend());
    gchar* uri = g_filename_to_uri(pdf.c_str(), nullptr, nullptr);
    // g_filename_to_uri gives null for a relative path. In this branch done runs before the
    // function returns, not later from a signal.
    if (web_view == nullptr || uri == nullptr) {
        g_free(uri);
        if (done) done(false);
        return;
    }
    GtkPrintSettings* settings = gtk_print_settings_new();
    // The file printer is named in the user's language.
    gtk_print_settings_set_printer(settings, g_dgettext("gtk30", "Print to File"));
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    g_free(uri);
    WebKitPrintOperation* operation = webkit_print_operation_new(web_view);
    webkit_print_operation_set_print_settings(operation, settings);
    g_object_unref(settings);
    // From here the job belongs to the signal handlers, which are connected before printing starts
    // so that no signal is missed.
    auto* job = new PrintJob{std::move(done)};
    g_signal_connect(operation, "failed", G_CALLBACK(on_failed), job);
    g_signal_connect(operation, "finished", G_CALLBACK(on_finished), job);
    webkit_print_operation_print(operation);
}

std::vector<wxImage> RenderPdfPages(const std::filesystem::path& pdf, double scale, std::string* error) {
    std::vector<wxImage> pages;
    GError* failure = nullptr;
    // A file URI needs an absolute path. If this call fails, the document is not opened, so
    // failure holds the error of whichever step went wrong.
    gchar* uri = g_filename_to_uri(std::filesystem::absolute(pdf).c_str(), nullptr, &failure);
    PopplerDocument* document = uri != nullptr ? poppler_document_new_from_file(uri, nullptr, &failure) : nullptr;
    g_free(uri);
    if (document == nullptr) {
        if (error != nullptr) *error = failure != nullptr ? failure->message : "cannot read " + pdf.string();
        if (failure != nullptr) g_error_free(failure);
        return pages;
    }
    for (int index = 0; index < poppler_document_get_n_pages(document); ++index) {
        PopplerPage* page = poppler_document_get_page(document, index);
        double width = 0, height = 0;
        poppler_page_get_size(page, &width, &height);
        // Rounded up so that a fraction of a pixel at the edge is not cut off: a width of 595 at
        // scale 96/72 gives 793.3, hence 794. The minimum of 1 keeps the surface and the image
        // from having no size.
        int w = std::max(1, static_cast<int>(std::ceil(width * scale)));
        int h = std::max(1, static_cast<int>(std::ceil(height * scale)));
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cairo = cairo_create(surface);
        // A new surface starts out black and the page paints only its own content, so the white
        // paper has to be laid down first.
        cairo_set_source_rgb(cairo, 1, 1, 1);
        cairo_paint(cairo);
        cairo_scale(cairo, scale, scale);
        poppler_page_render(page, cairo);
        cairo_destroy(cairo);
        // Drawing still pending must reach the memory before the pixels are read directly.
        cairo_surface_flush(surface);
        wxImage image(w, h);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // RGB24 keeps each pixel in a native 32-bit word with red in bits 16 to 23, so
                // shifting the word works in either byte order: 0x00FF8000 gives 255, 128, 0. Rows
                // are stride bytes apart, which may be more than w * 4.
                std::uint32_t pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
                image.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
            }
        cairo_surface_destroy(surface);
        g_object_unref(page);
        pages.push_back(std::move(image));
    }
    g_object_unref(document);
    return pages;
}

}  // namespace framework
