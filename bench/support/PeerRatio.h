#pragma once
// Benchmarks set beside a peer (another program doing the same work) name the pair; once the
// run is over, each pair whose two benchmarks both ran prints the peer's time over ours.

#include <string>

namespace Bench {

// `ours` and `peer` are benchmark names (without "/iterations:N" and the like).
bool AddPeer(std::string ours, std::string peer, std::string what);

}  // namespace Bench
