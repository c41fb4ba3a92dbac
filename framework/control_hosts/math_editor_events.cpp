/*
 * Routes the editor's events to a receiver through a fixed table. The constructor subscribes the
 * sink to each event of the table; once Advise has connected the sink, an event enters Deliver,
 * which finds its row, checks the argument count and lets the row's function unpack the arguments
 * and call the receiver. editor_ doubles as the connected flag: Advise sets it as its last step
 * and Unadvise clears it.
 */
#include "math_editor_events.h"

#include <string>

#include "event_args.h"
#include "formulapad_ids.h"

namespace {

using Args = std::span<com::Variant>;
using control_hosts::event_arg;

// One row per event: its identifier, the number of arguments it carries and the receiver's operation it
// goes to. An event whose arguments do not match its row is dropped.
struct Route {
    com::DispId event;
    std::size_t arity;
    // A plain function pointer suffices because the row lambdas capture nothing, which also lets
    // the table be constexpr.
    void (*deliver)(CMathEditorEventsHandler& handler, Args args);
};

constexpr Route kRoutes[] = {
    {formulapad::ids::event::FormulaChanged, 0,
     [](CMathEditorEventsHandler& h, Args) { h.FormulaChanged(); }},
    {formulapad::ids::event::OperationDragDrop, 3,
     [](CMathEditorEventsHandler& h, Args a) {
         auto vertex = event_arg<std::int32_t>(a, 0);
         auto source = event_arg<std::string>(a, 1), destination = event_arg<std::string>(a, 2);
         // An argument that cannot be read as its type comes back empty, and the event is dropped.
         // The texts are locals of this function, so the receiver must copy what it wants to keep
         // after the call.
         if (vertex && source && destination)
             h.OperationDragDrop(*vertex, source->c_str(), destination->c_str());
     }},
    {formulapad::ids::event::OperationLClick, 0,
     [](CMathEditorEventsHandler& h, Args) { h.OperationLClick(); }},
    {formulapad::ids::event::OperationRClick, 2,
     [](CMathEditorEventsHandler& h, Args a) {
         auto vertex = event_arg<std::int32_t>(a, 0);
         auto data = event_arg<std::string>(a, 1);
         if (vertex && data) h.OperationRClick(*vertex, data->c_str());
     }},
    {formulapad::ids::event::OperationDblClick, 2,
     [](CMathEditorEventsHandler& h, Args a) {
         auto vertex = event_arg<std::int32_t>(a, 0);
         auto data = event_arg<std::string>(a, 1);
         if (vertex && data) h.OperationDblClick(*vertex, data->c_str());
     }},
    {formulapad::ids::event::FormulaTransformed, 0,
     [](CMathEditorEventsHandler& h, Args) { h.FormulaTransformed(); }},
    {formulapad::ids::event::ToolsDialogClosed, 0,
     [](CMathEditorEventsHandler& h, Args) { h.ToolsDialogClosed(); }},
};

}  // namespace

CMathEditorEvents::CMathEditorEvents(CMathEditorEventsHandler* handler)
    : sink_(com::EventSink::create(formulapad::ids::kEventsIid)) {
    handler_.reset(handler);
    // The callbacks hold `this`, which stays valid because the class can be neither copied nor
    // moved.
    for (const Route& route : kRoutes)
        sink_->on(route.event, [this, event = route.event](Args args) { Deliver(event, args); });
}

CMathEditorEvents::~CMathEditorEvents() { Unadvise(); }

void CMathEditorEvents::Advise(const control_hosts::HostedControl* editor,
                               CMathEditorEventsHandler* handler) {
    if (editor_ || editor == nullptr || editor->GetControl() == nullptr) return;
    com::ComPtr<com::IDispatch> control;
    if (com::failed(editor->GetControl()->QueryInterface(formulapad::ids::kDispatchIid, control.put_void())))
        return;
    // The handler is in place before the connection is made, so the first event already finds it.
    // It stays replaced even if connecting then fails.
    if (handler != nullptr) handler_.reset(handler);
    // Without a connection point no event can arrive: the sink stays unconnected.
    if (com::failed(connection_.connect(*control, formulapad::ids::kEventsIid, *sink_))) return;
    editor_ = std::move(control);
}

void CMathEditorEvents::Unadvise() {
    if (!editor_) return;
    // The connection is cut while editor_ still holds the control; only then is that reference
    // given up.
    connection_.disconnect();
    editor_.reset();
}

void CMathEditorEvents::Deliver(com::DispId event, Args args) {
    CMathEditorEventsHandler* handler = handler_.get();
    if (handler == nullptr) return;
    for (const Route& route : kRoutes)
        if (route.event == event) {
            // The receiver may end this sink from inside its operation: nothing of the sink is used after.
            if (args.size() == route.arity) route.deliver(*handler, args);
            return;
        }
}
