#include "tools/pushcam_view/options.h"

#include <charconv>
#include <functional>
#include <limits>
#include <map>
#include <utility>

const char* const kViewUsage =
    "usage: pushcam-view [options]\n"
    "The unit and the view:\n"
    "  --demo                 view a simulated unit started in this process on loopback\n"
    "                         (address and port default to it)\n"
    "  --url ADDR             the unit's address (URL)\n"
    "  --port N               the unit's web port (WebPort)\n"
    "  --dialect D            talmor, quillonlite or quillon (CGIType)\n"
    "  --resolution R         hi, med or lo (Resolution)\n"
    "  --camera N             camera of the full layout, 1 to 16 (FullCamNum)\n"
    "  --quad [A,B,C,D]       the quad layout (QuadMode), with its four cameras (Quad1..4CamNum)\n"
    "  --multi M              fiveone, six, nine, ten, thirteen, sixteen or pinp (MultiScreenMode)\n"
    "  --cameos N,N,...       cameras of the multi-camera panes (Cameo1..16CamNum)\n"
    "  --details on|off       the caption strips (DisplayDetails)\n"
    "  --playback             playback instead of live (PlaybackMode)\n"
    "  --play-camera N        camera of the playback (PlayCamNum)\n"
    "  --play-control C       stop, play, ffwd, rwnd, fadv or frev (PlayControl)\n"
    "  --text TEXT            show TEXT in the panes instead of pictures (DisplayText, TextEnable)\n"
    "  --display-text TEXT    the text only (DisplayText)\n"
    "  --text-enable on|off   (TextEnable)\n"
    "  --max-cam N            highest camera number, 1 to 16 (MaxCam)\n"
    "  --screen-mode M        normal or full (CurrentScreenMode)\n"
    "  --size WxH             control size in pixels, 160x120 to 16384x16384 (default 800x600)\n"
    "  --goto TIME DATE [play|stop]  jump to TIME (HH:MM:SS) on DATE (DD/MM/YYYY), then play or\n"
    "                         stand still (default stop) (Goto)\n"
    "                         With --playback a window shows a bar of playback buttons.\n"
    "  --user NAME            answer the unit's credentials dialog with NAME ...\n"
    "  --password WORD        ... and WORD, without showing it; \"-\" reads WORD from the\n"
    "                         first line of standard input (not visible in the process list)\n"
    "The program:\n"
    "  --reconnect SECONDS    connect again when a live view has had no pictures that long or\n"
    "                         its connection ended, waiting twice as long each time up to 60 s\n"
    "                         while the unit stays away (default 5; 0: never)\n"
    "  --read-timeout SECONDS close a live channel that has received nothing that long, as a\n"
    "                         connection lost (default 10; 0: never)\n"
    "  --hosts FILE           look names up in FILE (lines of ADDRESS NAME...) instead of the\n"
    "                         system's resolver\n"
    "  F11 or Menu > Full Screen switch full screen (the control's layout items work there);\n"
    "  Escape leaves it. A right click on a pane opens the control's menu.\n"
    "Unattended runs:\n"
    "  --seconds N            exit after N seconds; the exit code is 3 when no picture was\n"
    "                         ever shown, 2 for a bad command line; SIGINT and SIGTERM end the\n"
    "                         run as the time would\n"
    "  --trace FILE           trace lines to FILE, or to standard error with \"stderr\"\n"
    "  --screenshot FILE      write a PNG of the window just before exiting\n"
    "  --report FILE          write a JSON report of channels, panes and the recording at exit\n"
    "As an automation host (every property above is a put by name, Connect an invoke):\n"
    "  --page FILE.html       load the control's <object> element of a web page: its <param>s\n"
    "                         as the property bag, its width and height as the size\n"
    "  --script FILE          run late-bound calls, one a line, instead of connecting:\n"
    "                         put NAME VALUE, get NAME, call NAME ARGS..., dispid NAME,\n"
    "                         wait SECONDS; the exit status is 1 when a call failed\n"
    "  --save-page FILE       write the properties as an <object> element at exit\n"
    "  --ocx                  (Windows) host the registered Pushcam.ocx as a COM container:\n"
    "                         --page loaded into its property bag, activated in place\n"
    "  --version              print the version\n"
    "Saving (once pane 0 shows a picture; live or playback):\n"
    "  --snapshot FILE        save pane 0 with its captions as a JPEG (SaveDisplayedImage;\n"
    "                         the extension becomes .JPG)\n"
    "  --record FILE          record pane 0 with its captions until exit (SaveAVI; the\n"
    "                         extension becomes .AVI). Every picture of channel 0 is one\n"
    "                         frame of 2/3 s, whatever time passed between pictures\n"
    "  --compressor C         full (uncompressed frames, the default) or mjpeg (Motion JPEG)\n"
    "  --quality Q            Motion JPEG quality, 1 to 100 (default 90)\n";

