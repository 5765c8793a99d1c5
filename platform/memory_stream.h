#pragma once
// A growable byte stream with a read/write position. Appending keeps earlier bytes in place
// (capacity grows geometrically and is kept across Clear), so a picture is never copied once
// it has been appended.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

class MemoryStream {
 public:
  void Clear() {
    bytes_.clear();
    position_ = 0;
  }
  // Appends at the end (whatever the position) and leaves the position at the end.
  void Append(const void* data, std::size_t count) {
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), first, first + count);
    position_ = bytes_.size();
  }
  // Reads up to count bytes from the position; returns the number read.
  std::size_t Read(void* buffer, std::size_t count) {
    const std::size_t available = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
    const std::size_t n = count < available ? count : available;
    if (n) std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
  }
  std::size_t Position() const { return position_; }
  void SetPosition(std::size_t position) { position_ = position; }
  std::size_t Size() const { return bytes_.size(); }
  const std::uint8_t* Data() const { return bytes_.data(); }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace platform
