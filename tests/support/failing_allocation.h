#pragma once
// Makes one allocation of the calling thread fail with std::bad_alloc: the Nth from the moment
// of arming (1: the next). Other threads allocate as usual. For walking a construction through
// every allocation it makes: arm with N = 1, 2, ... until an armed run no longer fails.
// The replaced global allocation functions live in failing_allocation.cpp; a test program that
// links it allocates through them throughout, failing only while armed.
class FailingAllocation {
 public:
  explicit FailingAllocation(long nth);
  ~FailingAllocation();  // disarms
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;

  // The Nth allocation has come and failed.
  bool Failed() const;
};
