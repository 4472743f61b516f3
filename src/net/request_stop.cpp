// The calling thread's stop flag (see request_stop.h).
#include "net/request_stop.h"

namespace gb {
namespace {

thread_local const std::atomic<bool>* threadStop = nullptr;

}  // namespace

RequestStopScope::RequestStopScope(const std::atomic<bool>* flag) : outer_(threadStop) { threadStop = flag; }

RequestStopScope::~RequestStopScope() { threadStop = outer_; }

const std::atomic<bool>* currentRequestStop() { return threadStop; }

bool requestsStopped() { return threadStop && threadStop->load(); }

}  // namespace gb
