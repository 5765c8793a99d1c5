#pragma once
// Test client for the simulated unit: sends one raw request and cuts the multipart answer into
// pictures by their Content-Length lines; reads the details headers back at their offsets.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/blocking_socket.h"

namespace unitsim_test {

using Bytes = std::vector<std::uint8_t>;

class UnitStreamClient {
 public:
  UnitStreamClient(std::uint16_t port, const std::string& request);
  // Status line and header lines of the answer, read up to the blank line.
  const std::string& Head() const { return head_; }
  std::string StatusLine() const { return head_.substr(0, head_.find("\r\n")); }
  // The next picture, or nullopt when the unit closed the connection or 5 s passed.
  std::optional<Bytes> NextPicture();
  // True when the unit closes the connection within 5 s (bytes before that are dropped).
  bool ClosedByUnit();

 private:
  bool Fill(std::size_t count);  // until buffer_ holds count bytes
  bool FillUntil(const std::string& text, std::size_t& found);

  platform::BlockingSocket socket_;
  std::string buffer_;
  std::string head_;
};

std::string Get(const std::string& target, const std::string& extraLines = "");

struct BinaryDetails {
  int Camera = -1;
  std::string Name;
  std::int64_t Seconds = 0;
  int Zone = -1;
};
// The first "Quillon" APP0 segment within the first 2000 bytes.
std::optional<BinaryDetails> ReadBinaryDetails(const Bytes& picture);
// The lines of the first comment segment within the first 2000 bytes, by key.
std::optional<std::map<std::string, std::string>> ReadTextDetails(const Bytes& picture);

// Seconds since 1970 for a UTC date and time.
std::int64_t UtcSeconds(int year, int month, int day, int hours, int minutes, int seconds);

}  // namespace unitsim_test
