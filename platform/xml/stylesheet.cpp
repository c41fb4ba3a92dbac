/*
 * Compiles XSLT style sheets with libxslt and runs them so that what they read stays inside one
 * folder. compile and apply each hang a fence on the _private field of the libxslt object they
 * work with; the loader and the read check find it there, test addresses against its folder and
 * leave the cause of a refusal in it. On failure that cause is preferred to libxslt's own
 * messages. transform and transform_to_file share apply and differ in what becomes of the result
 * tree.
 */
#include "stylesheet.h"

#include <libxml/uri.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "atomic_file.h"
#include "hardened_parser.h"
#include "paths.h"

namespace platform::xml {

// The folder a compilation or a transformation may read from, and why it last refused a file.
struct StylesheetFence {
    std::filesystem::path folder;  // canonical
    std::string refusal;
};

namespace {

using Fence = StylesheetFence;

// Messages of the style sheet processor while this thread compiles; libxslt reports compilation errors
// only through its process-wide error function.
thread_local std::string* compile_messages = nullptr;

// The size is tested before appending, so the text can pass 2048 bytes by one piece: 2047 bytes
// held and 511 new ones make 2558. vsnprintf cuts a longer piece at 511.
void append_message(std::string& messages, const char* format, va_list arguments) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    if (messages.size() < 2048) messages += text;
}

void on_compile_message(void*, const char* format, ...) {
    // A thread that is not inside compile has nowhere to collect messages, so they are dropped.
    if (compile_messages == nullptr) return;
    va_list arguments;
    va_start(arguments, format);
    append_message(*compile_messages, format, arguments);
    va_end(arguments);
}

void on_transform_message(void* messages, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    append_message(*static_cast<std::string*>(messages), format, arguments);
    va_end(arguments);
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// The local file an address of a style sheet names, inside the fence; empty with fence.refusal set otherwise.
std::filesystem::path fenced_file(Fence& fence, std::string_view uri) {
    std::string path(uri);
    if (path.rfind("file://", 0) == 0) {
        char* unescaped = xmlURIUnescapeString(path.c_str() + 7, 0, nullptr);
        path = unescaped != nullptr ? unescaped : "";
        xmlFree(unescaped);
    } else if (path.find("://") != std::string::npos) {
        fence.refusal = "network addresses are refused: \"" + std::string(uri) + "\"";
        return {};
    }
    ConfinedPath confined = confine(fence.folder, path);
    if (!confined.ok()) {
        fence.refusal = confined.error;
        return {};
    }
    return confined.path;
}

// The load type decides the cast: libxslt passes a transformation for document() and a style sheet
// for xsl:include and xsl:import. Without a fence the loader refuses.
Fence* fence_of(void* context, xsltLoadType type) {
    if (type == XSLT_LOAD_DOCUMENT && context != nullptr)
        return static_cast<Fence*>(static_cast<xsltTransformContextPtr>(context)->_private);
    if (type != XSLT_LOAD_STYLESHEET) return nullptr;
    // Included and imported style sheets point to their parent, and compile sets _private on the
    // topmost one, so the walk must end there.
    auto style = static_cast<xsltStylesheetPtr>(context);
    while (style != nullptr && style->parent != nullptr) style = style->parent;
    return style != nullptr ? static_cast<Fence*>(style->_private) : nullptr;
}

// Every document the style sheet processor reads comes through here: nothing loads outside a fenced
// compilation or transformation, and what loads goes through the hardened parser.
xmlDocPtr fenced_loader(const xmlChar* uri, xmlDictPtr dictionary, int options, void* context,
                        xsltLoadType type) {
    Fence* fence = fence_of(context, type);
    if (fence == nullptr || uri == nullptr) return nullptr;
    const std::filesystem::path file = fenced_file(*fence, reinterpret_cast<const char*>(uri));
    if (file.empty()) return nullptr;
    std::optional<std::string> bytes = read_document_file(file, &fence->refusal);
    if (!bytes) return nullptr;
    std::string reason;
    // The file's own path becomes the base, so relative references inside the loaded document
    // resolve from where it lies.
    xmlDocPtr doc = parse_tree({*bytes, file.string(), true, dictionary, options}, &reason);
    if (doc == nullptr) fence->refusal = "\"" + file.string() + "\": " + reason;
    return doc;
}

// Returns 1 to allow the read and 0 to refuse it. A refusal by fenced_file also leaves its reason
// in the fence, where apply finds it.
int fenced_read_check(xsltSecurityPrefsPtr, xsltTransformContextPtr context, const char* uri) {
    auto fence = context != nullptr ? static_cast<Fence*>(context->_private) : nullptr;
    return fence != nullptr && uri != nullptr && !fenced_file(*fence, uri).empty() ? 1 : 0;
}

void install_fenced_loader() {
    static std::once_flag once;
    // Both setters change state of the whole process, so they run once however many threads
    // compile.
    std::call_once(once, [] {
        xsltSetLoaderFunc(fenced_loader);
        xsltSetGenericErrorFunc(nullptr, on_compile_message);
    });
}

// Security preferences that forbid writing and the network and fence reading; freed with the object.
class SecurityPrefs {
  public:
    SecurityPrefs() : prefs_(xsltNewSecurityPrefs()) {
        if (prefs_ == nullptr) return;
        xsltSetSecurityPrefs(prefs_, XSLT_SECPREF_READ_FILE, fenced_read_check);
        xsltSetSecurityPrefs(prefs_, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs_, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs_, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs_, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
    }
    SecurityPrefs(const SecurityPrefs&) = delete;
    SecurityPrefs& operator=(const SecurityPrefs&) = delete;
    ~SecurityPrefs() {
        if (prefs_ != nullptr) xsltFreeSecurityPrefs(prefs_);
    }
    xsltSecurityPrefsPtr get() const { return prefs_; }

  private:
    xsltSecurityPrefsPtr prefs_;
};

}  // namespace

Stylesheet::Stylesheet(_xsltStylesheet* style, std::unique_ptr<StylesheetFence> fence)
    : style_(style), fence_(std::move(fence)) {}

// The fence lives on the heap, so the pointer in the style sheet's _private stays valid when the
// object moves. Clearing other.style_ prevents a second free.
Stylesheet::Stylesheet(Stylesheet&& other) noexcept
    : style_(std::exchange(other.style_, nullptr)), fence_(std::move(other.fence_)) {}

Stylesheet& Stylesheet::operator=(Stylesheet&& other) noexcept {
    if (this != &other) {
        // The old style sheet is freed before the fence it points to is replaced.
        if (style_ != nullptr) xsltFreeStylesheet(style_);
        style_ = std::exchange(other.style_, nullptr);
        fence_ = std::move(other.fence_);
    }
    return *this;
}

Stylesheet::~Stylesheet() {
    // This runs before fence_ is destroyed, so _private stays valid while the style sheet is
    // freed.
    if (style_ != nullptr) xsltFreeStylesheet(style_);
}

std::optional<Stylesheet> Stylesheet::compile(const Document& stylesheet,
                                              const std::filesystem::path& readable_folder,
                                              std::string* error) {
    const auto fail = [&](std::string message) -> std::optional<Stylesheet> {
        if (error != nullptr) *error = std::move(message);
        return std::nullopt;
    };
    install_fenced_loader();
    auto fence = std::make_unique<Fence>();
    std::error_code ec;
    fence->folder = std::filesystem::canonical(readable_folder, ec);
    if (ec)
        return fail("the style sheet's folder \"" + readable_folder.string() +
                    "\" cannot be used: " + ec.message());
    if (stylesheet.native() == nullptr) return fail("no style sheet document");
    // libxslt alters the tree while compiling and owns it afterwards, so it gets a deep copy and
    // the caller's document stays as it was.
    xmlDocPtr copy = xmlCopyDoc(stylesheet.native(), 1);
    xsltStylesheetPtr style = copy != nullptr ? xsltNewStylesheet() : nullptr;
    if (style == nullptr) {
        if (copy != nullptr) xmlFreeDoc(copy);
        return fail("no memory for the style sheet");
    }
    // Must be set before parsing, because the loader runs inside xsltParseStylesheetUser and
    // refuses everything when it finds no fence.
    style->_private = fence.get();
    std::string messages;
    compile_messages = &messages;
    const bool compiled = xsltParseStylesheetUser(style, copy) == 0;
    // The pointer leads to a local string, so it is cleared as soon as parsing returns.
    compile_messages = nullptr;
    if (!compiled) {
        // After a failed parse the style sheet does not own the copy, so each is freed on its own;
        // after a success xsltFreeStylesheet frees both.
        xsltFreeStylesheet(style);
        xmlFreeDoc(copy);
        const std::string reason = !fence->refusal.empty() ? fence->refusal : trimmed(messages);
        return fail("the style sheet cannot be compiled" + (reason.empty() ? "" : ": " + reason));
    }
    return Stylesheet(style, std::move(fence));
}

xmlDocPtr Stylesheet::apply(const Document& input, std::string* error) const {
    const auto fail = [&](std::string message) -> xmlDocPtr {
        if (error != nullptr) *error = std::move(message);
        return nullptr;
    };
    if (input.native() == nullptr) return fail("no document to transform");
    SecurityPrefs prefs;
    xsltTransformContextPtr context = xsltNewTransformContext(style_, input.native());
    if (prefs.get() == nullptr || context == nullptr) {
        if (context != nullptr) xsltFreeTransformContext(context);
        return fail("no memory for the transformation");
    }
    // Each run has a fence of its own with an empty refusal, so a reason left by compiling or by
    // another run cannot turn up in its error.
    Fence fence{fence_->folder, {}};
    std::string messages;
    context->_private = &fence;
    xsltSetCtxtSecurityPrefs(prefs.get(), context);
    xsltSetTransformErrorFunc(context, &messages, on_transform_message);
    xmlDocPtr result = xsltApplyStylesheetUser(style_, input.native(), nullptr, nullptr, nullptr, context);
    // libxslt can return a tree although the run met an error or was stopped, so the state counts
    // too, and such a tree is freed below.
    const bool ok = result != nullptr && context->state == XSLT_STATE_OK;
    // The context points to the local fence, messages and preferences, so it is freed while they
    // still exist.
    xsltFreeTransformContext(context);
    if (ok) return result;
    if (result != nullptr) xmlFreeDoc(result);
    const std::string reason = !fence.refusal.empty() ? fence.refusal : trimmed(messages);
    return fail("the transformation failed" + (reason.empty() ? "" : ": " + reason));
}

std::optional<Document> Stylesheet::transform(const Document& input, std::string* error) const {
    xmlDocPtr result = apply(input, error);
    if (result == nullptr) return std::nullopt;
    // The result takes over the input's selection language, so positions in queries count alike on
    // both.
    return Document::adopt(result, input.selection_language());
}

bool Stylesheet::transform_to_file(const Document& input, const std::filesystem::path& file,
                                   std::string* error) const {
    xmlDocPtr result = apply(input, error);
    if (result == nullptr) return false;
    xmlChar* text = nullptr;
    int size = 0;
    const bool serialized = xsltSaveResultToString(&text, &size, result, style_) == 0;
    const std::string bytes(reinterpret_cast<const char*>(text), text != nullptr ? size : 0);
    // Buffer and tree are freed before the outcome is tested, so the failure path leaks neither.
    xmlFree(text);
    xmlFreeDoc(result);
    if (!serialized) {
        if (error != nullptr) *error = "the transformation's result cannot be written out";
        return false;
    }
    return write_file_atomically(file, bytes, error);
}

}  // namespace platform::xml
