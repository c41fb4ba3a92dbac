// Lets an event sink hold its receiver without owning it and without ever calling one that is gone: each
// receiver carries a life token that ends with it, and the sink checks the token before every event.
#pragma once

#include <memory>

namespace control_hosts {

class EventReceiver {
  public:
    EventReceiver() = default;
    // A copy is another receiver with a life of its own; sinks keep following the original.
    EventReceiver(const EventReceiver&) {}
    EventReceiver& operator=(const EventReceiver&) { return *this; }
    std::weak_ptr<const void> life() const { return life_; }

  protected:
    ~EventReceiver() = default;

  private:
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

// A receiver held by a sink: null once the receiver is destroyed.
template <class Receiver>
class ReceiverRef {
  public:
    void reset(Receiver* receiver) {
        receiver_ = receiver;
        life_ = receiver != nullptr ? static_cast<const EventReceiver*>(receiver)->life()
                                    : std::weak_ptr<const void>();
    }
    Receiver* get() const { return life_.expired() ? nullptr : receiver_; }

  private:
    Receiver* receiver_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace control_hosts
