#pragma once
// A growable byte stream with a read/write position. Appending keeps earlier bytes in place
// (capacity grows geometrically and is kept across Clear), so a picture is never copied once
// it has been appended. A writer may also fill the stream in place (Extend, then Truncate to
// what it wrote), which spares it a buffer of its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

class MemoryStream {
 public:
  void Clear() {
    size_ = 0;
    position_ = 0;
  }
  // Appends at the end (whatever the position) and leaves the position at the end.
  void Append(const void* data, std::size_t count) {
    const auto* first = static_cast<const std::uint8_t*>(data);
    if (count > storage_.size() - size_) {
      // The old bytes stay until the new ones are in, so data may lie in this stream.
      std::vector<std::uint8_t> grown(GrownStorage(count));
      std::copy_n(storage_.data(), size_, grown.data());
      std::copy_n(first, count, grown.data() + size_);
      storage_.swap(grown);
    } else if (count) {
      std::memmove(storage_.data() + size_, first, count);
    }
    size_ += count;
    position_ = size_;
  }
  // Grows the stream by count bytes of unspecified value for the caller to write, returns where
  // they begin and leaves the position at the end. The pointer holds until the stream grows.
  std::uint8_t* Extend(std::size_t count) {
    // Storage is only ever grown, never refilled, so extending into it costs nothing.
    if (count > storage_.size() - size_) storage_.resize(GrownStorage(count));
    const std::size_t at = size_;
    size_ += count;
    position_ = size_;
    return storage_.data() + at;
  }
  // Keeps the first size bytes (never more than it holds) and leaves the position at the end.
  void Truncate(std::size_t size) {
    size_ = std::min(size, size_);
    position_ = size;
  }
  // Reads up to count bytes from the position; returns the number read.
  std::size_t Read(void* buffer, std::size_t count) {
    const std::size_t available = position_ < size_ ? size_ - position_ : 0;
    const std::size_t n = count < available ? count : available;
    if (n) std::memcpy(buffer, storage_.data() + position_, n);
    position_ += n;
    return n;
  }
  std::size_t Position() const { return position_; }
  void SetPosition(std::size_t position) { position_ = position; }
  std::size_t Size() const { return size_; }
  const std::uint8_t* Data() const { return storage_.data(); }

 private:
  std::size_t GrownStorage(std::size_t count) const {
    return std::max(size_ + count, 2 * storage_.size());
  }

  // The stream is the first size_ bytes; the rest is room to grow into.
  std::vector<std::uint8_t> storage_;
  std::size_t size_ = 0;
  std::size_t position_ = 0;
};

}  // namespace platform
