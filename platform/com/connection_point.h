// Events: a host connects a sink (an IDispatch of the object's event interface) to the object's connection
// point and gets a cookie; the object fires each event to the connected sinks in the order they connected.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "class_info.h"

namespace com {

class IConnectionPoint : public IUnknown {
  public:
    static constexpr Guid iid = make_guid("{B196B286-BAB4-101A-B69C-00AA00341D07}");

    virtual HRESULT GetConnectionInterface(Guid* iid) = 0;
    // CONNECT_E_CANNOTCONNECT when the sink does not answer the event interface.
    virtual HRESULT Advise(IUnknown* sink, std::uint32_t* cookie) = 0;
    // CONNECT_E_NOCONNECTION for a cookie that is not connected.
    virtual HRESULT Unadvise(std::uint32_t cookie) = 0;

  protected:
    ~IConnectionPoint() = default;
};

class IConnectionPointContainer : public IUnknown {
  public:
    static constexpr Guid iid = make_guid("{B196B284-BAB4-101A-B69C-00AA00341D07}");

    virtual HRESULT FindConnectionPoint(const Guid& iid, IConnectionPoint** out) = 0;

  protected:
    ~IConnectionPointContainer() = default;
};

// The container and the connection point of one object. Both are parts of the object: their references
// are the object's, and queries other than for themselves go to the object.
class EventSource final : public IConnectionPointContainer {
  public:
    EventSource(IUnknown& owner, const ClassInfo& info) : owner_(owner), info_(info), point_(*this) {}
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;

    HRESULT QueryInterface(const Guid& iid, void** out) override { return owner_.QueryInterface(iid, out); }
    std::uint32_t AddRef() override { return owner_.AddRef(); }
    std::uint32_t Release() override { return owner_.Release(); }
    HRESULT FindConnectionPoint(const Guid& iid, IConnectionPoint** out) override;

    bool has_events() const { return !info_.events.empty(); }
    // Calls every connected sink with the event's dispid. A sink disconnected while the event runs (by
    // itself or by another sink) gets nothing more; a sink is kept alive during its own call. By-reference
    // arguments that one sink changes reach the next sink and the caller changed. E_INVALIDARG when the
    // event is not declared or the arguments do not match its declaration.
    HRESULT fire(DispId id, std::span<Variant> args);
    std::size_t connection_count() const { return connections_.size(); }

  private:
    class Point final : public IConnectionPoint {
      public:
        explicit Point(EventSource& source) : source_(source) {}
        HRESULT QueryInterface(const Guid& iid, void** out) override;
        std::uint32_t AddRef() override { return source_.AddRef(); }
        std::uint32_t Release() override { return source_.Release(); }
        HRESULT GetConnectionInterface(Guid* iid) override;
        HRESULT Advise(IUnknown* sink, std::uint32_t* cookie) override;
        HRESULT Unadvise(std::uint32_t cookie) override;

      private:
        EventSource& source_;
    };

    struct Connection {
        std::uint32_t cookie;
        ComPtr<IDispatch> sink;
    };

    IUnknown& owner_;
    const ClassInfo& info_;
    Point point_;
    std::vector<Connection> connections_;
    std::uint32_t next_cookie_ = 1;
};

}  // namespace com
