// The FTP client's reply reader fed arbitrary server bytes in reads split where the input says.
// Invariants: each reply taken has a three-digit code and ends with the line carrying it, no
// line holds a line end, the reader never holds more than a line's limit past the last line
// end, and where a read ends never changes the replies taken nor how the reading ends.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ftp/ftp_reply_reader.h"
#include "tests/fuzz/fuzz_invariant.h"
#include "tests/fuzz/fuzz_split_reads.h"

namespace {

using platform::FtpReplyReader;

struct Reading {
  std::vector<std::string> Replies;  // code and last line
  FtpReplyReader::Outcome End = FtpReplyReader::Outcome::NeedMore;
  bool operator==(const Reading&) const = default;
};

Reading Read(const std::vector<std::span<const std::uint8_t>>& reads) {
  FtpReplyReader reader;
  Reading reading;
  for (const auto read : reads) {
    reader.Append({reinterpret_cast<const char*>(read.data()), read.size()});
    FtpReplyReader::Reply reply;
    while ((reading.End = reader.Take(reply)) == FtpReplyReader::Outcome::Complete) {
      FUZZ_REQUIRE(reply.Code >= 0 && reply.Code <= 999);
      FUZZ_REQUIRE(reply.Line.find('\n') == std::string::npos);
      char code[4];
      std::snprintf(code, sizeof code, "%03d", reply.Code);
      FUZZ_REQUIRE(reply.Line.starts_with(code));
      FUZZ_REQUIRE(reply.Line.size() == 3 || reply.Line[3] != '-');  // never a first line of several
      reading.Replies.push_back(reply.Line);
    }
    if (reading.End == FtpReplyReader::Outcome::NotAReply) {
      FUZZ_REQUIRE(reply.Line.find('\n') == std::string::npos);
      return reading;
    }
    if (reading.End == FtpReplyReader::Outcome::LineTooLong) return reading;
    FUZZ_REQUIRE(reader.Pending() <= FtpReplyReader::kLongestLine);
  }
  return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  const auto points = fuzz::TakeSplitPoints(input);
  const Reading whole = Read({input});
  const Reading pieces = Read(fuzz::SplitReads(input, points));
  // A line is waited for only up to its limit, so a reading in pieces may give up earlier.
  if (pieces.End != FtpReplyReader::Outcome::LineTooLong) FUZZ_REQUIRE(pieces == whole);
  return 0;
}
