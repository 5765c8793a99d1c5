/*
 * Received bytes pass through two stages: TakeLine cuts one line off the front of pending_, and
 * Take consumes lines until one ends a reply. A reply of several lines may need several calls, so
 * code_ keeps its digits between them; an empty code_ means the next line must open a reply.
 */
#include "platform/ftp/ftp_reply_reader.h"

#include <cctype>

namespace platform {

namespace {

bool StartsWithCode(const std::string& line) {
  return line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) &&
         std::isdigit(static_cast<unsigned char>(line[1])) &&
         std::isdigit(static_cast<unsigned char>(line[2]));
}

}  // namespace

FtpReplyReader::Outcome FtpReplyReader::Take(Reply& reply) {
  std::string line;
  while (TakeLine(line)) {
    if (code_.empty()) {
      if (!StartsWithCode(line)) {
        reply = Reply{0, line};
        return Outcome::NotAReply;
      }
      code_ = line.substr(0, 3);
      // After "230-Hello" code_ stays "230", and "230-more" is passed over until "230 Done"
      // arrives.
      if (line.size() > 3 && line[3] == '-') continue;
    } else if (line.rfind(code_ + " ", 0) != 0 && line != code_) {
      continue;
    }
    reply = Reply{std::stoi(code_), line};
    code_.clear();
    return Outcome::Complete;
  }
  return pending_.size() > kLongestLine ? Outcome::LineTooLong : Outcome::NeedMore;
}

bool FtpReplyReader::TakeLine(std::string& line) {
  const auto end = pending_.find('\n');
  if (end == std::string::npos) return false;
  line = pending_.substr(0, end);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  pending_.erase(0, end + 1);
  return true;
}

}  // namespace platform
