// The requests to the fixture module that the host tests make: answered ones and failing ones.
#pragma once

namespace ovr::testing {

struct HostRequest {
    int solve_type;
    const char* task;
    const char* answer;  // "(none)" when none is handed out
};

// In this order, on a fresh machine: some answers count the requests before them.
inline constexpr HostRequest kAnsweredRequests[] = {
    {1, "1, 2", "2,1"},
    {2, "x", "f(x)"},
    {3, "4", "10"},
    {5, "x", "\"a b\t(c),endl1 space1 lapki1 lapki2 %41\""},
    {9, "y", "2.5,123456789012345678901234567890,y"},
    {10, "x", "1"},  // the start ran the module's task
    {6, "x", "1"},
    {6, "x", "2"},  // names keep what earlier requests left
    {1, "a, b", "b,a"},
};

inline constexpr HostRequest kFailedRequests[] = {
    {4, "1", "DIVISION_BY_ZERRO"},
    {4, "2", "TIME_OUT"},
    {4, "3", "INTERVAL_ERROR"},
    {4, "4", "NORES"},
    {4, "7", "(none)"},    // a code without a word
    {42, "x", "(none)"},   // no entry procedure
    {7, "x", "(none)"},    // a fatal report ends the request, not the process
    {8, "x", "TIME_OUT"},  // the watchdog: MAXDELAY is 1 second
};

// Texts the reader finds errors in, whatever it then makes of them.
inline constexpr const char* kMalformedTasks[] = {"1 +", "((1, 2", "f(,)", "\"open", ""};

}  // namespace ovr::testing
