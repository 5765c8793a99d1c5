#pragma once
// Command line of pushcam-view: the control's host-settable properties, the demo unit, and the
// switches for unattended runs (run time, trace, screenshot, report, still and recording).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/enumerations.h"
#include "platform/core/program_text.h"
#include "tools/pushcam_view/option_reader.h"

struct ViewOptions {
  int Width = 800;
  int Height = 600;
  bool SizeGiven = false;  // --size, which wins over a page's width and height

  // Properties; each is set on the control only when given.
  std::optional<std::string> URL;
  std::optional<std::uint16_t> WebPort;
  std::optional<CGITypeEnum> CGIType;
  std::optional<ResolutionEnum> Resolution;
  std::optional<std::uint16_t> FullCamNum;
  bool QuadMode = false;
  std::vector<std::uint16_t> QuadCameras;  // Quad1CamNum.. in order, at most 4
  std::optional<MultiScreenEnum> MultiScreenMode;
  std::vector<std::uint16_t> CameoCameras;  // Cameo1CamNum.. in order, at most 16
  std::optional<bool> DisplayDetails;
  bool PlaybackMode = false;
  std::optional<std::uint16_t> PlayCamNum;
  std::optional<PlayControlEnum> PlayControl;
  std::optional<std::string> DisplayText;
  std::optional<bool> TextEnable;
  std::optional<std::uint16_t> MaxCam;
  std::optional<ScreenModeEnum> ScreenMode;
  // Goto after the properties: time, date and play (true) or stand still afterwards.
  struct GotoMoment {
    std::string Time;
    std::string Date;
    bool Play = false;
  };
  std::optional<GotoMoment> Goto;
  // Answers for the credentials dialog; a password of "-" is read from standard input.
  std::optional<std::string> User;
  std::optional<std::string> Password;

  bool Demo = false;  // a simulated unit in this process, on loopback
  int ReconnectSeconds = 5;               // the program's own reconnection; 0: never
  std::optional<double> ReadTimeoutSeconds;  // the control's read timeout; none: its default
  std::optional<std::string> HostsPath;   // names looked up here instead of the system's resolver
  bool Version = false;
  std::optional<double> Seconds;           // run time; none: until the window is closed
  std::optional<std::string> TracePath;    // "stderr" or a file
  std::optional<std::string> ScreenshotPath;
  std::optional<std::string> ReportPath;
  // Hosting through the automation interface.
  std::optional<std::string> PagePath;      // a web page whose <object> element is loaded
  std::optional<std::string> ScriptPath;    // late-bound calls, run instead of connecting
  std::optional<std::string> SavePagePath;  // the properties as an <object> element, at exit
  bool Ocx = false;  // host the registered Pushcam.ocx as a COM container (Windows build)
  // Saving, once pane 0 shows a picture: a still, and a recording that runs until exit.
  std::optional<std::string> SnapshotPath;
  std::optional<std::string> RecordPath;
  bool RecordMotionJpeg = false;  // --compressor mjpeg; full frames otherwise
  int RecordQuality = 90;         // 1 to 100, Motion JPEG only
  bool Help = false;

  // A unit to view was named (or the demo one): the program connects.
  bool HasUnit() const { return Demo || URL.has_value(); }
};

// The groups of options, in the order the help lists them.
enum class ViewOptionGroup { UnitAndView, Program, UnattendedRuns, AutomationHost, Saving };

struct ViewOptionGroupText {
  ViewOptionGroup Group;
  std::string_view Title;  // "The unit and the view"
  std::string_view Note;   // said after the group's options; may be empty
};

// One option of the command line: the one description its reading, the help and the manual
// page share.
struct ViewOption {
  std::string_view Name;   // "--port"
  std::string_view Value;  // "N", "[A,B,C,D]"; empty for a switch
  std::string_view Help;   // what it does, one paragraph
  ViewOptionGroup Group;
  // The refusal's words after the name when the value is wrong or missing:
  // "needs a port number from 1 to 65535".
  std::string_view Refusal;
  // Takes the option's values from the reader into the options; false when they are wrong.
  std::function<bool(ViewOptions&, OptionReader&)> Read;
};

const std::vector<ViewOptionGroupText>& ViewOptionGroups();
// Every option, in the order the help lists them within their group.
const std::vector<ViewOption>& ViewOptionTable();

// What pushcam-view says about itself, its options taken from the table: the help and the
// manual page are made from it.
const platform::ProgramText& ViewProgramText();

// The help: a usage line, the description, each group's options with their help, the files,
// the exit status and examples.
std::string ViewUsage();

// The options, or none with the reason in error.
std::optional<ViewOptions> ParseViewOptions(const std::vector<std::string>& arguments,
                                            std::string& error);
