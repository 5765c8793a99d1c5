#pragma once
// The connection side of one Connect: one channel (TCP connection) per stream the layout needs,
// each with its socket, receive buffer, cutter and display thread. Created by the viewer
// control's Connect and deleted by Disconnect or the control's destruction; everything here runs
// on the control's window thread.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "client/stream_cutter.h"
#include "display/display_thread.h"

struct TConnectionRecord;

namespace platform {
class ClientSocket;
enum class SocketErrorKind;
}  // namespace platform

class TServerPushClient {
 public:
  static constexpr int kNoChannel = 255;

  explicit TServerPushClient(TConnectionRecord& data);
  ~TServerPushClient();
  TServerPushClient(const TServerPushClient&) = delete;
  TServerPushClient& operator=(const TServerPushClient&) = delete;

  // Sends one playback update for channel 0 on a short connection of its own. Throws
  // platform::Error when the unit cannot be reached or the request not sent.
  void DSUpdatePlayback();

  int GetChannelCount() const { return ChannelCount; }
  TServerPushDisplayThread* GetDisplayThread(int n) const { return DisplayThread[n].get(); }

 private:
  bool CheckBuffersAndAllocateSpace(int n);
  bool SetupConnectionToHost(int n);
  void SetInitialState(int n);
  bool SendRequestForImageStream(int n);
  bool CloseSocket(int n);
  void CleanAndFreeUpBuffers(int n);
  void DestroyDisplayThread();
  int ResolveSocketIndex(platform::ClientSocket& socket);
  void ProcessBuffer(int n);
  int DisplayDisconnectMessage(int n);

  void SocketLookup(platform::ClientSocket& socket);
  void ConnectingToSocket(platform::ClientSocket& socket);
  void SocketConnected(platform::ClientSocket& socket);
  void SocketWrite(platform::ClientSocket& socket);
  void SocketRead(platform::ClientSocket& socket);
  void DisconnectingSocket(platform::ClientSocket& socket);
  void SocketError(platform::ClientSocket& socket, platform::SocketErrorKind kind, int& errorCode);
  // Resolves the channel and writes the handler's trace line; kNoChannel when none owns it.
  int BeginNotification(const char* handler, platform::ClientSocket& socket);

  bool Tracing() const;
  void Trace(const std::string& line) const;

  std::array<std::unique_ptr<std::uint8_t[]>, 4> ImageBuffer;
  std::array<StreamCutter, 4> Cutter;  // InImage, ImageComplete, StreamIndex and SkipCount
  std::array<bool, 4> CheckStatusLine{};  // per channel: one channel's 200 ends only its check
  int ChannelCount = 0;
  TConnectionRecord& Data;
  std::string Request;
  std::array<std::unique_ptr<TServerPushDisplayThread>, 4> DisplayThread;
};
