// Interval terms: their check and normal form, and the external form of unions.
#pragma once

#include "ovralg.h"

namespace ovr {

// Thrown as a long like kTimeOutCode: the host answers INTERVAL_ERROR for an inconsistent interval and
// NORES for equal bounds with different flags.
constexpr long kIntervalErrorCode = 3;
constexpr long kNoResultCode = 4;

}  // namespace ovr
