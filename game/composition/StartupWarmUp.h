#pragma once
// Library start-ups that are made once per run and would otherwise fall on the main scene's
// build frame. The HTTP and TLS libraries (the first request's client), the culture data of the
// player's language and of the neutral cultures, the settings files the first managers read
// (network, ads, every language's puzzle supply) and the unwinder's first use are made while the
// splash shows, on a thread of their own that ends when they are done; the main scene's build joins it first, at once when
// it has finished (as it has after the splash's second), else it waits for the rest. The saved
// state, which belongs to the main thread's world, is opened and checked on the splash's own
// frame, and the worker pool's threads are made there too.

namespace Game {

void StartWarmUp();
void FinishWarmUp();
// Whether the warm-up has done its work (benchmarks wait for it as the splash's second would).
bool WarmUpFinished();

}  // namespace Game
