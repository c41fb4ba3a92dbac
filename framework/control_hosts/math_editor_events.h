// The host's side of the formula editor's events: an abstract receiver with one operation per event, and a
// sink that connects to one editor control at a time and forwards its events to the receiver.
#pragma once

#include <cstdint>
#include <span>

#include "event_receiver.h"
#include "event_sink.h"
#include "hosted_control.h"

// Receives the editor's events; each operation does nothing unless overridden. The vertex is the editor's
// code of the operation clicked, the texts the engine text of the selected part. A receiver destroyed while
// a sink still names it gets no further event.
class CMathEditorEventsHandler : public control_hosts::EventReceiver {
  public:
    virtual ~CMathEditorEventsHandler() = default;

    virtual void OperationLClick() {}
    virtual void OperationDragDrop(std::int32_t /*vertex*/, const char* /*source*/,
                                   const char* /*destination*/) {}
    virtual void OperationRClick(std::int32_t /*vertex*/, const char* /*data*/) {}
    virtual void OperationDblClick(std::int32_t /*vertex*/, const char* /*data*/) {}
    virtual void FormulaTransformed() {}
    virtual void FormulaChanged() {}
    virtual void ToolsDialogClosed() {}
};

class CMathEditorEvents {
  public:
    explicit CMathEditorEvents(CMathEditorEventsHandler* handler = nullptr);
    CMathEditorEvents(const CMathEditorEvents&) = delete;
    CMathEditorEvents& operator=(const CMathEditorEvents&) = delete;
    // Disconnects from the editor it is still connected to, so the control never calls a sink that is gone.
    ~CMathEditorEvents();

    // Connects to the editor control of `editor` unless connected already (then nothing changes, not even
    // the handler). A non-null handler replaces the one held. A control without the editor's interface
    // leaves the sink unconnected.
    void Advise(const control_hosts::HostedControl* editor, CMathEditorEventsHandler* handler = nullptr);
    // Disconnects; nothing when not connected.
    void Unadvise();

    bool IsConnected() const { return static_cast<bool>(editor_); }
    // The editor interface of the connected control; null while not connected.
    com::IDispatch* GetEditor() const { return editor_.get(); }
    std::uint32_t GetCookie() const { return connection_.cookie(); }
    CMathEditorEventsHandler* GetHandler() const { return handler_.get(); }

  private:
    void Deliver(com::DispId event, std::span<com::Variant> args);

    com::ComPtr<com::IDispatch> editor_;
    com::EventConnection connection_;
    control_hosts::ReceiverRef<CMathEditorEventsHandler> handler_;
    com::ComPtr<com::EventSink> sink_;
};
