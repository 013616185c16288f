#pragma once

// What the two chain examples ask of the buffers their sink hears: how many came, whether all had
// the size of the first, and their loudest sample. The sink calls Take on the clock thread while
// main waits in WaitFor, so everything here is guarded.

#include "buffers/KvSimpleDataBuffer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class TBufferTally {
public:
  explicit TBufferTally(int wanted) : Wanted(wanted) {}

  // For the sink's OnBuffer.
  void Take(IKvRealBuffer& buffer) {
    const std::lock_guard lock(Guard);
    if (Buffers == Wanted) return;  // buffers that come before the stop are not counted
    if (Buffers++ == 0) Size = buffer.GetCount();
    SameSize = SameSize && buffer.GetCount() == Size;
    for (uint32_t i = 0; i < buffer.GetCount(); ++i) Peak = std::max(Peak, std::abs(buffer.ReadData()[i]));
    if (Buffers == Wanted) Arrived.notify_one();
  }

  // Waits until the wanted buffers are in; the limit only keeps a broken chain from hanging.
  void WaitFor(std::chrono::seconds limit) {
    std::unique_lock lock(Guard);
    Arrived.wait_for(lock, limit, [&] { return Buffers == Wanted; });
  }

  // Read once the chain is stopped.
  int Buffers = 0;
  uint32_t Size = 0;  // of the first buffer
  bool SameSize = true;
  double Peak = 0;

private:
  const int Wanted;
  std::mutex Guard;
  std::condition_variable Arrived;
};
