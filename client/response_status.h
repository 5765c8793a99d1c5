#pragma once
// The head of the reply to a stream request: its status line, of which only the first 12 bytes
// are looked at, and for an HTTP/1.1 200 reply the header fields up to the blank line, of which
// only the transfer coding matters. Both may arrive split across reads anywhere. One per
// channel, reset for each new connection; nothing outside the reads given is looked at.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

enum class ResponseStatus {
  NotYet,      // fewer than 12 bytes of the reply so far
  Ok200,       // pictures follow
  Discard401,  // the unit wants authorization: nothing of the reply is used
  Other,       // another status: the reply's bytes are scanned like any others
};

// What the first 12 bytes of a reply say; HTTP/1.0 and HTTP/1.1 alike.
ResponseStatus CheckResponseStatus(std::span<const std::uint8_t, 12> statusLine);

class ResponseHead {
 public:
  static constexpr std::size_t kStatusLength = 12;
  // A head that goes on longer than this is not read further: its reply is taken as not chunked.
  static constexpr std::size_t kLongestHead = 64 * 1024;
  // Of the first line, this much is kept for StatusLine.
  static constexpr std::size_t kLongestStatusLineKept = 80;

  // A new connection: its reply starts with the next byte.
  void Reset() { *this = ResponseHead(); }

  // Takes from the start of read the bytes still missing from the reply's first 12. Returns
  // true when this read completed them; Status() then says what they are.
  bool CollectStatusLine(std::span<const std::uint8_t> read);
  ResponseStatus Status() const { return status_; }

  // Keeps the part of read that belongs to the reply's first line; given every read of the
  // reply from its first byte, it does nothing once that line has ended.
  void KeepStatusLine(std::span<const std::uint8_t> read);
  // The reply's first line as far as it came and is kept, without its line end: what a host
  // shows of a refusal ("HTTP/1.0 404 Not Found"). Bytes as sent, control characters included.
  const std::string& StatusLine() const { return statusLineText_; }

  // Header fields are still to be read: the reply is an HTTP/1.1 200 whose blank line has not
  // come yet.
  bool FieldsDue() const { return fieldsDue_; }
  // Reads the head's part of read, which must follow the bytes given before (the status line's
  // bytes included); returns what follows the head, empty while the head goes on.
  std::span<const std::uint8_t> ReadFields(std::span<const std::uint8_t> read);
  // The head has ended and its last transfer coding is chunked: the body carries chunk framing.
  bool Chunked() const { return !fieldsDue_ && chunked_; }

 private:
  void EndLine();

  std::array<std::uint8_t, kStatusLength> statusLine_{};
  std::size_t statusBytes_ = 0;
  ResponseStatus status_ = ResponseStatus::NotYet;
  std::string statusLineText_;
  bool statusLineKept_ = false;  // its line end came, or as much as is kept
  bool fieldsDue_ = false;
  bool inStatusLine_ = true;
  std::size_t headBytes_ = 0;
  // The current line without its line end, as far as it is kept.
  std::string line_;
  bool lineCut_ = false;
  bool chunked_ = false;
};
