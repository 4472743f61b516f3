#include "pages/page_worker.h"

#include "net/request_stop.h"
#include "platform/platform.h"

namespace gb {
namespace {

// How long one dispatching wait may last before idle_ is looked at again;
// the job also wakes the loop when it ends.
constexpr int kWaitSliceMs = 50;

}  // namespace

PageWorker::~PageWorker() { stop(); }

void PageWorker::start(Job job) {
  waitUntilIdle();
  stopping_ = false;
  idle_ = false;
  thread_ = std::thread([this, job = std::move(job)] {
    {
      const RequestStopScope requestsStopWithTheJob(&stopping_);
      job(stopping_);
    }
    idle_ = true;
    if (platform::hasBackend()) platform::backend().wake();
  });
}

void PageWorker::stop() {
  stopping_ = true;
  waitUntilIdle();
}

void PageWorker::waitUntilIdle() {
  while (!idle_) platform::backend().waitDispatching([this] { return idle_.load(); }, kWaitSliceMs);
  if (thread_.joinable()) thread_.join();
}

}  // namespace gb
