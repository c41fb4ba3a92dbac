/*
 * Looks up members and events in a class's static tables and runs the handlers behind late-bound
 * calls. Names are resolved to ids by find_member, and invoke_member then picks the handler by id
 * and kind of call. Exceptions from a handler are turned into result codes there, so none crosses
 * the interface.
 */
#include "class_info.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace com {
namespace {

// Folds ASCII letters only and ignores the locale, so "backcolor" finds "BackColor".
char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return fold(x) == fold(y); });
}

// A call may carry several kinds at once. With Method and PropertyGet both set, a method wins and
// the getter is the fallback; both kinds of put share one handler.
MemberHandler choose_handler(const MemberInfo& member, InvokeKind kind) {
    if ((kind & Method) != 0 && member.method != nullptr) return member.method;
    if ((kind & PropertyGet) != 0 && member.get != nullptr) return member.get;
    if ((kind & (PropertyPut | PropertyPutRef)) != 0 && member.put != nullptr) return member.put;
    return nullptr;
}

// The caller gets DISP_E_EXCEPTION, while the real code travels in error->code and is lost when
// error is null.
HRESULT report(const ClassInfo& info, HRESULT code, std::string description, ExceptionInfo* error) {
    if (error != nullptr) {
        error->code = code;
        error->description = std::move(description);
        error->source = std::string(info.prog_id);
        error->iid = info.dispatch_iid;
    }
    return DISP_E_EXCEPTION;
}

}  // namespace

HRESULT find_member(const ClassInfo& info, std::string_view name, DispId* id) {
    if (id == nullptr) return E_POINTER;
    for (const MemberInfo& member : info.members)
        if (same_name(member.name, name)) {
            *id = member.id;
            return S_OK;
        }
    return DISP_E_UNKNOWNNAME;
}

HRESULT invoke_member(const ClassInfo& info, void* object, PendingError& pending, DispId id, InvokeKind kind,
                      std::span<Variant> args, Variant* result, ExceptionInfo* error) {
    // Cleared first, so an error left by an earlier call cannot be reported for this one.
    pending = {};
    if (error != nullptr) *error = {};
    auto member = std::find_if(info.members.begin(), info.members.end(),
                               [id](const MemberInfo& m) { return m.id == id; });
    if (member == info.members.end()) return DISP_E_MEMBERNOTFOUND;
    MemberHandler handler = choose_handler(*member, kind);
    if (handler == nullptr) return DISP_E_MEMBERNOTFOUND;
    // Reached only once a handler is found; a failed lookup leaves the caller's result as it was.
    if (result != nullptr) *result = Variant();

    HRESULT code;
    try {
        code = handler(object, args, result);
    } catch (const std::bad_alloc&) {
        code = E_OUTOFMEMORY;
    } catch (const std::exception& failure) {
        return report(info, E_FAIL, failure.what(), error);
    } catch (...) {
        return report(info, E_UNEXPECTED, "Unexpected failure", error);
    }
    // A raised error counts only if the handler also failed; after a success it is dropped below.
    // A failure without one returns its code unchanged.
    if (failed(code) && pending.raised) {
        std::string description = std::move(pending.description);
        pending = {};
        return report(info, code, std::move(description), error);
    }
    pending = {};
    return code;
}

// The pointer leads into the class's own event table; null means that the id is unknown.
const EventInfo* find_event(const ClassInfo& info, DispId id) {
    for (const EventInfo& event : info.events)
        if (event.id == id) return &event;
    return nullptr;
}

}  // namespace com
