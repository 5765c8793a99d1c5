#pragma once
// TKeshSrvPush, the viewer control: a windowed control holding the host's properties, the
// sixteen panes (header strip, picture area, footer strip each), the connection record that
// the stream client and display threads share, two timers, the context menu and a save
// dialog. It owns all of them. Everything runs on the GUI thread except TestDisplayThread.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/channel_counters.h"
#include "model/connection_record.h"
#include "model/enumerations.h"
#include "platform/avi/avi_file.h"
#include "platform/gui/custom_control.h"

class AuthorizationPrompt;
class TKeshSrvPushAVI;
class TServerPushClient;

namespace platform {
class ImageView;
class Panel;
class PopupMenu;
class WakeMainThreadHook;
class SaveDialog;
class Timer;
}  // namespace platform

class TKeshSrvPush : public platform::CustomControl {
 public:
  explicit TKeshSrvPush(platform::Component* owner, platform::Widget* parent = nullptr);
  ~TKeshSrvPush() override;

  // Published properties (kesh_srv_push_properties.cpp).
  std::string GetURL() const;
  void SetURL(const std::string& value);
  std::uint16_t GetWebPort() const;
  void SetWebPort(std::uint16_t value);
  std::uint16_t GetFullCamNum() const;
  void SetFullCamNum(std::uint16_t value);
  ResolutionEnum GetResolution() const;
  void SetResolution(ResolutionEnum value);
  // Channel 0's status text; "waiting for the host's message loop" while channel 0 is
  // connecting and the thread's event loop has not run since Connect, through which alone the
  // connection moves on (a script host may run none).
  std::string GetConnectionStatus() const;
  bool GetQuadMode() const;
  void SetQuadMode(bool value);
  bool GetDisplayDetails() const;
  void SetDisplayDetails(bool value);
  bool GetPlaybackMode() const;
  void SetPlaybackMode(bool value);
  // Quad cameras by index 0 to 3, cameo cameras by index 0 to 15; the numbered accessors
  // below forward to these.
  std::uint16_t GetQuadCamNum(int index) const;
  void SetQuadCamNum(int index, std::uint16_t value);
  std::uint16_t GetCameoCamNum(int index) const;
  void SetCameoCamNum(int index, std::uint16_t value);
  std::uint16_t GetPlayCamNum() const;
  void SetPlayCamNum(std::uint16_t value);
  CGITypeEnum GetCGIType() const;
  void SetCGIType(CGITypeEnum value);
  PlayControlEnum GetPlayControl() const;
  // A value above 6 (GOTO) is refused with platform::Error and changes nothing.
  void SetPlayControl(PlayControlEnum value);
  std::string GetDisplayText() const;
  void SetDisplayText(const std::string& value);
  bool GetTextEnable() const;
  void SetTextEnable(bool value);
  MultiScreenEnum GetMultiMode() const;
  void SetMultiMode(MultiScreenEnum value);
  std::uint16_t GetSelectedQuadrant() const;
  void SetSelectedQuadrant(std::uint16_t value);
  std::uint16_t GetMaxCam() const;
  void SetMaxCam(std::uint16_t value);
  ScreenModeEnum GetScreenMode() const;
  void SetScreenMode(ScreenModeEnum value);
  static constexpr const char* kVersion = PUSHCAM_VERSION;
  // The version text; not published. Setting it does nothing but trace.
  std::string GetAbout() const;
  void SetAbout(const std::string& value);
  // Bounds a camera number to 1 to 16, whatever MaxCam says.
  std::uint16_t CheckRange(std::uint16_t value) const;

  // Playback steering (kesh_srv_push_playback.cpp). A running playback is updated in place,
  // or reconnected for TALMOR units; otherwise the command waits for the next playback
  // connection. A failed update throws platform::Error and leaves the stream running.
  // Jumps to Time ("HH:MM:SS") on Date ("DD/MM/YYYY" or the unit's order); any separators
  // become colons. Mode true plays afterwards, false stands still. PlayControl becomes GOTO.
  void Goto(const std::string& Time, const std::string& Date, bool Mode);
  const std::string& GetLastGotoTime() const { return LastGotoTime; }
  const std::string& GetLastGotoDate() const { return LastGotoDate; }
  bool GetLastGotoMode() const { return LastGotoMode; }

