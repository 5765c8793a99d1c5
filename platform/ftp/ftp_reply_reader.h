#pragma once
// Cuts the bytes an FTP server sends on its control connection into replies: lines ending in
// LF (a CR before it dropped), a reply being one "123 text" line or a "123-..." line followed by
// any lines up to the one starting "123 " or being just "123". Bytes may arrive split anywhere.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class FtpReplyReader {
 public:
  // A line longer than this is not waited for: the server is not speaking FTP.
  static constexpr std::size_t kLongestLine = 64 * 1024;

  struct Reply {
    int Code = 0;
    std::string Line;  // the last line, the one carrying the code
  };

  enum class Outcome {
    NeedMore,    // no complete reply in what has been received
    Complete,    // a reply was taken
    NotAReply,   // a reply's first line does not start with three digits; the line is given
    LineTooLong, // more than kLongestLine bytes without a line end
  };

  void Append(std::string_view received) { pending_.append(received); }
  // Takes the next complete reply from what has been received. After NotAReply or LineTooLong
  // the connection is of no further use.
  Outcome Take(Reply& reply);
  // Bytes received and not yet taken.
  std::size_t Pending() const { return pending_.size(); }

 private:
  bool TakeLine(std::string& line);

  std::string pending_;
  std::string code_;  // of the reply whose last line is still to come
};

}  // namespace platform
