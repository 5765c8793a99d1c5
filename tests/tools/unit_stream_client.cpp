#include "tests/tools/unit_stream_client.h"

#include <chrono>
#include <cstring>

namespace unitsim_test {
namespace {
constexpr int kWaitMs = 5000;
}

UnitStreamClient::UnitStreamClient(std::uint16_t port, const std::string& request) {
  socket_.Connect("127.0.0.1", port, kWaitMs);
  socket_.SendAll(request, kWaitMs);
  std::size_t end = 0;
  if (FillUntil("\r\n\r\n", end)) {
    head_ = buffer_.substr(0, end + 4);
    buffer_.erase(0, end + 4);
  }
}

bool UnitStreamClient::Fill(std::size_t count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  char chunk[65536];
  while (buffer_.size() < count) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    const long got = socket_.Receive(chunk, sizeof chunk, 200);
    if (got == 0) return false;
    if (got > 0) buffer_.append(chunk, std::size_t(got));
  }
  return true;
}

bool UnitStreamClient::FillUntil(const std::string& text, std::size_t& found) {
  while ((found = buffer_.find(text)) == std::string::npos)
    if (!Fill(buffer_.size() + 1)) return false;
  return true;
}

std::optional<Bytes> UnitStreamClient::NextPicture() {
  std::size_t end = 0;
  if (!FillUntil("\r\n\r\n", end)) return std::nullopt;
  const std::string partHead = buffer_.substr(0, end);
  buffer_.erase(0, end + 4);
  const auto length = partHead.find("Content-Length: ");
  if (partHead.find("--BOUNDARY") == std::string::npos || length == std::string::npos)
    return std::nullopt;
  const std::size_t size = std::stoul(partHead.substr(length + 16));
  if (!Fill(size + 2)) return std::nullopt;
  Bytes picture(buffer_.begin(), buffer_.begin() + std::ptrdiff_t(size));
  buffer_.erase(0, size + 2);
  return picture;
}

bool UnitStreamClient::ClosedByUnit() {
  buffer_.clear();
  while (Fill(buffer_.size() + 1)) buffer_.clear();
  try {
    char byte;
    return socket_.Receive(&byte, 1, 10) == 0;
  } catch (...) {
    return true;  // a reset counts as closed as well
  }
}

std::string Get(const std::string& target, const std::string& extraLines) {
  return "GET " + target + " HTTP/1.0\r\n" + extraLines + "\r\n";
}

std::optional<BinaryDetails> ReadBinaryDetails(const Bytes& picture) {
  const std::size_t window = std::min<std::size_t>(picture.size(), 2000);
  for (std::size_t at = 0; at + 63 < window; ++at) {
    if (picture[at] != 0xFF || picture[at + 1] != 0xE0 ||
        std::memcmp(&picture[at + 4], "Quillon", 8) != 0)
      continue;
    BinaryDetails details;
    const std::uint8_t* time = &picture[at + 24];
    details.Seconds = std::int32_t(std::uint32_t(time[0]) << 24 | std::uint32_t(time[1]) << 16 |
                                   std::uint32_t(time[2]) << 8 | time[3]);
    details.Zone = picture[at + 30];
    details.Camera = picture[at + 32];
    for (std::size_t i = at + 62; i < picture.size() && picture[i] != 0; ++i)
      details.Name += char(picture[i]);
    return details;
  }
  return std::nullopt;
}

std::optional<std::map<std::string, std::string>> ReadTextDetails(const Bytes& picture) {
  const std::size_t window = std::min<std::size_t>(picture.size(), 2000);
  for (std::size_t at = 0; at + 4 < window; ++at) {
    if (picture[at] != 0xFF || picture[at + 1] != 0xFE) continue;
    const std::size_t length = std::size_t(picture[at + 2]) << 8 | picture[at + 3];
    const std::string text(picture.begin() + std::ptrdiff_t(at + 4),
                           picture.begin() + std::ptrdiff_t(at + 2 + length));
    std::map<std::string, std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
      const auto end = text.find("\r\n", start);
      if (end == std::string::npos) return std::nullopt;  // every line ends in CR LF
      const std::string line = text.substr(start, end - start);
      const auto colon = line.find(": ");
      if (colon != std::string::npos) lines[line.substr(0, colon)] = line.substr(colon + 2);
      start = end + 2;
    }
    return lines;
  }
  return std::nullopt;
}

std::int64_t UtcSeconds(int year, int month, int day, int hours, int minutes, int seconds) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year(year) / month / day};
  return duration_cast<std::chrono::seconds>(date.time_since_epoch()).count() + hours * 3600 +
         minutes * 60 + seconds;
}

}  // namespace unitsim_test
