#pragma once
// The status line that opens the unit's reply to a stream request. Only its first 12 bytes
// are looked at; the reply is not parsed as HTTP beyond that.
#include <cstdint>
#include <span>

enum class ResponseStatus {
  NotYet,      // not a 200 or 401 line (or too short): the next read is checked again
  Ok200,       // pictures follow: no more checks on this channel
  Discard401,  // the unit wants authorization: nothing of the read is used
};

ResponseStatus CheckResponseStatus(std::span<const std::uint8_t> read);
