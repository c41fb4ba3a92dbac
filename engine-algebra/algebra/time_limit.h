// The time limit of an engine request as long canonical-form work sees it: products, powers, gcds,
// radicals and decimal expansions poll the machine's time-out flag between their steps, and a request
// past its limit ends with the engine code TIME_OUT. A poll costs one load of an atomic flag.
#pragma once

#include "interpreter.h"

namespace ovr {

class TimeLimit {
  public:
    // No limit: for work done outside any request.
    TimeLimit() = default;
    explicit TimeLimit(const TermStore& machine) : machine_(&machine) {}
    void operator()() const {
        if (machine_ != nullptr && machine_->timed_out()) throw kTimeOutCode;
    }

  private:
    const TermStore* machine_ = nullptr;
};

// One poll, where no TimeLimit is kept.
inline void poll_time_limit(const TermStore& machine) { TimeLimit{machine}(); }

}  // namespace ovr