  std::uint16_t GetQuad1CamNum() const { return GetQuadCamNum(0); }
  std::uint16_t GetQuad2CamNum() const { return GetQuadCamNum(1); }
  std::uint16_t GetQuad3CamNum() const { return GetQuadCamNum(2); }
  std::uint16_t GetQuad4CamNum() const { return GetQuadCamNum(3); }
  void SetQuad1CamNum(std::uint16_t value) { SetQuadCamNum(0, value); }
  void SetQuad2CamNum(std::uint16_t value) { SetQuadCamNum(1, value); }
  void SetQuad3CamNum(std::uint16_t value) { SetQuadCamNum(2, value); }
  void SetQuad4CamNum(std::uint16_t value) { SetQuadCamNum(3, value); }
  std::uint16_t GetCameo1CamNum() const { return GetCameoCamNum(0); }
  std::uint16_t GetCameo2CamNum() const { return GetCameoCamNum(1); }
  std::uint16_t GetCameo3CamNum() const { return GetCameoCamNum(2); }
  std::uint16_t GetCameo4CamNum() const { return GetCameoCamNum(3); }
  std::uint16_t GetCameo5CamNum() const { return GetCameoCamNum(4); }
  std::uint16_t GetCameo6CamNum() const { return GetCameoCamNum(5); }
  std::uint16_t GetCameo7CamNum() const { return GetCameoCamNum(6); }
  std::uint16_t GetCameo8CamNum() const { return GetCameoCamNum(7); }
  std::uint16_t GetCameo9CamNum() const { return GetCameoCamNum(8); }
  std::uint16_t GetCameo10CamNum() const { return GetCameoCamNum(9); }
  std::uint16_t GetCameo11CamNum() const { return GetCameoCamNum(10); }
  std::uint16_t GetCameo12CamNum() const { return GetCameoCamNum(11); }
  std::uint16_t GetCameo13CamNum() const { return GetCameoCamNum(12); }
  std::uint16_t GetCameo14CamNum() const { return GetCameoCamNum(13); }
  std::uint16_t GetCameo15CamNum() const { return GetCameoCamNum(14); }
  std::uint16_t GetCameo16CamNum() const { return GetCameoCamNum(15); }
  void SetCameo1CamNum(std::uint16_t value) { SetCameoCamNum(0, value); }
  void SetCameo2CamNum(std::uint16_t value) { SetCameoCamNum(1, value); }
  void SetCameo3CamNum(std::uint16_t value) { SetCameoCamNum(2, value); }
  void SetCameo4CamNum(std::uint16_t value) { SetCameoCamNum(3, value); }
  void SetCameo5CamNum(std::uint16_t value) { SetCameoCamNum(4, value); }
  void SetCameo6CamNum(std::uint16_t value) { SetCameoCamNum(5, value); }
  void SetCameo7CamNum(std::uint16_t value) { SetCameoCamNum(6, value); }
  void SetCameo8CamNum(std::uint16_t value) { SetCameoCamNum(7, value); }
  void SetCameo9CamNum(std::uint16_t value) { SetCameoCamNum(8, value); }
  void SetCameo10CamNum(std::uint16_t value) { SetCameoCamNum(9, value); }
  void SetCameo11CamNum(std::uint16_t value) { SetCameoCamNum(10, value); }
  void SetCameo12CamNum(std::uint16_t value) { SetCameoCamNum(11, value); }
  void SetCameo13CamNum(std::uint16_t value) { SetCameoCamNum(12, value); }
  void SetCameo14CamNum(std::uint16_t value) { SetCameoCamNum(13, value); }
  void SetCameo15CamNum(std::uint16_t value) { SetCameoCamNum(14, value); }
  void SetCameo16CamNum(std::uint16_t value) { SetCameoCamNum(15, value); }

  // Connection control (kesh_srv_push_connection.cpp).
  // Starts the stream client for the current properties; true when a client exists afterwards.
  bool Connect();
  // Deletes the stream client, if any. Always true (the published method's result).
  bool Disconnect();
  // The connection timer: carries out a reconnection a setter asked for.
  void OnConnectionTimer();
  TServerPushClient* GetClient() const { return SPClient.get(); }
  // How long a live channel may receive nothing before it is closed as lost (0: never). Not a
  // published property; taken by the next Connect.
  void SetReadTimeout(std::chrono::milliseconds timeout) { ReadTimeout = timeout; }

