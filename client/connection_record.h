#pragma once
// The block of connection and display state shared in place by the viewer control (which
// embeds the one record), the stream client and every display thread. It owns nothing it
// points to. It has no lock: connection fields change only while no stream client exists, and
// the counters are touched only on the GUI thread.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "control/enumerations.h"

namespace platform {
class ClientSocket;
class Component;
class ImageView;
class Panel;
}  // namespace platform

class TKeshSrvPushAVI;

struct TConnectionRecord {
  static constexpr int kChannels = 4;
  static constexpr int kPanes = 16;

  // Display threads read these two while the GUI thread toggles them, hence atomic.
  std::atomic<bool> DebugDisplay{false};
  bool ClientRunning = false;
  std::atomic<bool> TraceEnabled{false};
  std::int16_t NewThreadChannel = 0;
  platform::Component* Owner = nullptr;
  std::array<platform::ClientSocket*, kChannels> Socket{};
  std::array<std::int16_t, kChannels> ChannelState{};  // 0 idle, 1 connecting, 2 connected
  std::int16_t ClientExists = 0;
  std::array<std::string, kChannels> Host{};
  std::array<std::uint16_t, kChannels> Port{};
  std::array<std::int16_t, kChannels> Session{};
  std::array<ResolutionEnum, kChannels> ChannelResolution{};
  std::uint16_t CameraMask = 0;
  CGITypeEnum CGIType{};
  bool PlaybackActive = false;
  std::uint8_t PlayControl = 0;  // a PlayControlEnum value, or GOTO
  std::string GotoTime;
  std::string GotoDate;
  bool GotoMode = false;
  std::int16_t LayoutKind = 0;  // 0 full, 1 quad, 2..7 FiveOne..Sixteen, 8 PinP
  std::array<platform::ImageView*, kPanes> ImageDisplay{};
  std::array<platform::Panel*, kPanes> ImageHeader{};
  std::array<platform::Panel*, kPanes> ImageFooter{};
  std::array<std::int16_t, kPanes> PaneCamera{};
  TKeshSrvPushAVI* AVIWriter = nullptr;
  bool AVIRecording = false;
  // Counted since the last diagnostics tick, indexed by channel.
  std::array<std::uint16_t, kPanes> DisplayedCount{};
  std::array<std::uint32_t, kPanes> BytesReceived{};
  std::array<std::uint16_t, kPanes> DroppedCount{};
  std::array<std::uint16_t, kPanes> FoundCount{};
  std::array<std::string, kPanes> FpsText{};
  std::array<std::string, kPanes> KbpsText{};
  std::array<std::string, kPanes> DfpsText{};
  std::array<std::string, kPanes> PfpsText{};
  std::array<std::string, kPanes> StatusText{};
  std::string Credentials;  // Base64 of "user:password", empty until entered
};