namespace {

constexpr int kLongestReconnectWait = 3600;
constexpr int kLongestReadTimeout = 3600;

template <class Number>
bool ParseWhole(const std::string& text, Number& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  constexpr int kLargest = 16384;
  return ParseWhole(text.substr(0, x), width) && ParseWhole(text.substr(x + 1), height) &&
         width >= 160 && height >= 120 && width <= kLargest && height <= kLargest;
}

constexpr std::uint16_t kLowestCamera = 1;
constexpr std::uint16_t kHighestCamera = 16;

bool IsCamera(std::uint16_t number) { return number >= kLowestCamera && number <= kHighestCamera; }

// Comma-separated camera numbers, `fewest` to `most` of them.
bool ParseCameraList(const std::string& text, std::size_t fewest, std::size_t most, std::vector<std::uint16_t>& list) {
  list.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    std::uint16_t number = 0;
    if (!ParseWhole(text.substr(start, comma - start), number) || !IsCamera(number)) return false;
    list.push_back(number);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return list.size() >= fewest && list.size() <= most;
}

bool LooksLikeNumberList(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789,") == std::string::npos;
}

template <class Value>
bool Lookup(const std::map<std::string, Value>& names, const std::string& text,
            std::optional<Value>& target) {
  const auto found = names.find(text);
  if (found == names.end()) return false;
  target = found->second;
  return true;
}

bool ParseOnOff(const std::string& text, std::optional<bool>& target) {
  return Lookup<bool>({{"on", true}, {"off", false}}, text, target);
}

}  // namespace

