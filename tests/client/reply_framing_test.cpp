// The reply's head and framing as the read step meets them: the status line collected across
// reads, and chunked bodies whose framing must vanish before the cutter sees the bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/debug_output.h"
#include "read_step_fixture.h"
#include "tests/support/case_names.h"

namespace {

using namespace stream_test;

const Bytes kPlainHead = Text("HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace;boundary=b\r\n\r\n--b\r\n");
const Bytes kUnauthorized = Text("HTTP/1.0 401 Unauthorized\r\n\r\n");

// ---- Status line --------------------------------------------------------------------------

struct StatusCase {
  const char* name;
  std::vector<Bytes> reads;
  std::vector<ResponseStatus> results;  // of each read
  bool checkStillDue;
  int shown;
  std::string statusLine;  // the first line as kept for a host to show
};

const Bytes kA = Picture(Text("1"), 50, 13);

std::vector<StatusCase> StatusCases() {
  std::vector<Bytes> byteWise401;
  for (char c : std::string("HTTP/1.0 401")) byteWise401.push_back({std::uint8_t(c)});
  byteWise401.push_back(Cat({Text(" Unauthorized\r\n\r\n"), kA}));
  std::vector<ResponseStatus> byteWiseResults(11, ResponseStatus::NotYet);
  byteWiseResults.insert(byteWiseResults.end(), {ResponseStatus::Discard401, ResponseStatus::NotYet});
  return {
      {"200 then pictures", {Cat({kPlainHead, kA})}, {ResponseStatus::Ok200}, false, 1, "HTTP/1.0 200 OK"},
      {"401 discards the read", {Cat({kUnauthorized, kA})}, {ResponseStatus::Discard401}, true, 0,
       "HTTP/1.0 401 Unauthorized"},
      {"HTTP 1_1 200 like 1_0", {Cat({Text("HTTP/1.1 200 OK\r\n\r\n"), kA})}, {ResponseStatus::Ok200}, false, 1,
       "HTTP/1.1 200 OK"},
      {"HTTP 1_1 401 like 1_0", {Cat({Text("HTTP/1.1 401 Unauthorized\r\n\r\n"), kA})},
       {ResponseStatus::Discard401}, true, 0, "HTTP/1.1 401 Unauthorized"},
      {"other status scanned, check ends", {Cat({Text("HTTP/1.0 404 Not Found\r\n\r\n"), kA}), kA},
       {ResponseStatus::Other, ResponseStatus::NotYet}, false, 2, "HTTP/1.0 404 Not Found"},
      {"no status line: the first line up to what is kept",
       {Cat({Text(std::string(100, '-') + "\r\n"), kA})}, {ResponseStatus::Other}, false, 1,
       std::string(ResponseHead::kLongestStatusLineKept, '-')},
      {"401 split after seven bytes", {Text("HTTP/1."), Cat({Text("0 401 Unauthorized\r\n\r\n"), kA})},
       {ResponseStatus::NotYet, ResponseStatus::Discard401}, true, 0, "HTTP/1.0 401 Unauthorized"},
      {"401 a byte a read", byteWise401, byteWiseResults, true, 0, "HTTP/1.0 401 Unauthorized"},
      {"200 split in its code", {Text("HTTP/1.0 2"), Cat({Text("00 OK\r\n\r\n"), kA})},
       {ResponseStatus::NotYet, ResponseStatus::Ok200}, false, 1, "HTTP/1.0 200 OK"},
      {"401 beyond one buffer discards it all", {Cat({kUnauthorized, Bytes(150000, 'x'), kA})},
       {ResponseStatus::Discard401}, true, 0, "HTTP/1.0 401 Unauthorized"},
      {"reads after a 401 are discarded too", {kUnauthorized, kA},
       {ResponseStatus::Discard401, ResponseStatus::NotYet}, true, 0, "HTTP/1.0 401 Unauthorized"},
      {"after 200 a later 401 text is data", {kPlainHead, Cat({kUnauthorized, kA})},
       {ResponseStatus::Ok200, ResponseStatus::NotYet}, false, 1, "HTTP/1.0 200 OK"},
  };
}

void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class StatusLine : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusLine, DecidesWhetherTheReplyIsUsed) {
  const StatusCase& c = GetParam();
  Channel channel;
  channel.checkStatusLine = true;
  std::vector<ResponseStatus> results;
  std::size_t total = 0;
  for (const Bytes& read : c.reads) {
    results.push_back(channel.Notify(read));
    total += read.size();
    channel.TakePicture();
  }
  EXPECT_EQ(results, c.results);
  EXPECT_EQ(channel.checkStatusLine, c.checkStillDue);
  EXPECT_EQ(int(channel.shown.size()), c.shown);
  EXPECT_EQ(channel.bytesReceived, total);
  EXPECT_EQ(channel.reply.Head.StatusLine(), c.statusLine);
}

