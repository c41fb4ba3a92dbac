/*
 * Forwards the guide's two transformation events to a receiver chosen at construction. Each event
 * has its own member function, subscribed in the constructor, which looks up the receiver, unpacks
 * the arguments and calls it only if their count and types fit. Advise connects the sink and sets
 * guide_ last, so a non-null guide_ means connected.
 */
#include "refpane_ctrl_events.h"

#include <string>

#include "control_ids.h"
#include "event_args.h"

namespace refpane = control_hosts::refpane;

using control_hosts::event_arg;

CRefpaneCtrlEvents::CRefpaneCtrlEvents(CRefpaneCtrlEventsHandler* handler, framework::MessageSink& messages)
    : messages_(messages), sink_(com::EventSink::create(refpane::events_iid)) {
    handler_.reset(handler);
    sink_->on(refpane::event::applying_transformation,
              [this](std::span<com::Variant> args) { ApplyingTransformation(args); });
    sink_->on(refpane::event::applying_transformation_ext,
              [this](std::span<com::Variant> args) { ApplyingTransformationExt(args); });
}

CRefpaneCtrlEvents::~CRefpaneCtrlEvents() { Unadvise(); }

void CRefpaneCtrlEvents::Advise(const control_hosts::HostedControl* guide) {
    if (guide_ || guide == nullptr || guide->GetControl() == nullptr) return;
    com::ComPtr<com::IDispatch> control;
    // The interface stays in a local until the connection stands. If either step fails it is
    // released and guide_ remains null, so a later Advise can try again.
    if (com::failed(guide->GetControl()->QueryInterface(refpane::dispatch_iid, control.put_void()))) return;
    if (com::failed(connection_.connect(*control, refpane::events_iid, *sink_))) return;
    guide_ = std::move(control);
}

void CRefpaneCtrlEvents::Unadvise() {
    if (!guide_) return;
    connection_.disconnect();
    guide_.reset();
}

void CRefpaneCtrlEvents::ApplyingTransformation(std::span<com::Variant> args) {
    CRefpaneCtrlEventsHandler* handler = handler_.get();
    if (handler == nullptr) {
        // The receiver is looked up before the arguments are read, so this message appears even
        // for an event with unfit arguments. With a receiver present, such an event is dropped
        // without a message.
        messages_.ShowMessage("Sorry.\n Guide error!\nOnApplyingTransformation", "");
        return;
    }
    auto function = event_arg<std::uint32_t>(args, 0);
    auto action = event_arg<std::string>(args, 1), params = event_arg<std::string>(args, 2);
    // The exact count matters because the three reads would also succeed with a fourth argument
    // behind them.
    if (args.size() == 3 && function && action && params)
        handler->ApplyingTransformation(*function, action->c_str(), params->c_str());
}

void CRefpaneCtrlEvents::ApplyingTransformationExt(std::span<com::Variant> args) {
    CRefpaneCtrlEventsHandler* handler = handler_.get();
    if (handler == nullptr) {
        messages_.ShowMessage("Sorry.\nGuide error.\nOnApplyingTransformationEx.", "");
        return;
    }
    auto function = event_arg<std::uint32_t>(args, 0);
    auto type = event_arg<std::uint8_t>(args, 1);
    auto action = event_arg<std::string>(args, 2);
    // The three flags arrive as variant booleans; the comparisons with 0 below turn them into C++
    // bools, so the usual true value of -1 counts as true.
    auto need_dialog = event_arg<com::VariantBool>(args, 3);
    auto need_all = event_arg<com::VariantBool>(args, 4);
    auto multiple = event_arg<com::VariantBool>(args, 5);
    auto index = event_arg<std::uint8_t>(args, 6);
    auto params = event_arg<std::string>(args, 7);
    if (args.size() == 8 && function && type && action && need_dialog && need_all && multiple && index &&
        params)
        handler->ApplyingTransformationExt(*function, *type, action->c_str(), need_dialog->value != 0,
                                           need_all->value != 0, multiple->value != 0, *index,
                                           params->c_str());
}
