#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/debug_output.h"
#include "read_step_fixture.h"
#include "tests/support/case_names.h"

namespace {

using namespace stream_test;

// Runs check with the widest blocks this CPU offers and again with the portable ones.
template <class Check>
void ForEachBlockWidth(Check check) {
  for (const bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "widest blocks" : "portable blocks");
    StreamCutter::AllowWideBlocks(wide);
    check();
  }
  StreamCutter::AllowWideBlocks(true);
}

const Bytes kHeaders = Text("HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace;boundary=b\r\n\r\n--b\r\n");
const Bytes kBoundary = Text("\r\n--b\r\nContent-Type: image/jpeg\r\n\r\n");
const Bytes kEndMarker = {0xFF, 0xD9};

struct CutCase {
  std::string name;
  Bytes stream;
  std::vector<std::size_t> splits;  // offsets where one read ends and the next begins
  bool takeAfterEachRead;
  std::vector<Bytes> shown;  // pictures the display side receives, in order
  int found;
  int dropped;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

std::vector<CutCase> CutCases() {
  const Bytes a = Picture(Text("camera 1"), 120, 1);
  const Bytes b = Picture(Text("camera 2"), 90, 2);
  // A comment holding both markers, as a details header may.
  const Bytes markers = Picture(Cat({Text("x"), {0xFF, 0xD9, 0xFF, 0xD8}, Text("y")}), 60, 3);
  const std::size_t fakeEnd = Find(markers, kEndMarker);          // inside the comment
  const std::size_t comment = Find(markers, {0xFF, 0xFE});         // the comment's marker
  const std::size_t h = kHeaders.size();
  const Bytes tiny = {0xFF, 0xD8, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0xFF, 0xD9};
  Bytes smallest = tiny;
  smallest.insert(smallest.begin() + 2, 0x00);  // 21 bytes
  // A comment longer than three reads that ends right at the end marker: the skip must stop
  // on the segment's last byte, or the end marker is missed.
  const Bytes longComment = Cat({{0xFF, 0xD8}, Segment(0xFE, Bytes(300, 0xFF)), kEndMarker});
  const Bytes restarted = Cat({{0xFF, 0xD8, 1, 2, 3}, a});
  const Bytes stray = Cat({Text("junk"), {0xFF, 0xFE, 0x00, 0x10}, a});

  return {
      {"picture over five reads", Cat({kHeaders, a}), {h + 1, h + 20, h + 60, h + 61}, true, {a}, 1, 0},
      {"end of one and whole next in one read, display busy", Cat({kHeaders, a, kBoundary, b}),
       {h + 50}, false, {a}, 2, 1},
      {"end of one and whole next, display took the first", Cat({kHeaders, a, kBoundary, b}),
       {h + a.size() + 3}, true, {a, b}, 2, 0},
      {"markers inside a comment", markers, {}, true, {markers}, 1, 0},
      {"comment straddles two reads between FF and D9", markers, {fakeEnd + 1}, true, {markers}, 1, 0},
      {"comment straddles two reads before its FF", markers, {fakeEnd}, true, {markers}, 1, 0},
      {"data before the first start marker", Cat({kHeaders, a, kBoundary}), {}, true, {a}, 1, 0},
      {"picture of 20 bytes dropped", Cat({kHeaders, tiny}), {}, true, {}, 1, 1},
      {"picture of 21 bytes kept", Cat({kHeaders, smallest}), {}, true, {smallest}, 1, 0},
      {"end marker without start", Cat({Text("abc"), kEndMarker, Text("def")}), {}, true, {}, 1, 0},
      {"second start restarts the picture", restarted, {2}, true, {a}, 1, 0},
      {"segment code outside a picture is not skipped", stray, {}, true, {a}, 1, 0},
      {"end marker split FF | D9", a, {a.size() - 1}, true, {a}, 1, 0},
      {"start marker split FF | D8", Cat({kHeaders, a}), {h + 1}, true, {a}, 1, 0},
      {"fill byte before split end marker", Cat({Bytes(a.begin(), a.end() - 2), {0xFF, 0xFF, 0xD9}}),
       {a.size() - 1}, true, {Cat({Bytes(a.begin(), a.end() - 2), {0xFF, 0xFF, 0xD9}})}, 1, 0},
      {"segment marker split FF | FE", markers, {comment + 1}, true, {markers}, 1, 0},
      {"length bytes after the read", markers, {comment + 2}, true, {markers}, 1, 0},
      {"length bytes split", markers, {comment + 3}, true, {markers}, 1, 0},
      {"segment longer than three reads", longComment, {50, 150, 250}, true, {longComment}, 1, 0},
  };
}

class CutsPictures : public testing::TestWithParam<CutCase> {};

TEST_P(CutsPictures, OutOfReads) {
  const CutCase& c = GetParam();
  Channel channel;
  channel.Feed(c.stream, c.splits, c.takeAfterEachRead);
  EXPECT_EQ(channel.shown, c.shown);
  EXPECT_EQ(channel.found, c.found);
  EXPECT_EQ(channel.dropped, c.dropped);
  EXPECT_EQ(channel.bytesReceived, c.stream.size());
}

INSTANTIATE_TEST_SUITE_P(StreamCutter, CutsPictures, testing::ValuesIn(CutCases()),
                         test_support::NamedBy(&CutCase::name));

// Wherever a read boundary falls, the same pictures come out whole.
TEST(StreamCutter, AnySplitGivesTheSamePictures) {
  const Bytes a = Picture(Cat({Text("a"), {0xFF, 0xD9}}), 80, 4);
  const Bytes b = Picture(Cat({Text("b"), {0xFF, 0xD8}}), 70, 5);
  const Bytes stream = Cat({kHeaders, a, kBoundary, b, kBoundary});
  ForEachBlockWidth([&] {
    for (std::size_t split = 1; split < stream.size(); ++split) {
      SCOPED_TRACE("split at " + std::to_string(split));
      Channel channel;
      channel.Notify(Bytes(stream.begin(), stream.begin() + split));
      channel.TakePicture();
      channel.Notify(Bytes(stream.begin() + split, stream.end()));
      channel.TakePicture();
      // Both pictures completed in one read: the second finds the first waiting and is dropped.
      const std::size_t endOfA = kHeaders.size() + a.size();
      const std::size_t endOfB = endOfA + kBoundary.size() + b.size();
      const bool bothInOneRead = split < endOfA || split >= endOfB;
      const std::vector<Bytes> expected = bothInOneRead ? std::vector<Bytes>{a} : std::vector<Bytes>{a, b};
      EXPECT_EQ(channel.shown, expected);
      EXPECT_EQ(channel.found, 2);
      EXPECT_EQ(channel.dropped, bothInOneRead ? 1 : 0);
    }
    // And byte for byte.
    Channel channel;
    for (std::uint8_t byte : stream) {
      channel.Notify({byte});
      channel.TakePicture();
    }
    EXPECT_EQ(channel.shown, (std::vector<Bytes>{a, b}));
  });
}

// The scan looks at the bytes in blocks: markers and stuffed FF 00 pairs must act the same at
// every position a block boundary can fall on, in a read and in the stream being filled.
TEST(StreamCutter, MarkersActAtEveryBlockAlignment) {
  const Bytes picture = Picture(Cat({Text("c"), {0xFF, 0xD9, 0xFF}}), 300, 7);
  ForEachBlockWidth([&] {
    // Two whole steps of the widest scan (four 32-byte blocks).
    for (std::size_t lead = 0; lead < 260; ++lead) {
      for (const std::size_t readSize : {std::size_t(17), std::size_t(64), std::size_t(65), std::size_t(200), std::size_t(4096)}) {
        SCOPED_TRACE("lead " + std::to_string(lead) + ", reads of " + std::to_string(readSize));
        const Bytes stream = Cat({Bytes(lead, 'x'), picture, Text("\r\n--b\r\n")});
        Channel channel;
        for (std::size_t at = 0; at < stream.size(); at += readSize)
          channel.Notify(Bytes(stream.begin() + long(at), stream.begin() + long(std::min(at + readSize, stream.size()))));
        channel.TakePicture();
        ASSERT_EQ(channel.shown, std::vector<Bytes>{picture});
        EXPECT_EQ(channel.found, 1);
      }
    }
  });
}

TEST(StreamCutter, PublishesIntoTheOtherStreamAndRefillsAfterADrop) {
  const Bytes a = Picture(Text("1"), 50, 6);
  const Bytes b = Picture(Text("2"), 50, 7);
  Channel channel;
  platform::MemoryStream* first = &channel.handOff.Incoming(0);
  channel.Notify(a);
  ASSERT_TRUE(channel.handOff.PictureWaiting());
  EXPECT_EQ(channel.handOff.ReadyIndex(), 0);
  EXPECT_EQ(channel.cutter.StreamIndex(), 1);
  EXPECT_EQ(channel.handOff.WaitForPicture(0), PictureHandOff::WaitResult::Signalled);

  channel.Notify(b);  // dropped: the waiting picture stays as it was
  EXPECT_EQ(Bytes(first->Data(), first->Data() + first->Size()), a);
  EXPECT_EQ(channel.cutter.StreamIndex(), 1);
  EXPECT_EQ(channel.handOff.WaitForPicture(0), PictureHandOff::WaitResult::TimedOut);

  channel.TakePicture();
  channel.Notify(b);
  channel.TakePicture();
  EXPECT_EQ(channel.shown, (std::vector<Bytes>{a, b}));
  EXPECT_EQ(channel.dropped, 1);
}

TEST(StreamCutter, PictureLargerThanTheReceiveBufferArrivesWhole) {
  const Bytes big = Picture(Text("big"), 250000, 8);
  for (const auto& splits : {std::vector<std::size_t>{}, {70000, 180000}}) {
    SCOPED_TRACE(splits.size());
    Channel channel;
    channel.Feed(Cat({kHeaders, big}), splits, true);
    EXPECT_EQ(channel.shown, std::vector<Bytes>{big});
    EXPECT_LE(channel.source.largestRead, int(kImageBufferSize));
    EXPECT_EQ(channel.bytesReceived, kHeaders.size() + big.size());
  }
}

// A unit that starts a picture and never ends it: the open picture is given up once it passes
// the largest size a picture may have, and the next picture arrives as usual.
TEST(StreamCutter, PictureThatNeverEndsIsGivenUp) {
  Channel channel;
  channel.Notify(Cat({kHeaders, {0xFF, 0xD8}}));
  const Bytes filler(kImageBufferSize, 0x11);
  std::size_t largestStream = 0;
  for (std::size_t fed = 0; fed <= StreamCutter::kLargestPicture; fed += filler.size()) {
    channel.Notify(filler);
    for (const platform::MemoryStream* stream :
         {&channel.handOff.Incoming(0), &channel.handOff.Incoming(1), &channel.handOff.Displayed()})
      largestStream = std::max(largestStream, stream->Size());
  }
  EXPECT_LE(largestStream, StreamCutter::kLargestPicture + kImageBufferSize);
  EXPECT_FALSE(channel.cutter.InImage());
  const Bytes next = Picture(Text("next"), 60, 3);
  channel.Notify(Cat({kBoundary, next}));
  channel.TakePicture();
  EXPECT_EQ(channel.shown, std::vector<Bytes>{next});
}

struct CapCase {
  const char* What;
  std::size_t Size;
  bool Published;
};

class PictureCap : public testing::TestWithParam<CapCase> {};

// The largest picture is published, one a byte larger never, even when its last read ends it.
TEST_P(PictureCap, HoldsToTheByte) {
  Bytes picture(GetParam().Size, 0x11);
  picture[0] = 0xFF;
  picture[1] = 0xD8;
  picture[picture.size() - 2] = 0xFF;
  picture[picture.size() - 1] = 0xD9;
  const Bytes next = Picture(Text("next"), 60, 3);
  Channel channel;
  for (const Bytes& part : {Cat({kHeaders, picture}), Cat({kBoundary, next})}) {
    channel.source.Arrive(part);
    while (channel.source.ReceiveLength() > 0) {
      channel.Notify({});
      channel.TakePicture();
    }
  }
  const std::vector<Bytes> expected =
      GetParam().Published ? std::vector<Bytes>{picture, next} : std::vector<Bytes>{next};
  EXPECT_TRUE(channel.shown == expected) << channel.shown.size() << " pictures shown";
  EXPECT_EQ(channel.found, 2);
  EXPECT_EQ(channel.dropped, GetParam().Published ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(StreamCutter, PictureCap,
                         testing::Values(CapCase{"at the cap", StreamCutter::kLargestPicture, true},
                                         CapCase{"a byte past it", StreamCutter::kLargestPicture + 1, false},
                                         CapCase{"37 bytes past it", StreamCutter::kLargestPicture + 37, false}),
                         test_support::NamedBy(&CapCase::What));

TEST(StreamCutter, FailedReadCountsAsEmptyAndKeepsThePictureOpen) {
  const Bytes a = Picture(Text("1"), 50, 9);
  Channel channel;
  channel.traceEnabled = true;
  channel.Notify(Bytes(a.begin(), a.begin() + 30));
  platform::DebugCapture capture;
  channel.source.FailNextRead();
  channel.Notify(Bytes(a.begin() + 30, a.end()));
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"TServerPushClient::Zero Chars Read",
                                                        "TServerPushClient::Proccess Buffer : -1 = 0"}));
  EXPECT_TRUE(channel.cutter.InImage());
  channel.Notify({});  // the unread bytes are still there
  channel.TakePicture();
  EXPECT_EQ(channel.shown, std::vector<Bytes>{a});
  EXPECT_EQ(channel.bytesReceived, a.size());
}

