// The sending end of hand-overs: delivers one message to a program's endpoint, starting the program from
// the install folder when none runs, and answers delivered only when the receiver has taken the message,
// and not delivered only when it cannot have taken it. Every wait is bounded.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "handover_message.h"

namespace platform {

enum class HandoverStatus {
    delivered,    // the receiver queued the message
    invalid,      // a bad endpoint name, a text over the bound, or no usable runtime folder
    not_started,  // nothing answered and the program could not be started (missing, not executable)
    not_running,  // nothing answered: the endpoint is never started, or it did not come up in time
    // The receiver did not take the message: it stayed busy, it did not read the whole message in time, or it
    // closed the connection without taking it.
    no_answer,
    // The receiver has the whole message but did not confirm in time: it may yet take it, so sending it again
    // may deliver it twice.
    unconfirmed,
    refused,  // the receiver could not take the message (its queue is full)
};

struct HandoverResult {
    HandoverStatus status = HandoverStatus::invalid;
    std::string error;  // what happened, for the log, unless delivered

    bool delivered() const { return status == HandoverStatus::delivered; }
};

struct HandoverWaits {
    std::chrono::milliseconds start{15000};  // for a started program's endpoint to come up
    std::chrono::milliseconds answer{5000};  // for the receiver to confirm, from the connection on
};

class HandoverSender {
  public:
    HandoverSender(std::filesystem::path runtime_folder, std::filesystem::path install_folder,
                   HandoverWaits waits = {});

    // Sends the message to the endpoint. When nothing answers and the endpoint names a program, starts it
    // (no command line, the caller's environment and folder, in a session of its own so that it outlives
    // the sender) and waits for its endpoint.
    HandoverResult send(const HandoverEndpoint& target, const HandoverMessage& message) const;

  private:
    std::filesystem::path runtime_folder_;
    std::filesystem::path install_folder_;
    HandoverWaits waits_;
};

}  // namespace platform
