/*
 * Connects sinks to an object and calls them when it fires an event. FindConnectionPoint hands out
 * the embedded point, whose Advise and Unadvise edit the connection list that fire walks. Sinks
 * may change that list while an event runs, so the code identifies connections by cookie and not
 * by position.
 */
#include "connection_point.h"

#include <algorithm>

namespace com {

HRESULT EventSource::FindConnectionPoint(const Guid& iid, IConnectionPoint** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!has_events() || iid != info_.events_iid) return CONNECT_E_NOCONNECTION;
    // The point is a member of the object, so this reference counts on the owner and keeps the
    // whole object alive.
    point_.AddRef();
    *out = &point_;
    return S_OK;
}

HRESULT EventSource::fire(DispId id, std::span<Variant> args) {
    const EventInfo* event = find_event(info_, id);
    if (event == nullptr || event->args.size() != args.size()) return E_INVALIDARG;
    // A declared type of Empty accepts any argument type, but by-reference must still match.
    for (std::size_t i = 0; i < args.size(); ++i)
        if (args[i].is_ref() != event->args[i].by_ref ||
            (event->args[i].type != VarType::Empty && args[i].type() != event->args[i].type))
            return E_INVALIDARG;

    // A sink may connect or disconnect others during its call, which would invalidate iterators.
    // With cookies 1, 2, 3, if sink 1 disconnects 2, the lookup skips 2 and goes on to 3; a sink
    // added meanwhile waits for the next event.
    std::vector<std::uint32_t> cookies;
    cookies.reserve(connections_.size());
    for (const Connection& connection : connections_) cookies.push_back(connection.cookie);
    for (std::uint32_t cookie : cookies) {
        auto connection = std::find_if(connections_.begin(), connections_.end(),
                                       [cookie](const Connection& c) { return c.cookie == cookie; });
        if (connection == connections_.end()) continue;
        ComPtr<IDispatch> sink = connection->sink;
        // The sink's result is ignored, so one failing sink does not keep the event from the rest.
        sink->Invoke(id, Method, args, nullptr, nullptr);
    }
    return S_OK;
}

HRESULT EventSource::Point::QueryInterface(const Guid& iid, void** out) {
    bool known = iid == IUnknown::iid || iid == IConnectionPoint::iid;
    return hand_out(known ? static_cast<IConnectionPoint*>(this) : nullptr, out);
}

HRESULT EventSource::Point::GetConnectionInterface(Guid* iid) {
    if (iid == nullptr) return E_POINTER;
    *iid = source_.info_.events_iid;
    return S_OK;
}

HRESULT EventSource::Point::Advise(IUnknown* sink, std::uint32_t* cookie) {
    if (sink == nullptr || cookie == nullptr) return E_POINTER;
    *cookie = 0;
    // The event interface is a dispatch interface, so what the sink answers for it is an IDispatch.
    IDispatch* events = nullptr;
    if (failed(sink->QueryInterface(source_.info_.events_iid, reinterpret_cast<void**>(&events))))
        return CONNECT_E_CANNOTCONNECT;
    *cookie = source_.next_cookie_++;
    // Adopts the reference that QueryInterface already added, without adding another.
    source_.connections_.push_back({*cookie, ComPtr<IDispatch>::adopt(events)});
    return S_OK;
}

HRESULT EventSource::Point::Unadvise(std::uint32_t cookie) {
    auto& connections = source_.connections_;
    auto connection = std::find_if(connections.begin(), connections.end(),
                                   [cookie](const Connection& c) { return c.cookie == cookie; });
    if (connection == connections.end()) return CONNECT_E_NOCONNECTION;
    // The sink is released after it has left the list, so its release cannot reach a half-changed list.
    ComPtr<IDispatch> sink = std::move(connection->sink);
    connections.erase(connection);
    return S_OK;
}

}  // namespace com
