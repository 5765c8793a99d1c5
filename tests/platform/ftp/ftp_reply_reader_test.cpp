// The FTP reply reader: lines split anywhere, multi-line replies, and what ends the reading.
#include "platform/ftp/ftp_reply_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::FtpReplyReader;

// Feeds the bytes one at a time and takes every reply completed on the way.
std::vector<std::string> TakeByteByByte(const std::string& bytes, FtpReplyReader::Outcome& end) {
  FtpReplyReader reader;
  std::vector<std::string> lines;
  FtpReplyReader::Reply reply;
  end = FtpReplyReader::Outcome::NeedMore;
  for (const char c : bytes) {
    reader.Append(std::string(1, c));
    while ((end = reader.Take(reply)) == FtpReplyReader::Outcome::Complete)
      lines.push_back(std::to_string(reply.Code) + "|" + reply.Line);
    if (end != FtpReplyReader::Outcome::NeedMore) break;
  }
  return lines;
}

TEST(FtpReplyReader, CutsRepliesSplitAnywhere) {
  FtpReplyReader::Outcome end;
  EXPECT_EQ(TakeByteByByte("220 ready\r\n230-Welcome\r\n 230 not yet\r\n230 in\r\n150\n226 done", end),
            (std::vector<std::string>{"220|220 ready", "230|230 in", "150|150"}));
  EXPECT_EQ(end, FtpReplyReader::Outcome::NeedMore);
}

TEST(FtpReplyReader, RefusesWhatIsNoReply) {
  FtpReplyReader reader;
  reader.Append("SSH-2.0-OpenSSH\r\n");
  FtpReplyReader::Reply reply;
  EXPECT_EQ(reader.Take(reply), FtpReplyReader::Outcome::NotAReply);
  EXPECT_EQ(reply.Line, "SSH-2.0-OpenSSH");
}

TEST(FtpReplyReader, GivesUpOnALineWithoutEnd) {
  FtpReplyReader reader;
  FtpReplyReader::Reply reply;
  reader.Append(std::string(FtpReplyReader::kLongestLine, '2'));
  EXPECT_EQ(reader.Take(reply), FtpReplyReader::Outcome::NeedMore);
  reader.Append("2");
  EXPECT_EQ(reader.Take(reply), FtpReplyReader::Outcome::LineTooLong);
}

}  // namespace
