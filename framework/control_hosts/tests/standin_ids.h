// Test members of the stand-in controls, beside the members of the controls they stand in for.
#pragma once

#include "dispatch.h"

namespace standin {

// (I4 event, arguments of the event...): fires the event with the arguments.
inline constexpr com::DispId fire_event = 900;
// BOOL property: while true every other call is refused with `refusal`.
inline constexpr com::DispId refuse_calls = 901;
// BSTR property, read only: the calls since it was last read, a line each: "<id> <M|G|P> <arguments>", an
// argument as its type and value ("I4 7", "BOOL -1", "BSTR \"x\""), "&" before a by-reference one.
inline constexpr com::DispId journal = 902;

inline constexpr const char* refusal = "Formula must not be empty!";

}  // namespace standin
