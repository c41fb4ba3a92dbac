// Sends the engine's output stream elsewhere for one scope. The old stream comes back however the scope
// ends, so that a procedure that throws (a time-out, a failure text) never leaves the store writing into
// a stream that is gone.
#pragma once

#include <ostream>

#include "term_store.h"

namespace ovr {

class OutputSwitch {
  public:
    OutputSwitch(TermStore& ts, std::ostream& to) : ts_(ts), saved_(&ts.out_stream()) {
        ts.set_out_stream(&to);
    }
    ~OutputSwitch() { ts_.set_out_stream(saved_); }
    OutputSwitch(const OutputSwitch&) = delete;
    OutputSwitch& operator=(const OutputSwitch&) = delete;

  private:
    TermStore& ts_;
    std::ostream* saved_;
};

}  // namespace ovr
