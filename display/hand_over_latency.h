#pragma once
// How long pictures take from the cut that completes them (the stream client publishing into
// the hand-off) to being in their pane (after the GUI thread's assignment). One record per
// display thread, written and read on the GUI thread only. A fixed histogram of 10-microsecond
// buckets keeps it allocation-free and cheap: one clock reading at each end and one increment.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>

class HandOverLatency {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::microseconds kBucket{10};
  static constexpr int kBuckets = 5000;  // 50 ms; slower hand-overs count in the last bucket

  void Add(Clock::duration latency) {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(latency);
    const auto bucket = std::clamp<std::int64_t>(micros / kBucket, 0, kBuckets - 1);
    ++counts_[std::size_t(bucket)];
    ++count_;
    largest_ = std::max(largest_, micros);
  }

  void Merge(const HandOverLatency& other) {
    for (std::size_t i = 0; i < counts_.size(); ++i) counts_[i] += other.counts_[i];
    count_ += other.count_;
    largest_ = std::max(largest_, other.largest_);
  }

  std::uint64_t Count() const { return count_; }
  std::chrono::microseconds Largest() const { return largest_; }

  // The upper edge of the bucket holding the given fraction (0 to 1) of the hand-overs; zero
  // when none was recorded.
  std::chrono::microseconds Quantile(double fraction) const {
    if (count_ == 0) return {};
    const auto wanted = std::uint64_t(std::clamp(fraction, 0.0, 1.0) * double(count_ - 1)) + 1;
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < counts_.size(); ++i) {
      seen += counts_[i];
      if (seen >= wanted) return kBucket * std::int64_t(i + 1);
    }
    return kBucket * kBuckets;
  }

 private:
  std::array<std::uint32_t, kBuckets> counts_{};
  std::uint64_t count_ = 0;
  std::chrono::microseconds largest_{};
};
