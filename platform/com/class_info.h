// What a server library says about one of its classes: identifiers, names, members, events and how to
// make an object. Registration, class factories and dispatch all work from this description.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "members.h"

namespace com {

struct ClassInfo {
    Guid clsid;
    // "Library.Class.1"; the version-independent form ("Library.Class") may be empty.
    std::string_view prog_id;
    std::string_view version_independent_prog_id;
    std::string_view description;
    // The dispatch (or dual) interface that `members` implement.
    Guid dispatch_iid;
    std::span<const MemberInfo> members;
    // The event interface that the object's connection point serves; empty `events` means none.
    Guid events_iid;
    std::span<const EventInfo> events;
    // Makes a new object and queries it for `iid`.
    HRESULT (*create)(const Guid& iid, void** out);
};

// The error a member raises before it fails; the dispatch layer hands it to the host once and forgets it.
struct PendingError {
    bool raised = false;
    std::string description;
};

// Looks a name up among the members (ASCII letters compare without case).
HRESULT find_member(const ClassInfo& info, std::string_view name, DispId* id);

// Runs one member of `object` (the class's own type, as the handlers expect). A failure that the member
// raised with text becomes DISP_E_EXCEPTION with `error` filled from it and from the class's ProgID and
// dispatch interface; `pending` is empty again afterwards. Nothing thrown by a member leaves this call.
HRESULT invoke_member(const ClassInfo& info, void* object, PendingError& pending, DispId id, InvokeKind kind,
                      std::span<Variant> args, Variant* result, ExceptionInfo* error);

const EventInfo* find_event(const ClassInfo& info, DispId id);

}  // namespace com
