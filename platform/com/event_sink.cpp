/*
 * Receives events on the host's side and manages the connection that delivers them. EventSink
 * looks up a handler by dispid and runs it on the arguments it was given, so by-reference changes
 * reach the source. EventConnection holds the point and cookie from a successful Advise and gives
 * both up on disconnect.
 */
#include "event_sink.h"

namespace com {

ComPtr<EventSink> EventSink::create(const Guid& events_iid) {
    return ComPtr<EventSink>(new EventSink(events_iid));
}

HRESULT EventSink::QueryInterface(const Guid& iid, void** out) {
    // Advise queries for the event interface and uses the answer as an IDispatch, so that id must
    // be answered here too.
    bool known = iid == IUnknown::iid || iid == IDispatch::iid || iid == events_iid_;
    return hand_out(known ? static_cast<IDispatch*>(this) : nullptr, out);
}

std::uint32_t EventSink::Release() {
    std::uint32_t left = refs_.drop();
    if (left == 0) delete this;
    return left;
}

HRESULT EventSink::GetIDsOfNames(std::string_view, DispId*) { return DISP_E_UNKNOWNNAME; }

HRESULT EventSink::Invoke(DispId id, InvokeKind, std::span<Variant> args, Variant*, ExceptionInfo*) {
    auto handler = handlers_.find(id);
    if (handler == handlers_.end()) return S_OK;
    // The handler may disconnect this sink and so release it; the object must outlive its handler.
    ComPtr<EventSink> keep(this);
    handler->second(args);
    return S_OK;
}

EventConnection& EventConnection::operator=(EventConnection&& other) noexcept {
    if (this != &other) {
        disconnect();
        point_ = std::move(other.point_);
        cookie_ = std::exchange(other.cookie_, 0);
    }
    return *this;
}

HRESULT EventConnection::connect(IUnknown& object, const Guid& events_iid, IUnknown& sink) {
    // The old connection ends first, and stays ended even if the new one fails.
    disconnect();
    ComPtr<IConnectionPointContainer> container;
    if (HRESULT code = object.QueryInterface(IConnectionPointContainer::iid, container.put_void());
        failed(code))
        return code;
    ComPtr<IConnectionPoint> point;
    if (HRESULT code = container->FindConnectionPoint(events_iid, point.put()); failed(code)) return code;
    std::uint32_t cookie = 0;
    if (HRESULT code = point->Advise(&sink, &cookie); failed(code)) return code;
    point_ = std::move(point);
    cookie_ = cookie;
    return S_OK;
}

HRESULT EventConnection::disconnect() {
    if (cookie_ == 0) return S_FALSE;
    // The cookie is cleared before the call, so a nested disconnect finds nothing to do and
    // returns S_FALSE.
    HRESULT code = point_->Unadvise(std::exchange(cookie_, 0));
    point_.reset();
    return code;
}

}  // namespace com
