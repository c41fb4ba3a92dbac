// The time limit of an engine request as the polynomial loops see it: each step polls the
// interpreter's time-out flag, and a request past its limit ends with the engine code TIME_OUT.
#pragma once

#include "interpreter.h"

namespace ovr {

class TimeLimit {
  public:
    TimeLimit() = default;
    explicit TimeLimit(const Interpreter& in) : in_(&in) {}
    void operator()() const {
        if (in_ != nullptr && in_->timed_out()) throw kTimeOutCode;
    }

  private:
    const Interpreter* in_ = nullptr;
};

}  // namespace ovr