INSTANTIATE_TEST_SUITE_P(Replies, StatusLine, testing::ValuesIn(StatusCases()),
                         test_support::NamedBy(&StatusCase::name));

TEST(StatusLineChecks, EachChannelChecksItsOwnAndANewConnectionChecksAgain) {
  Channel first, second;
  first.checkStatusLine = second.checkStatusLine = true;
  EXPECT_EQ(first.Notify(kPlainHead), ResponseStatus::Ok200);
  EXPECT_TRUE(second.checkStatusLine);
  EXPECT_EQ(second.Notify(kUnauthorized), ResponseStatus::Discard401);
  // Reconnected with credentials: the new reply is read from its first byte.
  second.cutter.SetInitialState();
  second.reply.Reset();
  EXPECT_EQ(second.Notify(Cat({kPlainHead, kA})), ResponseStatus::Ok200);
  second.TakePicture();
  EXPECT_EQ(second.shown, std::vector<Bytes>{kA});
}

// ---- Chunked bodies -----------------------------------------------------------------------

const Bytes kChunkedHead =
    Text("HTTP/1.1 200 OK\r\nContent-Type: multipart/x-mixed-replace;boundary=ffmpeg\r\n"
         "Transfer-Encoding: chunked\r\n\r\n");
const Bytes kPart = Text("\r\n--ffmpeg\r\nContent-type: image/jpeg\r\n\r\n");
const Bytes kLastChunk = Text("0;done\r\nExpires: never\r\n\r\n");

std::string Hex(std::size_t value, const char* format) {
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<unsigned>(value));
  return text;
}

// The body sent in chunks that end at the given body offsets. The size lines take every form
// the framing allows: lower and upper case, leading zeros, blanks and extensions, quoted ones
// holding a semicolon.
Bytes Chunked(const Bytes& head, const Bytes& body, std::vector<std::size_t> ends, const std::string& lineEnd = "\r\n") {
  static const char* const kSizeForms[] = {"%x", "%X;name=value", "000%x \t;q=\"a;b\";x", "%x;e"};
  ends.push_back(body.size());
  Bytes stream = head;
  std::size_t from = 0;
  for (std::size_t i = 0; i < ends.size(); ++i) {
    if (ends[i] <= from) continue;
    stream = Cat({stream, Text(Hex(ends[i] - from, kSizeForms[i % 4]) + lineEnd),
                  Bytes(body.begin() + long(from), body.begin() + long(ends[i])), Text(lineEnd)});
    from = ends[i];
  }
  return Cat({stream, kLastChunk});
}

struct ChunkedFixture {
  Bytes a = Picture(Cat({Text("a"), {0xFF, 0xD9}}), 400, 21);
  Bytes b = Picture(Cat({Text("b"), Text("\r\n8\r\n")}), 300, 22);
  Bytes body = Cat({kPart, a, kPart, b, kPart});
  // Chunks end where a cut would hurt most: after the FF of an end marker, of a segment
  // marker, of a stuffed FF 00 and inside a segment's length.
  std::vector<std::size_t> ChunkEnds() const {
    const std::size_t atA = kPart.size();
    const std::size_t atB = atA + a.size() + kPart.size();
    const std::size_t stuffed = Find(a, {0xFF, 0x00});
    return {5, atA + 1, atA + Find(a, {0xFF, 0xFE}) + 1, atA + Find(a, {0xFF, 0xFE}) + 3,
            atA + stuffed + 1, atA + a.size() - 1, atA + a.size(), atB + 100, atB + b.size() - 1,
            atB + b.size() + 7};
  }
  Bytes Stream() const { return Chunked(kChunkedHead, body, ChunkEnds()); }
  // A split point in the part between the two pictures (which no chunk end cuts), so that each
  // picture ends in its own read.
  static std::size_t BetweenPictures(const Bytes& stream) {
    return Find(stream, kPart, Find(stream, Text("JFIF"))) + 3;
  }
};

