// The host's side of events: a sink that runs a handler per event dispid, and a connection that ends
// itself when it goes.
#pragma once

#include <functional>
#include <span>
#include <unordered_map>

#include "connection_point.h"

namespace com {

class EventSink final : public IDispatch {
  public:
    // Handlers get the event's arguments in parameter order; by-reference ones may be written.
    using Handler = std::function<void(std::span<Variant> args)>;

    // A sink for the event interface `events_iid`, with one reference for the caller.
    static ComPtr<EventSink> create(const Guid& events_iid);

    // Not to be called for an event from inside that event's own handler.
    void on(DispId id, Handler handler) { handlers_[id] = std::move(handler); }

    HRESULT QueryInterface(const Guid& iid, void** out) override;
    std::uint32_t AddRef() override { return refs_.add(); }
    std::uint32_t Release() override;
    HRESULT GetIDsOfNames(std::string_view name, DispId* id) override;
    // Events without a handler are answered with S_OK and ignored.
    HRESULT Invoke(DispId id, InvokeKind kind, std::span<Variant> args, Variant* result,
                   ExceptionInfo* error) override;

  private:
    explicit EventSink(const Guid& events_iid) : events_iid_(events_iid) {}
    ~EventSink() = default;

    Guid events_iid_;
    RefCount refs_;
    std::unordered_map<DispId, Handler> handlers_;
};

// One sink connected to one object's connection point; disconnects when it goes.
class EventConnection {
  public:
    EventConnection() = default;
    EventConnection(EventConnection&& other) noexcept
        : point_(std::move(other.point_)), cookie_(std::exchange(other.cookie_, 0)) {}
    EventConnection& operator=(EventConnection&& other) noexcept;
    ~EventConnection() { disconnect(); }

    // Connects `sink` to the connection point of `events_iid` that `object` offers.
    HRESULT connect(IUnknown& object, const Guid& events_iid, IUnknown& sink);
    HRESULT disconnect();
    bool connected() const { return cookie_ != 0; }
    std::uint32_t cookie() const { return cookie_; }

  private:
    ComPtr<IConnectionPoint> point_;
    std::uint32_t cookie_ = 0;
};

}  // namespace com
