// The host's side of the guide's events: an abstract receiver of the two transformation events, and a sink
// that connects to one guide at a time and forwards its events to the receiver.
#pragma once

#include <cstdint>
#include <span>

#include "event_receiver.h"
#include "event_sink.h"
#include "hosted_control.h"
#include "message_sink.h"

// The transformation the user picked in the guide: its number (the solve type of the engine request), what
// to do with it (1 apply to the selection, 2 build number-axis intervals, 3 check an answer), the step's
// description, the flags and formula index that shape the request, and further parameters.
class CRefpaneCtrlEventsHandler : public control_hosts::EventReceiver {
  public:
    virtual ~CRefpaneCtrlEventsHandler() = default;

    virtual void ApplyingTransformationExt(std::uint32_t ovlanFunction, std::uint8_t trType,
                                           const char* action, bool needDialog, bool needAllExpression,
                                           bool multyFormulaChoice, std::uint8_t formulaIndex,
                                           const char* additionalParams) = 0;
    virtual void ApplyingTransformation(std::uint32_t ovlanFunction, const char* action,
                                        const char* additionalParams) = 0;
};

class CRefpaneCtrlEvents {
  public:
    // Events that find no receiver (none given, or destroyed since) are reported to `messages`.
    explicit CRefpaneCtrlEvents(CRefpaneCtrlEventsHandler* handler,
                                framework::MessageSink& messages = framework::DefaultMessageSink());
    CRefpaneCtrlEvents(const CRefpaneCtrlEvents&) = delete;
    CRefpaneCtrlEvents& operator=(const CRefpaneCtrlEvents&) = delete;
    // Disconnects from the guide it is still connected to, so the guide never calls a sink that is gone.
    ~CRefpaneCtrlEvents();

    // Connects to the guide of `guide` unless connected already (then nothing changes). A control without
    // the guide's interface leaves the sink unconnected.
    void Advise(const control_hosts::HostedControl* guide);
    // Disconnects; nothing when not connected.
    void Unadvise();

    bool IsConnected() const { return static_cast<bool>(guide_); }
    com::IDispatch* GetGuide() const { return guide_.get(); }
    std::uint32_t GetCookie() const { return connection_.cookie(); }

  private:
    void ApplyingTransformation(std::span<com::Variant> args);
    void ApplyingTransformationExt(std::span<com::Variant> args);

    com::EventConnection connection_;
    com::ComPtr<com::IDispatch> guide_;
    control_hosts::ReceiverRef<CRefpaneCtrlEventsHandler> handler_;
    framework::MessageSink& messages_;
    com::ComPtr<com::EventSink> sink_;
};