struct SplitCase {
  const char* name;
  // Bytes the read boundaries sit behind, looked for in the stream, with an offset.
  std::vector<std::pair<std::string, int>> after;
};

const SplitCase kSplitCases[] = {
    {"inside Transfer-Encoding", {{"Transfer-En", 0}}},
    {"inside the blank line of the head", {{"chunked\r\n\r", 0}}},
    {"between a size and its CR", {{"\r\n\r\n5", 0}}},
    {"between CR and LF of a size line", {{"\r\n\r\n5\r", 0}}},
    {"between size digits", {{"\r\n213", -1}}},
    {"between leading zeros", {{"\r\n00", 0}}},
    {"between a size and its extension", {{"\r\n8c", 0}}},
    {"inside an extension", {{"name=va", 0}}},
    {"inside a quoted extension", {{"q=\"a;", 0}}},
    {"between data and its CR", {{"--f\r\n24", -4}}},
    {"between CR and LF after data", {{"--f\r\n24", -3}}},
    {"right after a chunk's line end", {{"--f\r\n", 0}}},
    {"inside the last chunk's extension", {{"0;do", 0}}},
    {"inside the trailer", {{"Expires: ne", 0}}},
    {"at several places at once", {{"Transfer-En", 0}, {"\r\n213", -1}, {"name=va", 0}, {"--f\r\n24", -3}}},
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class ChunkedSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(ChunkedSplit, FramingVanishesWhereverAReadEnds) {
  const ChunkedFixture fixture;
  const Bytes stream = fixture.Stream();
  std::vector<std::size_t> splits = {fixture.BetweenPictures(stream)};
  for (const auto& [text, offset] : GetParam().after) {
    const std::size_t at = Find(stream, Text(text));
    ASSERT_LT(at, stream.size()) << text;
    splits.push_back(at + text.size() + std::size_t(offset));
  }
  std::sort(splits.begin(), splits.end());
  Channel channel;
  channel.checkStatusLine = true;
  channel.Feed(stream, splits, true);
  EXPECT_EQ(channel.shown, (std::vector<Bytes>{fixture.a, fixture.b}));
  EXPECT_EQ(channel.found, 2);  // not the end marker inside a's comment
  EXPECT_TRUE(channel.reply.Body.Ended());
  EXPECT_EQ(channel.bytesReceived, stream.size());
}

INSTANTIATE_TEST_SUITE_P(Reads, ChunkedSplit, testing::ValuesIn(kSplitCases),
                         test_support::NamedBy(&SplitCase::name));

TEST(ChunkedReply, AnySplitAndByteWiseReadsGiveThePicturesWhole) {
  const ChunkedFixture fixture;
  const Bytes stream = fixture.Stream();
  const std::size_t between = fixture.BetweenPictures(stream);
  const std::vector<Bytes> expected = {fixture.a, fixture.b};
  for (std::size_t split = 1; split < stream.size(); ++split) {
    SCOPED_TRACE("split at " + std::to_string(split));
    Channel channel;
    channel.checkStatusLine = true;
    std::vector<std::size_t> splits = {std::min(split, between), std::max(split, between)};
    channel.Feed(stream, splits, true);
    ASSERT_EQ(channel.shown, expected);
  }
  Channel channel;
  channel.checkStatusLine = true;
  for (std::uint8_t byte : stream) {
    channel.Notify({byte});
    channel.TakePicture();
  }
  EXPECT_EQ(channel.shown, expected);
}

// Heads that mean chunked, written the ways a server may write them.
TEST(ChunkedReply, HeadsThatSayChunked) {
  const ChunkedFixture fixture;
  const std::pair<const char*, std::string> heads[] = {
      {"lower case and blanks", "HTTP/1.1 200 OK\r\ntransfer-encoding:   Chunked \r\n\r\n"},
      {"bare line feeds", "HTTP/1.1 200 OK\nTransfer-Encoding: chunked\n\n"},
      {"long other fields", "HTTP/1.1 200 OK\r\nX-Padding: " + std::string(5000, 'p') + "\r\nTransfer-Encoding: chunked\r\n\r\n"},
  };
  for (const auto& [name, head] : heads) {
    SCOPED_TRACE(name);
    const std::string lineEnd = std::string(name) == "bare line feeds" ? "\n" : "\r\n";
    const Bytes stream = Chunked(Text(head), fixture.body, fixture.ChunkEnds(), lineEnd);
    Channel channel;
    channel.checkStatusLine = true;
    channel.Feed(stream, {fixture.BetweenPictures(stream)}, true);
    EXPECT_EQ(channel.shown, (std::vector<Bytes>{fixture.a, fixture.b}));
  }
}

// Without chunked transfer coding in an HTTP/1.1 head the bytes go to the cutter as they came,
// chunk-like lines and all: the pictures are exactly those a plain cut finds.
TEST(ChunkedReply, OtherRepliesAreCutAsTheyCame) {
  const ChunkedFixture fixture;
  const std::pair<const char*, std::string> heads[] = {
      {"HTTP/1.0 never chunks", "HTTP/1.0 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"},
      {"no transfer coding", "HTTP/1.1 200 OK\r\nContent-Type: multipart/x-mixed-replace\r\n\r\n"},
      {"chunked not last", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked, gzip\r\n\r\n"},
      {"coding in another field's value", "HTTP/1.1 200 OK\r\nX-Note: Transfer-Encoding: chunked\r\n\r\n"},
      {"head never ends", "HTTP/1.1 200 OK\r\nX-Padding: " + std::string(ResponseHead::kLongestHead, 'p') +
                              "\r\nTransfer-Encoding: chunked\r\n\r\n"},
      {"not a 200", "HTTP/1.1 404 Not Found\r\nTransfer-Encoding: chunked\r\n\r\n"},
  };
  for (const auto& [name, head] : heads) {
    SCOPED_TRACE(name);
    // Chunks that end inside the entropy data, so the pictures still end, framing and all.
    const std::size_t atB = kPart.size() * 2 + fixture.a.size();
    const Bytes stream = Chunked(Text(head), fixture.body, {kPart.size() + 150, atB + 150});
    const std::vector<std::size_t> splits = {fixture.BetweenPictures(stream)};
    Channel plain;  // no status check: the cutter alone
    plain.Feed(stream, splits, true);
    Channel channel;
    channel.checkStatusLine = true;
    channel.Feed(stream, splits, true);
    EXPECT_EQ(channel.shown, plain.shown);
    ASSERT_EQ(channel.shown.size(), 2u);
    EXPECT_NE(channel.shown[0], fixture.a);  // the framing is still inside
  }
}

// Broken framing ends the body: what came before is shown, nothing after, and a trace line
// says why. Bytes after the last chunk are not data either.
TEST(ChunkedReply, BrokenFramingAndBytesAfterTheLastChunkAreNotData) {
  const Bytes a = Picture(Text("a"), 80, 31);
  const Bytes b = Picture(Text("b"), 80, 32);
  const Bytes first = Chunked(kChunkedHead, Cat({kPart, a, kPart}), {});
  const Bytes withoutLastChunk(first.begin(), first.end() - long(kLastChunk.size()));
  const std::string bSize = Hex(kPart.size() + b.size(), "%x");
  const std::pair<const char*, Bytes> endings[] = {
      {"size not hex", Cat({withoutLastChunk, Text("zz\r\n"), kPart, b})},
      {"size line of blanks", Cat({withoutLastChunk, Text(" 5\r\n"), kPart, b})},
      {"data longer than its size", Cat({withoutLastChunk, Text("2\r\n"), kPart, b, Text("\r\n")})},
      {"size beyond 60 bits", Cat({withoutLastChunk, Text("10000000000000000\r\n"), kPart, b})},
      {"after the last chunk", Cat({first, Text(bSize + "\r\n"), kPart, b, Text("\r\n")})},
  };
  for (const auto& [name, stream] : endings) {
    SCOPED_TRACE(name);
    Channel channel;
    channel.checkStatusLine = true;
    channel.traceEnabled = true;
    platform::DebugCapture capture;
    channel.Feed(stream, {withoutLastChunk.size()}, true);
    EXPECT_EQ(channel.shown, std::vector<Bytes>{a});
    const bool broken = std::string(name) != "after the last chunk";
    EXPECT_EQ(capture.Contains("TServerPushClient::Chunk Framing Error"), broken);
    EXPECT_EQ(channel.reply.Body.Failed(), broken);
  }
}

}  // namespace