  // The per-second counters of the record (diagnostics): the only place that resets them. Adds
  // them to the totals, then sets them to 0; the diagnostics timer calls it once a second.
  void ResetCounters();
  // Every channel's counts since construction: the totals plus what the record counted since
  // the last reset.
  ChannelTotals CounterTotals() const;

  // Context menu and selection (kesh_srv_push_menu.cpp). The menu's items in order: "Display
  // Details", "Maintain Aspect", "-", "Restore", "Full", "Quad", "Multi", "-", "Save Image",
  // "Save AVI", "Stop AVI".
  platform::PopupMenu& GetContextMenu() const { return *ContextMenu; }
  // Runs each time the menu is about to open: the save items follow the playback state.
  void OnPopupMenu();
  void ChangeDisplayDetails();
  void SetAspect();
  void SetRestore();
  void SetFullScreen();
  void SetQuadScreen();
  void SetMultiScreen();
  // Click and double click of a picture area: marks its pane red and selects it.
  void SelectQuadrant(const platform::ImageView& sender);
  bool GetMaintainAspect() const { return MaintainAspect; }
  bool GetHighlightActive() const { return HighlightActive; }
  std::int32_t GetHighlightCountdown() const { return HighlightCountdown; }
  // Still saving and AVI recording (kesh_srv_push_saving.cpp): the handlers of the context
  // menu's "Save Image", "Save AVI" and "Stop AVI".
  // Saves pane 0's captioned frame as a JPEG file chosen in the save dialog.
  void SaveDisplayedImage();
  // Asks for a file and a compressor and starts recording pane 0's captioned frames.
  void SaveAVI();
  void StopAVI();
  bool GetRecordingAVI() const { return RecordingAVI; }
  // The running recording's writer, or null.
  const TKeshSrvPushAVI* GetAVIWriter() const { return AVIWriter.get(); }
  // A recording as it ended, its file closed: at StopAVI, a change of PlaybackMode or the
  // control's destruction, or at its start when its file or stream could not be made.
  struct RecordingEnd {
    std::string Path;
    int Frames = 0;
    std::string Problem;  // why it stopped writing or could not start; empty when neither
  };
  // The last one, for the host to tell the user; null before any.
  const RecordingEnd* GetLastRecording() const { return LastRecording ? &*LastRecording : nullptr; }
  // Runs at each end, once LastRecording holds it.
  std::function<void(const RecordingEnd&)> OnRecordingEnd;

  // Diagnostics (kesh_srv_push_diagnostics.cpp).
  // The debug timer, once a second: the highlight countdown, then the per-second counters
  // into FpsText.. and, while DebugDisplay is on, onto every header strip; then their reset.
  void OnDebugTimer();
  // Double click of a header strip: the statistics line on or off.
  void DisplayDebug();
  // Double click of a footer strip: tracing on or off.
  void DebugDump();
  platform::Timer& GetDebugTimer() const { return *DebugTimer; }

  // Re-lays out the panes and repaints.
  void UpdateControl();
  // Positions and sizes every pane for the current layout (the resize-event handler).
  void ResizeControl();
  // The paint hook: with TextEnable, DisplayText centred in the layout's panes.
  void Paint() override;
  // The control's window procedure: message 0 runs the display threads' synchronised calls.
  void SubClassWndProc(platform::Message& message);
  // The wake-main-thread hook's body. Runs on the thread asking for synchronisation, so it
  // only posts message 0 through the thread-safe handle (nothing when the window is gone).
  static void TestDisplayThread(const std::shared_ptr<WindowHandle>& window);

  // Shared with the stream client and the display threads, which hold a pointer to it.
  TConnectionRecord Data;

