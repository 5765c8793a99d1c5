#include "client/response_status.h"

#include <string_view>

ResponseStatus CheckResponseStatus(std::span<const std::uint8_t> read) {
  constexpr std::size_t kStatusLength = 12;
  if (read.size() < kStatusLength) return ResponseStatus::NotYet;
  const std::string_view status(reinterpret_cast<const char*>(read.data()), kStatusLength);
  if (status == "HTTP/1.0 401") return ResponseStatus::Discard401;
  if (status == "HTTP/1.0 200") return ResponseStatus::Ok200;
  return ResponseStatus::NotYet;
}
