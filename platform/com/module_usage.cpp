#include "module_usage.h"

#include <atomic>

namespace com::module_usage {
namespace {
// One per loaded library (the code is linked into each with hidden symbols): the count DllCanUnloadNow
// answers from belongs to the library itself, like its code.
std::atomic<long> live{0};
}  // namespace

void add() { live.fetch_add(1, std::memory_order_relaxed); }
void remove() { live.fetch_sub(1, std::memory_order_acq_rel); }
long count() { return live.load(std::memory_order_acquire); }

}  // namespace com::module_usage
