// Connection reuse per thread (see kept_connections.h).
#include "net/kept_connections.h"

namespace gb {
namespace {

thread_local KeptConnections* keeperOfThisThread = nullptr;

}  // namespace

KeptConnections::KeptConnections() : outer_(keeperOfThisThread) { keeperOfThisThread = this; }

// Nested keepers must end innermost first, or this reinstates one already destroyed.
KeptConnections::~KeptConnections() { keeperOfThisThread = outer_; }

MultiHandle takeKeptConnections() {
  // The move empties the keeper, so a request begun while another still waits gets null, not the
  // handle in use.
  return keeperOfThisThread ? std::move(keeperOfThisThread->multi_) : MultiHandle();
}

void keepConnections(MultiHandle multi) {
  if (keeperOfThisThread) keeperOfThisThread->multi_ = std::move(multi);
}

}  // namespace gb