 private:
  void Trace(std::string_view line) const;  // only while tracing is on
  // Property accessors' trace lines: "TKeshSrvPush::" setter " " value, or getter alone.
  void TraceSetting(const std::string& setter, const std::string& value) const;
  void TraceReading(const std::string& getter) const;
  bool Connected() const;  // a stream client exists
  // Disconnect and have the connection timer connect again with the new settings.
  void ReconnectStep();
  // While a playback stream runs: copyIntoRecord then a playback update, or for TALMOR the
  // reconnect step. Otherwise nothing: the stored values go with the next connection.
  void SteerPlayback(void (*copyIntoRecord)(TKeshSrvPush&));
  // Disconnect, re-lay out, then reconnect at the next timer tick; only re-lay out when idle.
  void DisconnectRelayoutAndReconnect();
  void ShowDetailsChecked(bool checked);  // the "Display Details" menu check mark
  void SetItemEnabled(const char* caption, bool enabled);
  void CreateContextMenu();
  void ClearHighlight();  // every red header strip back to the button face, caption empty
  void ClearLayoutPictures();
  void CreatePanes();
  void DeletePanes();  // destructor: each pane's strips and picture, in order, with trace lines
  void FillConnectionRecord();
  void TearDownConnection();  // destructor: before any pane is deleted
  // Ends a running recording: no frame is started any more, one being added is waited for,
  // the writer is destroyed (closing the file).
  void StopRecording();
  // Destroys the writer (closing its file, or removing it when it got no frame after a failure),
  // then keeps and announces how the recording ended.
  void EndRecording();
  // A w × h button-face picture with DisplayText centred on it.
  platform::Bitmap TextPicture(int w, int h) const;

  // Properties.
  std::string URL;
  std::uint16_t WebPort = 80;
  std::uint16_t FullCamNum = 1;
  ResolutionEnum Resolution = ResolutionEnum::High;
  bool QuadMode = false;
  bool DisplayDetails = true;
  bool PlaybackMode = false;
  std::array<std::uint16_t, 4> QuadCamNum{1, 2, 3, 4};
  std::uint16_t PlayCamNum = 1;
  std::array<std::uint16_t, 16> CameoCamNum{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  CGITypeEnum CGIType = CGITypeEnum::QUILLON;
  PlayControlEnum PlayControl = PlayControlEnum::STOP;
  std::string DisplayText;
  bool TextEnable = false;
  MultiScreenEnum MultiScreenMode = MultiScreenEnum::Disabled;
  std::uint16_t SelectedQuadrant = 0;
  std::uint16_t MaxCam = 16;
  ScreenModeEnum CurrentScreenMode = ScreenModeEnum::Normal;

  // Internal state.
  std::int16_t PlaybackSession = 0;  // session number of the next playback connection
  std::string LastGotoTime;
  std::string LastGotoDate;
  bool LastGotoMode = false;
  bool ReconnectPending = false;  // the connection timer connects again
  std::chrono::milliseconds ReadTimeout;  // for each stream client
  bool MaintainAspect = true;
  bool HighlightActive = false;  // a clicked pane's header is red
  std::int32_t HighlightCountdown = 0;
  bool RecordingAVI = false;
  std::unique_ptr<AuthorizationPrompt> Authorization;  // asks once per control
  std::unique_ptr<TKeshSrvPushAVI> AVIWriter;  // Data.AVIWriter refers to it
  // The compressor chosen for the last recording: the dialog offers it again.
  std::optional<platform::AviCompressOptions> RememberedCompressOptions;
  std::optional<RecordingEnd> LastRecording;
  std::unique_ptr<TServerPushClient> SPClient;
  // True from Connect until the thread's event loop runs a call posted then.
  std::shared_ptr<bool> AwaitingEventLoop;
  std::unique_ptr<platform::WakeMainThreadHook> WakeHook;  // while this control lives
  ChannelTotals CountedBefore;  // the counters up to their last reset

  // The panes and timers, deleted in the destructor's order; Data.Panes refers to the panes.
  std::array<std::unique_ptr<platform::Panel>, kPaneCount> ImageHeader;
  std::array<std::unique_ptr<platform::Panel>, kPaneCount> ImageFooter;
  std::array<std::unique_ptr<platform::ImageView>, kPaneCount> ImageDisplay;
  std::unique_ptr<platform::Timer> ConnectionTimer;
  std::unique_ptr<platform::Timer> DebugTimer;
  // Owned through the component tree; they go with it after the destructor's body.
  platform::SaveDialog* SaveDialog = nullptr;
  platform::PopupMenu* ContextMenu = nullptr;
};
