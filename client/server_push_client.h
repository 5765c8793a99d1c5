#pragma once
// The connection side of one Connect: one channel (TCP connection) per stream the layout needs,
// each with its socket, receive buffer, cutter and display thread, all owned here. Created by the
// viewer control's Connect and deleted by Disconnect or the control's destruction; everything
// here runs on the control's window thread.
//
// A live channel that receives no byte for the read timeout is closed as if the unit had
// closed it ("Connection Lost"), so a path gone silent does not pass for a frozen live view.
// Playback channels are not watched: a paused replay may send nothing for as long as it stays
// paused.
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "client/channel_socket.h"
#include "client/reply_framing.h"
#include "client/stream_cutter.h"
#include "display/display_thread.h"

struct TConnectionRecord;

namespace platform {
class Timer;
}

class TServerPushClient {
 public:
  static constexpr int kNoChannel = 255;
  // A live unit sends several pictures a second: this long without a byte is no working stream,
  // and a short outage that TCP rides out by retransmitting (a few seconds) is not cut.
  static constexpr std::chrono::milliseconds kDefaultReadTimeout{10000};

  // Opens the channels of data's layout, each socket made by socketFactory. readTimeout 0: no
  // channel is watched.
  explicit TServerPushClient(TConnectionRecord& data, ChannelSocketFactory socketFactory = PlatformSocketFactory(),
                             std::chrono::milliseconds readTimeout = kDefaultReadTimeout);
  ~TServerPushClient();
  TServerPushClient(const TServerPushClient&) = delete;
  TServerPushClient& operator=(const TServerPushClient&) = delete;

  // Sends one playback update for channel 0 on a short connection of its own. Throws
  // platform::Error (ConnectFailed, SendFailed) when the unit cannot be reached or the request
  // not sent.
  void DSUpdatePlayback();

  int GetChannelCount() const { return ChannelCount; }
  TServerPushDisplayThread* GetDisplayThread(int n) const { return DisplayThread[n].get(); }
  // The socket of channel n, or null when the channel has none.
  const ChannelSocket* GetSocket(int n) const { return Socket[n].get(); }
  // What the status line of channel n's current reply said (NotYet before it came).
  ResponseStatus GetReplyStatus(int n) const { return Reply[n].Head.Status(); }
  // That status line as it came, as far as it is kept (ResponseHead::StatusLine).
  const std::string& GetReplyStatusLine(int n) const { return Reply[n].Head.StatusLine(); }
  // The system error number of channel n's last socket error; 0 when none came since its
  // connection was last made (platform::ConnectionRefused tells a refusal).
  int GetSocketError(int n) const { return LastSocketError[n]; }

 private:
  // Construction's steps after the record: the display threads, then each channel's buffer and
  // socket.
  void OpenChannels();
  bool CheckBuffersAndAllocateSpace(int n);
  void SetupConnectionToHost(int n);
  void SetInitialState(int n);
  void SendRequestForImageStream(int n);
  // A 401 is answered by a new connection on the same socket, which sends the request again.
  void ReconnectChannel(int n);
  void CloseSocket(int n);
  void CleanAndFreeUpBuffers(int n);
  void DestroyDisplayThread();
  int ResolveSocketIndex(ChannelSocket& socket);
  void ProcessBuffer(int n);
  void DisplayDisconnectMessage(int n);
  // The read watch's tick: closes each watched channel that has received nothing for the read
  // timeout; its disconnect handling follows as for a close by the unit.
  void CloseSilentChannels();

  void SocketLookup(ChannelSocket& socket);
  void ConnectingToSocket(ChannelSocket& socket);
  void SocketConnected(ChannelSocket& socket);
  void SocketWrite(ChannelSocket& socket);
  void SocketRead(ChannelSocket& socket);
  void DisconnectingSocket(ChannelSocket& socket);
  void SocketError(ChannelSocket& socket, int& errorCode);
  // Resolves the channel and writes the handler's trace line; kNoChannel when none owns it.
  int BeginNotification(const char* handler, ChannelSocket& socket);

  bool Tracing() const;
  void Trace(std::string_view line) const;

  std::array<std::unique_ptr<std::uint8_t[]>, 4> ImageBuffer;
  std::array<StreamCutter, 4> Cutter;  // InImage, ImageComplete, StreamIndex and SkipCount
  std::array<bool, 4> CheckStatusLine{};  // per channel: one channel's 200 ends only its check
  std::array<ReplyFraming, 4> Reply;      // the head and transfer coding of each channel's reply
  std::array<bool, 4> SentCredentials{};  // the channel's last request carried credentials
  std::array<int, 4> LastSocketError{};
  int ChannelCount = 0;
  TConnectionRecord& Data;
  std::string Request;
  ChannelSocketFactory SocketFactory;
  std::array<std::unique_ptr<ChannelSocket>, 4> Socket;
  std::array<std::unique_ptr<TServerPushDisplayThread>, 4> DisplayThread;
  std::chrono::milliseconds ReadTimeout;
  std::array<std::chrono::steady_clock::time_point, 4> LastReceived{};  // connection or last read
  std::unique_ptr<platform::Timer> ReadWatch;  // live streams with a read timeout only
};