std::optional<ViewOptions> ParseViewOptions(const std::vector<std::string>& arguments,
                                            std::string& error) {
  ViewOptions options;
  bool recordingSettingGiven = false;
  using Handler = std::function<bool(const std::string&)>;
  const auto number = [](std::optional<std::uint16_t>& target, std::uint16_t lowest, std::uint16_t highest) -> Handler {
    return [&target, lowest, highest](const std::string& text) {
      std::uint16_t value = 0;
      if (!ParseWhole(text, value) || value < lowest || value > highest) return false;
      target = value;
      return true;
    };
  };
  const auto camera = [&](std::optional<std::uint16_t>& target) { return number(target, kLowestCamera, kHighestCamera); };
  const auto seconds = [](std::optional<double>& target, double most) -> Handler {
    return [&target, most](const std::string& text) {
      double value = 0;
      if (!ParseWhole(text, value) || !(value >= 0 && value <= most)) return false;
      target = value;
      return true;
    };
  };
  const auto text = [](std::optional<std::string>& target, bool mayBeEmpty) -> Handler {
    return [&target, mayBeEmpty](const std::string& value) {
      if (value.empty() && !mayBeEmpty) return false;
      target = value;
      return true;
    };
  };
  // Options with a value: handler, and what the value should look like for the message.
  const std::map<std::string, std::pair<Handler, const char*>> withValue = {
      {"--size",
       {[&](const std::string& v) { return options.SizeGiven = ParseSize(v, options.Width, options.Height); },
        "WxH from 160x120 to 16384x16384"}},
      {"--url", {text(options.URL, false), "an address"}},
      {"--port", {number(options.WebPort, 1, 65535), "a port number from 1 to 65535"}},
      {"--dialect",
       {[&](const std::string& v) {
          return Lookup<CGITypeEnum>({{"talmor", CGITypeEnum::TALMOR},
                                      {"quillonlite", CGITypeEnum::QUILLONLITE},
                                      {"quillon", CGITypeEnum::QUILLON}},
                                     v, options.CGIType);
        },
        "talmor, quillonlite or quillon"}},
      {"--resolution",
       {[&](const std::string& v) {
          return Lookup<ResolutionEnum>(
              {{"hi", ResolutionEnum::High}, {"med", ResolutionEnum::Medium}, {"lo", ResolutionEnum::Low}}, v,
              options.Resolution);
        },
        "hi, med or lo"}},
      {"--camera", {camera(options.FullCamNum), "a camera number from 1 to 16"}},
      {"--multi",
       {[&](const std::string& v) {
          return Lookup<MultiScreenEnum>({{"fiveone", MultiScreenEnum::FiveOne},
                                          {"six", MultiScreenEnum::Six},
                                          {"nine", MultiScreenEnum::Nine},
                                          {"ten", MultiScreenEnum::Ten},
                                          {"thirteen", MultiScreenEnum::Thirteen},
                                          {"sixteen", MultiScreenEnum::Sixteen},
                                          {"pinp", MultiScreenEnum::PinP}},
                                         v, options.MultiScreenMode);
        },
        "fiveone, six, nine, ten, thirteen, sixteen or pinp"}},
      {"--cameos", {[&](const std::string& v) { return ParseCameraList(v, 1, 16, options.CameoCameras); }, "up to 16 camera numbers from 1 to 16, e.g. 1,2,3"}},
      {"--details", {[&](const std::string& v) { return ParseOnOff(v, options.DisplayDetails); }, "on or off"}},
      {"--play-camera", {camera(options.PlayCamNum), "a camera number from 1 to 16"}},
      {"--play-control",
       {[&](const std::string& v) {
          return Lookup<PlayControlEnum>({{"stop", PlayControlEnum::STOP},
                                          {"play", PlayControlEnum::PLAY},
                                          {"ffwd", PlayControlEnum::FFWD},
                                          {"rwnd", PlayControlEnum::RWND},
                                          {"fadv", PlayControlEnum::FADV},
                                          {"frev", PlayControlEnum::FREV}},
                                         v, options.PlayControl);
        },
        "stop, play, ffwd, rwnd, fadv or frev"}},
      {"--text",
       {[&](const std::string& v) {
          options.DisplayText = v;
          if (!options.TextEnable) options.TextEnable = true;
          return true;
        },
        "a text"}},
      {"--display-text", {text(options.DisplayText, true), "a text"}},
      {"--text-enable", {[&](const std::string& v) { return ParseOnOff(v, options.TextEnable); }, "on or off"}},
      {"--max-cam", {camera(options.MaxCam), "a number of cameras from 1 to 16"}},
      {"--screen-mode",
       {[&](const std::string& v) {
          return Lookup<ScreenModeEnum>({{"normal", ScreenModeEnum::Normal}, {"full", ScreenModeEnum::FullScreen}}, v,
                                        options.ScreenMode);
        },
        "normal or full"}},
      {"--seconds", {seconds(options.Seconds, std::numeric_limits<double>::infinity()), "a number of seconds"}},
      {"--reconnect",
       {[&](const std::string& v) {
          return ParseWhole(v, options.ReconnectSeconds) && options.ReconnectSeconds >= 0 &&
                 options.ReconnectSeconds <= kLongestReconnectWait;
        },
        "a number of seconds from 0 to 3600"}},
      {"--read-timeout", {seconds(options.ReadTimeoutSeconds, kLongestReadTimeout), "a number of seconds from 0 to 3600"}},
      {"--hosts", {text(options.HostsPath, false), "a file name"}},
      {"--user", {text(options.User, true), "a user name"}},
      {"--password", {text(options.Password, true), "a password, or - for standard input"}},
      {"--trace", {text(options.TracePath, false), "a file name or stderr"}},
      {"--screenshot", {text(options.ScreenshotPath, false), "a file name"}},
      {"--report", {text(options.ReportPath, false), "a file name"}},
      {"--page", {text(options.PagePath, false), "a file name"}},
      {"--script", {text(options.ScriptPath, false), "a file name"}},
      {"--save-page", {text(options.SavePagePath, false), "a file name"}},
      {"--snapshot", {text(options.SnapshotPath, false), "a file name"}},
      {"--record", {text(options.RecordPath, false), "a file name"}},
      {"--compressor",
       {[&](const std::string& v) {
          if (v != "full" && v != "mjpeg") return false;
          options.RecordMotionJpeg = v == "mjpeg";
          recordingSettingGiven = true;
          return true;
        },
        "full or mjpeg"}},
      {"--quality",
       {[&](const std::string& v) {
          recordingSettingGiven = true;
          return ParseWhole(v, options.RecordQuality) && options.RecordQuality >= 1 && options.RecordQuality <= 100;
        },
        "a quality from 1 to 100"}},
  };
  const std::map<std::string, bool*> flags = {
      {"--help", &options.Help},          {"-h", &options.Help},          {"--demo", &options.Demo},
      {"--ocx", &options.Ocx},
      {"--playback", &options.PlaybackMode}, {"--version", &options.Version}};

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (const auto flag = flags.find(argument); flag != flags.end()) {
      *flag->second = true;
    } else if (argument == "--quad") {
      options.QuadMode = true;
      // The cameras are optional: a following number list belongs to the switch.
      if (i + 1 < arguments.size() && LooksLikeNumberList(arguments[i + 1]) &&
          !ParseCameraList(arguments[++i], 4, 4, options.QuadCameras)) {
        error = "--quad takes 4 camera numbers from 1 to 16, e.g. 1,2,3,4";
        return std::nullopt;
      }
    } else if (argument == "--goto") {
      if (i + 2 >= arguments.size()) {
        error = "--goto needs a time and a date, e.g. 12:30:05 24/12/2003";
        return std::nullopt;
      }
      options.Goto = ViewOptions::GotoMoment{arguments[i + 1], arguments[i + 2]};
      i += 2;
      // The mode is optional: a following play or stop belongs to the switch.
      if (i + 1 < arguments.size() && (arguments[i + 1] == "play" || arguments[i + 1] == "stop"))
        options.Goto->Play = arguments[++i] == "play";
    } else if (const auto option = withValue.find(argument); option != withValue.end()) {
      const auto& [handler, expected] = option->second;
      // An option where the value should be means the value was left out; free texts may
      // start as they like.
      const bool freeText = argument == "--user" || argument == "--password" || argument == "--text" ||
                            argument == "--display-text";
      if (!freeText && i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) == 0) {
        error = argument + " needs " + expected + ", not the option " + arguments[i + 1];
        return std::nullopt;
      }
      if (i + 1 >= arguments.size() || !handler(arguments[++i])) {
        error = argument + " needs " + expected;
        return std::nullopt;
      }
    } else {
      error = "unknown option: " + argument;
      return std::nullopt;
    }
  }
  if (recordingSettingGiven && !options.RecordPath) {
    error = "--compressor and --quality go with --record";
    return std::nullopt;
  }
  return options;
}