TEST(StreamCutter, TraceLines) {
  const Bytes a = Picture(Text("1"), 50, 10);
  const Bytes b = Picture(Text("2"), 40, 11);
  const Bytes read = Cat({Text("ab"), kEndMarker, a, b});
  const std::string n = std::to_string(read.size());
  const std::string nMinusOne = std::to_string(read.size() - 1);
  for (bool suspended : {false, true}) {
    SCOPED_TRACE(suspended);
    Channel channel;
    channel.traceEnabled = true;
    channel.displaySuspended = suspended;
    platform::DebugCapture capture;
    channel.Notify(read);
    std::vector<std::string> expected = {
        "TServerPushClient::Proccess Buffer : " + nMinusOne + " = " + n,
        "TServerPushClient:Found FFD9",
        "TServerPushClient:Found FFD9",
        "TServerPushClient:Display Image",
        "TServerPushClient:Writing Image",
        "TServerPushClient::SetEvent"};
    if (suspended) expected.push_back("TServerPushClient::Resume Needed");
    expected.insert(expected.end(), {"TServerPushClient:Found FFD9", "TServerPushClient:Display Image",
                                     "TServerPushClient::Drop Image : 1 : " + std::to_string(b.size())});
    EXPECT_EQ(capture.Lines(), expected);
  }
  Channel quiet;
  platform::DebugCapture capture;
  quiet.Notify(read);
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(StreamCutter, NewConnectionForgetsTheOldStream) {
  const Bytes a = Picture(Text("1"), 50, 12);
  // The old connection ends inside a long comment; the new one must not skip its first bytes.
  const Bytes cutOff = Cat({{0xFF, 0xD8}, Segment(0xFE, Bytes(500, 'c'))});
  Channel channel;
  channel.Notify(Bytes(cutOff.begin(), cutOff.begin() + 100));
  ASSERT_GT(channel.cutter.SkipCount(), 0);
  channel.cutter.SetInitialState();
  EXPECT_FALSE(channel.cutter.InImage());
  channel.Notify(a);
  channel.TakePicture();
  EXPECT_EQ(channel.shown, std::vector<Bytes>{a});
}

}  // namespace
