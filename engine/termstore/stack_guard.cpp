#include "stack_guard.h"

#include <pthread.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "report.h"

namespace ovr {
namespace {

// The reserve covers what runs between two checks: building a right-hand side, evaluating a procedure
// call, printing a trace line, a report. A quarter of the stack, at most 2 MiB.
constexpr std::size_t kMaxReserve = std::size_t{2} << 20;

// The lowest address the thread's stack may reach before the reserve; 1 when it is unknown, which no
// frame lies below.
std::uintptr_t stack_limit() {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return 1;
    void* base = nullptr;
    std::size_t size = 0;
    int failed = pthread_attr_getstack(&attr, &base, &size);
    pthread_attr_destroy(&attr);
    if (failed != 0) return 1;
    return reinterpret_cast<std::uintptr_t>(base) + std::min(size / 4, kMaxReserve);
}

// The calling thread's limit, 0 until its first check. Initialised by a constant, it needs no guard
// on every read, and the work of the first check stays out of the checks that follow.
thread_local std::uintptr_t thread_limit = 0;

[[gnu::noinline, gnu::cold]] std::uintptr_t learn_limit() {
    thread_limit = stack_limit();
    return thread_limit;
}

[[gnu::noinline, gnu::cold]] void stack_exhausted(const char* what) {
    throw request_error(std::string(what) + " nested too deeply: the stack is exhausted");
}

}  // namespace

void ensure_stack_room(const char* what) {
    std::uintptr_t limit = thread_limit;
    if (limit == 0) [[unlikely]]
        limit = learn_limit();
    if (reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < limit) stack_exhausted(what);
}

}  // namespace ovr
