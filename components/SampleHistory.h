#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The last `capacity` samples of a stream, readable as one contiguous window: every sample is kept
// twice, `capacity` apart, so that the window never wraps. Zeros before the first sample.
class TSampleHistory {
public:
  explicit TSampleHistory(uint32_t capacity) : Capacity(capacity), Samples(std::size_t(capacity) * 2, 0.0) {}

  void Append(const double* samples, uint32_t count) {
    for (uint32_t n = 0; n < count; ++n) {
      Samples[Next] = Samples[Next + Capacity] = samples[n];
      Next = Next + 1 == Capacity ? 0 : Next + 1;
    }
  }
  // The last `count` samples (at most the capacity), oldest first.
  const double* Last(uint32_t count) const { return Samples.data() + Next + Capacity - count; }

private:
  uint32_t Capacity;
  uint32_t Next = 0;
  std::vector<double> Samples;
};
