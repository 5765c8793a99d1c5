/*
 * Turns the command line into ViewOptions and describes the same options for the help. Both work
 * from one table, kOptions, whose entries carry the texts and a Reader that takes an option's
 * values from the OptionReader and stores them. ParseViewOptions finds the entry for each name,
 * runs its Reader, and puts the entry's refusal text into the error when that fails. Checks that
 * span several options wait until all arguments are read, because options may come in any order.
 */
#include "tools/pushcam_view/options.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "platform/core/help_text.h"
#include "tools/pushcam_view/unit_url.h"

namespace {

// The help and refusal texts in kOptions spell these limits out as literals, so changing a limit
// means changing its texts too.
constexpr int kLongestReconnectWait = 3600;
constexpr double kLongestReadTimeout = 3600;
constexpr int kLargestSide = 16384;
constexpr std::uint16_t kLowestCamera = 1;
constexpr std::uint16_t kHighestCamera = 16;

using Reader = std::function<bool(ViewOptions&, OptionReader&)>;

// Accepts the text only if the number uses it up entirely: "80" passes, while "80x", " 80", "+80"
// and an empty text fail. A number too large for the type fails as well, so 70000 is no
// std::uint16_t.
template <class Number>
bool ParseWhole(const std::string& text, Number& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

// Splits at the first lower-case x: "800x600" gives 800 and 600, while "800x600x2" fails because
// "600x2" is not a whole number. Width and height may already be overwritten when it returns
// false, so the caller must not use them then.
bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseWhole(text.substr(0, x), width) && ParseWhole(text.substr(x + 1), height) && width >= 160 &&
         height >= 120 && width <= kLargestSide && height <= kLargestSide;
}

bool IsCamera(std::uint16_t number) { return number >= kLowestCamera && number <= kHighestCamera; }

// Comma-separated camera numbers, `fewest` to `most` of them.
bool ParseCameraList(const std::string& text, std::size_t fewest, std::size_t most, std::vector<std::uint16_t>& list) {
  list.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    std::uint16_t number = 0;
    // For the last number comma is npos, and comma - start is then still large enough that substr
    // runs to the end. An empty piece is no number, so "1,,2", "1,2," and an empty text are
    // refused here.
    if (!ParseWhole(text.substr(start, comma - start), number) || !IsCamera(number)) return false;
    list.push_back(number);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Counted only after all numbers are read, so a list that is too long is refused as a whole and
  // not cut. Duplicates are allowed and count each time.
  return list.size() >= fewest && list.size() <= most;
}

// Looks at the characters only, to decide whether the argument is meant as a list. Something like
// "1,,99" counts as one, and ParseCameraList then refuses it instead of it being taken for the
// next option.
bool LooksLikeNumberList(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789,") == std::string::npos;
}

// The readers the table is made of.

Reader Switch(bool ViewOptions::*flag) {
  // The pointer to member says which flag to set, so one function serves all switches. It takes no
  // value and cannot fail, which is why the switches in the table have an empty refusal.
  return [flag](ViewOptions& options, OptionReader&) {
    options.*flag = true;
    return true;
  };
}

// An option with one value, which parse takes into the options.
Reader OneValue(std::function<bool(ViewOptions&, const std::string&)> parse, bool freeText = false) {
  return [parse = std::move(parse), freeText](ViewOptions& options, OptionReader& reader) {
    const std::optional<std::string> value = reader.TakeValue(freeText);
    // A missing value and a value that parse rejects both return false and so lead to the same
    // refusal. The test of value comes first, so parse is not called without one.
    return value && parse(options, *value);
  };
}

// Two separate permissions: mayBeEmpty accepts an empty argument, and freeText accepts one that
// starts with "--", which would otherwise be taken for an option standing in the value's place.
Reader Text(std::optional<std::string> ViewOptions::*target, bool mayBeEmpty = false, bool freeText = false) {
  return OneValue(
      [target, mayBeEmpty](ViewOptions& options, const std::string& value) {
        if (value.empty() && !mayBeEmpty) return false;
        options.*target = value;
        return true;
      },
      freeText);
}

Reader Number(std::optional<std::uint16_t> ViewOptions::*target, std::uint16_t lowest, std::uint16_t highest) {
  return OneValue([=](ViewOptions& options, const std::string& text) {
    std::uint16_t value = 0;
    // Text that does not fit 16 bits already fails in ParseWhole, so the range test sees real
    // values only. The target stays unset unless the number passes both.
    if (!ParseWhole(text, value) || value < lowest || value > highest) return false;
    options.*target = value;
    return true;
  });
}

Reader Camera(std::optional<std::uint16_t> ViewOptions::*target) {
  return Number(target, kLowestCamera, kHighestCamera);
}

Reader Seconds(std::optional<double> ViewOptions::*target, double most) {
  return OneValue([=](ViewOptions& options, const std::string& text) {
    double value = 0;
    // Written as a negated range so that NaN, which from_chars can read and for which every
    // comparison is false, is refused. Infinity passes only where most is infinite, as it is for
    // --seconds.
    if (!ParseWhole(text, value) || !(value >= 0 && value <= most)) return false;
    options.*target = value;
    return true;
  });
}

// One of a few words, each standing for a value.
template <class Value>
Reader Word(std::optional<Value> ViewOptions::*target, std::map<std::string, Value> words) {
  // The reader keeps its own copy of the words, so the map passed in may be a temporary. They are
  // compared exactly, so "Hi" does not match "hi".
  return OneValue([target, words = std::move(words)](ViewOptions& options, const std::string& text) {
    const auto found = words.find(text);
    if (found == words.end()) return false;
    options.*target = found->second;
    return true;
  });
}

Reader OnOff(std::optional<bool> ViewOptions::*target) { return Word<bool>(target, {{"on", true}, {"off", false}}); }

// --quad [A,B,C,D]: a following number list belongs to the switch.
bool ReadQuad(ViewOptions& options, OptionReader& reader) {
  options.QuadMode = true;
  // The list is optional, so an argument that does not look like one stays for the main loop: in
  // "--quad --demo" nothing is taken and --demo is read as the next option.
  const std::optional<std::string> cameras = reader.TakeValueIf(LooksLikeNumberList);
  // Without a list QuadCameras keeps what it had. With one, exactly four numbers are needed.
  return !cameras || ParseCameraList(*cameras, 4, 4, options.QuadCameras);
}

// --goto TIME DATE [play|stop]: a following play or stop belongs to the switch.
bool ReadGoto(ViewOptions& options, OptionReader& reader) {
  const std::optional<std::string> time = reader.TakeValue();
  // The date is asked for only after a time was taken, so a missing time ends the reading at once.
  const std::optional<std::string> date = time ? reader.TakeValue() : std::nullopt;
  if (!date) return false;
  // Both are kept as text, just as they were given.
  options.Goto = ViewOptions::GotoMoment{*time, *date};
  const auto mode = reader.TakeValueIf([](const std::string& word) { return word == "play" || word == "stop"; });
  // When neither word follows, mode is empty and compares unequal to "play", so Play is false, the
  // same as for stop.
  options.Goto->Play = mode == "play";
  return true;
}

using Group = ViewOptionGroup;

// Each entry holds the name, the value's placeholder, the help text, the group, the refusal and
// the reader. The refusal is worded to follow the option's name, as in "--port needs a port number
// from 1 to 65535". The order here is the order within each group of the help.
const std::vector<ViewOption> kOptions = {
    // The unit and the view.
    {"--demo", "", "view a simulated unit started in this process on loopback (address and port default to it)",
     Group::UnitAndView, "", Switch(&ViewOptions::Demo)},
    {"--url", "ADDR", "the unit's address (URL), or http://ADDR[:PORT]/ with its web port", Group::UnitAndView,
     "needs an address", Text(&ViewOptions::URL)},
    {"--port", "N", "the unit's web port (WebPort)", Group::UnitAndView, "needs a port number from 1 to 65535",
     Number(&ViewOptions::WebPort, 1, 65535)},
    {"--dialect", "D", "talmor, quillonlite or quillon (CGIType)", Group::UnitAndView,
     "needs talmor, quillonlite or quillon",
     Word<CGITypeEnum>(&ViewOptions::CGIType, {{"talmor", CGITypeEnum::TALMOR},
                                               {"quillonlite", CGITypeEnum::QUILLONLITE},
                                               {"quillon", CGITypeEnum::QUILLON}})},
    {"--resolution", "R", "hi, med or lo (Resolution)", Group::UnitAndView, "needs hi, med or lo",
     Word<ResolutionEnum>(&ViewOptions::Resolution,
                          {{"hi", ResolutionEnum::High}, {"med", ResolutionEnum::Medium}, {"lo", ResolutionEnum::Low}})},
    {"--camera", "N", "camera of the full layout, 1 to 16 (FullCamNum)", Group::UnitAndView,
     "needs a camera number from 1 to 16", Camera(&ViewOptions::FullCamNum)},
    {"--quad", "[A,B,C,D]", "the quad layout (QuadMode), with its four cameras (Quad1..4CamNum)", Group::UnitAndView,
     "takes 4 camera numbers from 1 to 16, e.g. 1,2,3,4", ReadQuad},
    {"--multi", "M", "fiveone, six, nine, ten, thirteen, sixteen or pinp (MultiScreenMode)", Group::UnitAndView,
     "needs fiveone, six, nine, ten, thirteen, sixteen or pinp",
     Word<MultiScreenEnum>(&ViewOptions::MultiScreenMode, {{"fiveone", MultiScreenEnum::FiveOne},
                                                           {"six", MultiScreenEnum::Six},
                                                           {"nine", MultiScreenEnum::Nine},
                                                           {"ten", MultiScreenEnum::Ten},
                                                           {"thirteen", MultiScreenEnum::Thirteen},
                                                           {"sixteen", MultiScreenEnum::Sixteen},
                                                           {"pinp", MultiScreenEnum::PinP}})},
    {"--cameos", "N,N,...", "cameras of the multi-camera panes (Cameo1..16CamNum)", Group::UnitAndView,
     "needs up to 16 camera numbers from 1 to 16, e.g. 1,2,3",
     OneValue([](ViewOptions& options, const std::string& value) {
       // From one to sixteen cameras; a seventeenth makes the whole list fail.
       return ParseCameraList(value, 1, 16, options.CameoCameras);
     })},
    {"--details", "on|off", "the caption strips (DisplayDetails)", Group::UnitAndView, "needs on or off",
     OnOff(&ViewOptions::DisplayDetails)},
    {"--playback", "", "playback instead of live (PlaybackMode)", Group::UnitAndView, "",
     Switch(&ViewOptions::PlaybackMode)},
    {"--play-camera", "N", "camera of the playback (PlayCamNum)", Group::UnitAndView,
     "needs a camera number from 1 to 16", Camera(&ViewOptions::PlayCamNum)},
    {"--play-control", "C", "stop, play, ffwd, rwnd, fadv or frev (PlayControl)", Group::UnitAndView,
     "needs stop, play, ffwd, rwnd, fadv or frev",
     Word<PlayControlEnum>(&ViewOptions::PlayControl, {{"stop", PlayControlEnum::STOP},
                                                       {"play", PlayControlEnum::PLAY},
                                                       {"ffwd", PlayControlEnum::FFWD},
                                                       {"rwnd", PlayControlEnum::RWND},
                                                       {"fadv", PlayControlEnum::FADV},
                                                       {"frev", PlayControlEnum::FREV}})},
    {"--text", "TEXT", "show TEXT in the panes instead of pictures (DisplayText, TextEnable)", Group::UnitAndView,
     "needs a text",
     OneValue(
         [](ViewOptions& options, const std::string& value) {
           options.DisplayText = value;
           // An explicit --text-enable wins whichever comes first: "--text-enable off --text Hi"
           // finds the value set and leaves it, and "--text Hi --text-enable off" overwrites it
           // later.
           if (!options.TextEnable) options.TextEnable = true;
           return true;
         },
         true)},
    {"--display-text", "TEXT", "the text only (DisplayText)", Group::UnitAndView, "needs a text",
     Text(&ViewOptions::DisplayText, true, true)},
    {"--text-enable", "on|off", "(TextEnable)", Group::UnitAndView, "needs on or off", OnOff(&ViewOptions::TextEnable)},
    {"--max-cam", "N", "highest camera number, 1 to 16 (MaxCam)", Group::UnitAndView,
     "needs a number of cameras from 1 to 16", Camera(&ViewOptions::MaxCam)},
    {"--screen-mode", "M", "normal or full (CurrentScreenMode)", Group::UnitAndView, "needs normal or full",
     Word<ScreenModeEnum>(&ViewOptions::ScreenMode,
                          {{"normal", ScreenModeEnum::Normal}, {"full", ScreenModeEnum::FullScreen}})},
    {"--size", "WxH", "control size in pixels, 160x120 to 16384x16384 (default 800x600)", Group::UnitAndView,
     "needs WxH from 160x120 to 16384x16384",
     OneValue([](ViewOptions& options, const std::string& value) {
       // An assignment, not a comparison: SizeGiven becomes true only when the size was valid, and
       // a true value keeps a page's width and height from replacing it.
       return options.SizeGiven = ParseSize(value, options.Width, options.Height);
     })},
    {"--goto", "TIME DATE [play|stop]",
     "jump to TIME (HH:MM:SS) on DATE (DD/MM/YYYY), then play or stand still (default stop) (Goto)",
     Group::UnitAndView, "needs a time and a date, e.g. 12:30:05 24/12/2003", ReadGoto},
    {"--user", "NAME", "answer the unit's credentials dialog with NAME ...", Group::UnitAndView, "needs a user name",
     Text(&ViewOptions::User, true, true)},
    {"--password", "WORD",
     "... and WORD, without showing it; \"-\" reads WORD from the first line of standard input (not visible in the "
     "process list); the exit code is 4 when the unit refused them",
     Group::UnitAndView, "needs a password, or - for standard input", Text(&ViewOptions::Password, true, true)},
    // The program.
    {"--reconnect", "SECONDS",
     "connect again when a live view has had no pictures that long or its connection ended, waiting twice as long "
     "each time up to 60 s while the unit stays away (default 5; 0: never)",
     Group::Program, "needs a number of seconds from 0 to 3600", OneValue([](ViewOptions& options, const std::string& value) {
       // Parsed straight into the options before the range is checked. That is harmless because a
       // refusal makes ParseViewOptions return no options at all.
       return ParseWhole(value, options.ReconnectSeconds) && options.ReconnectSeconds >= 0 &&
              options.ReconnectSeconds <= kLongestReconnectWait;
     })},
    {"--read-timeout", "SECONDS",
     "close a live channel that has received nothing that long, as a connection lost (default 10; 0: never)",
     Group::Program, "needs a number of seconds from 0 to 3600",
     Seconds(&ViewOptions::ReadTimeoutSeconds, kLongestReadTimeout)},
    {"--hosts", "FILE", "look names up in FILE (lines of ADDRESS NAME...) instead of the system's resolver",
     Group::Program, "needs a file name", Text(&ViewOptions::HostsPath)},
    {"--version", "", "print the version", Group::Program, "", Switch(&ViewOptions::Version)},
    {"--help", "", "print this help", Group::Program, "", Switch(&ViewOptions::Help)},
    {"-h", "", "the same", Group::Program, "", Switch(&ViewOptions::Help)},
    // Unattended runs.
    {"--seconds", "N",
     "exit N seconds after the start (a script's waits are cut there); the exit code is 3 when no picture was ever "
     "shown, 2 for a bad command line; SIGINT and SIGTERM (Ctrl+C and Ctrl+Break on a Windows console), q and Ctrl+Q "
     "end the run as the time would",
     Group::UnattendedRuns, "needs a number of seconds",
     Seconds(&ViewOptions::Seconds, std::numeric_limits<double>::infinity())},
    {"--trace", "FILE", "trace lines to FILE, or to standard error with \"stderr\"", Group::UnattendedRuns,
     "needs a file name or stderr", Text(&ViewOptions::TracePath)},
    {"--screenshot", "FILE", "write a PNG of the window just before exiting", Group::UnattendedRuns,
     "needs a file name", Text(&ViewOptions::ScreenshotPath)},
    {"--report", "FILE", "write a JSON report of channels, panes and the recording at exit", Group::UnattendedRuns,
     "needs a file name", Text(&ViewOptions::ReportPath)},
    // As an automation host.
    {"--page", "FILE.html",
     "load the control's <object> element of a web page: its <param>s as the property bag, its width and height as "
     "the size",
     Group::AutomationHost, "needs a file name", Text(&ViewOptions::PagePath)},
    {"--script", "FILE",
     "run late-bound calls, one a line, instead of connecting: put NAME VALUE, get NAME, call NAME ARGS..., dispid "
     "NAME, wait SECONDS; the exit status is 1 when a call failed",
     Group::AutomationHost, "needs a file name", Text(&ViewOptions::ScriptPath)},
    {"--save-page", "FILE", "write the properties as an <object> element at exit", Group::AutomationHost,
     "needs a file name", Text(&ViewOptions::SavePagePath)},
    {"--ocx", "", "(Windows) host the registered Pushcam.ocx as a COM container: --page loaded into its property "
                  "bag, activated in place, the property options put on it; --size, --seconds, --screenshot and "
                  "--report as without --ocx",
     Group::AutomationHost, "", Switch(&ViewOptions::Ocx)},
    // Saving.
    {"--snapshot", "FILE",
     "save pane 0 with its captions as a JPEG (SaveDisplayedImage; the extension becomes .JPG)", Group::Saving,
     "needs a file name", Text(&ViewOptions::SnapshotPath)},
    {"--record", "FILE",
     "record pane 0 with its captions until exit (SaveAVI; the extension becomes .AVI). Every picture of channel 0 "
     "is one frame of 2/3 s, whatever time passed between pictures",
     Group::Saving, "needs a file name", Text(&ViewOptions::RecordPath)},
    {"--compressor", "C", "full (uncompressed frames, the default) or mjpeg (Motion JPEG)", Group::Saving,
     "needs full or mjpeg", OneValue([](ViewOptions& options, const std::string& value) {
       // Tested before the assignment below, which would otherwise turn a misspelt word into
       // false, the value that stands for full.
       if (value != "full" && value != "mjpeg") return false;
       options.RecordMotionJpeg = value == "mjpeg";
       return true;
     })},
    {"--quality", "Q", "Motion JPEG quality, 1 to 100 (default 90)", Group::Saving, "needs a quality from 1 to 100",
     OneValue([](ViewOptions& options, const std::string& value) {
       return ParseWhole(value, options.RecordQuality) && options.RecordQuality >= 1 && options.RecordQuality <= 100;
     })},
};

// The help lists the groups in this order and fills each from kOptions. A group missing here would
// still have its options parsed, but they would not appear in the help.
const std::vector<ViewOptionGroupText> kGroups = {
    {Group::UnitAndView, "The unit and the view",
     "With --playback a window shows a bar of playback buttons and a go-to time and date; Space plays or stops, Left "
     "and Right step a frame back and forward."},
    {Group::Program, "The program",
     "F11, f or Menu > Full Screen switch full screen (the control's layout items work there); Escape leaves it. q "
     "or Ctrl+Q end the run. A right click on a pane opens the control's menu."},
    {Group::UnattendedRuns, "Unattended runs", ""},
    {Group::AutomationHost, "As an automation host (every property above is a put by name, Connect an invoke)", ""},
    {Group::Saving, "Saving (once pane 0 shows a picture; live or playback)", ""},
};

// Compares whole names only, so abbreviations and the form "--port=80" are unknown options. The
// pointer leads into kOptions, which lives as long as the program; it is null when nothing
// matches.
const ViewOption* FindOption(const std::string& name) {
  const auto found = std::find_if(kOptions.begin(), kOptions.end(),
                                  [&](const ViewOption& option) { return option.Name == name; });
  return found == kOptions.end() ? nullptr : &*found;
}

// What the options ask of each other, once all are read.
bool CheckCombinations(const std::set<std::string_view>& given, std::string& error) {
  // Works on the names that were given, not on the values, because a quality left at its default
  // could not be told from the same number typed in.
  if ((given.count("--compressor") || given.count("--quality")) && !given.count("--record")) {
    error = "--compressor and --quality go with --record";
    return false;
  }
  return true;
}

// --url http://ADDRESS:PORT/ gives the web port too, unless --port names another.
bool TakeUnitUrl(ViewOptions& options, bool portGiven, std::string& error) {
  // When the address cannot be read, error is the one handed to ReadUnitUrl, and it goes to the
  // caller unchanged.
  const std::optional<UnitUrl> url = ReadUnitUrl(*options.URL, error);
  if (!url) return false;
  // Two ports are accepted only when they agree. With a URL that names port 8080, "--port 8080"
  // passes, while "--port 80" is refused with "--url names the port 8080, --port 80".
  if (url->Port && portGiven && options.WebPort != url->Port) {
    error = "--url names the port " + std::to_string(*url->Port) + ", --port " + std::to_string(*options.WebPort);
    return false;
  }
  // From here on URL holds the address alone, without scheme or port. A URL that names no port
  // leaves WebPort as --port set it, or unset.
  options.URL = url->Address;
  if (url->Port) options.WebPort = url->Port;
  return true;
}

}  // namespace

const std::vector<ViewOptionGroupText>& ViewOptionGroups() { return kGroups; }

const std::vector<ViewOption>& ViewOptionTable() { return kOptions; }

const platform::ProgramText& ViewProgramText() {
  // Built on the first call and kept, so the returned reference stays valid and later calls cost
  // nothing.
  static const platform::ProgramText text = [] {
    // Designated initialisers have to follow the order in which the members are declared, so a new
    // field goes in its declared place. Options is left out here because it is derived from the
    // tables below.
    platform::ProgramText program{
        .Name = "pushcam-view",
        .Summary = "the Pushcam viewer control in a window of its own",
        .Synopsis = {"[options]"},
        .Description =
            {"pushcam-view shows the cameras of a networked digital video recorder (a unit) whose web server "
             "streams its pictures as JPEG, live or in playback, in one to sixteen panes with camera-name and time "
             "captions. It hosts the Pushcam viewer control and reaches it only through the control's automation "
             "interface IKeshSrvPushX, as a web page or a script host would: every property option is a put by "
             "name, and Connect an invoke. Without --url or --demo the window shows the control unconnected.",
             "In the window a click selects a pane, a double click on a header strip shows the statistics line and "
             "one on a footer strip switches tracing. The title names the unit and its state; the status line "
             "shows each channel's status, \"no pictures for N s\" once a live channel went quiet, and what is "
             "wrong (\"the name x does not resolve\", \"the unit a:p cannot be reached\"). A unit that asks for "
             "Basic authorization gets the credentials dialog, which --user and --password answer unseen; once "
             "the unit refused them, Menu > Log in again or Ctrl+L forgets them and connects again."},
        .Files =
            {{"page", "an HTML file for --page: the control's <object> element, its <param>s read as the property "
                      "bag and its width and height as the control's size; --save-page writes such an element"},
             {"hosts table", "for --hosts: lines of an IPv4 address and the names it has, as in /etc/hosts; \"#\" "
                             "starts a remark that runs to the end of the line; names are compared without regard "
                             "to case, and names not in it do not resolve"},
             {"script", "for --script: one late-bound call a line, each result printed: put NAME VALUE, get NAME, "
                        "call NAME ARGS..., dispid NAME, wait SECONDS"},
             {"report", "for --report: JSON, per channel the pictures found, dropped, displayed and undecodable, "
                        "per pane its camera, captions and geometry, and the viewer's state, title, status line "
                        "and reconnections; it says whether credentials are held, never what they are"}},
        .Environment = {{"PUSHCAM_TRACE", "stderr or a file: where the trace lines go when --trace is not given"},
                        {"QT_QPA_PLATFORM", "offscreen runs the window without a display"}},
        .ExitStatus = {{"0", "the run ended as asked"},
                       {"1", "a file could not be read or written, the demo unit could not start, or a property "
                             "or a script call failed"},
                       {"2", "a bad command line: an unknown option, a missing value or one out of a property's "
                             "range; or an unreadable hosts table"},
                       {"3", "a timed run (--seconds) in which no picture was ever shown"},
                       {"4", "the unit refused the user name and password of --user and --password"}},
        .Examples = {{"pushcam-view --demo --quad", "the quad layout of a simulated unit started in the program"},
                     {"pushcam-view --url 192.168.1.20 --port 80 --dialect quillon --camera 3",
                      "camera 3 of the unit at 192.168.1.20"},
                     {"pushcam-view --demo --multi nine --seconds 5 --screenshot nine.png",
                      "five seconds of the nine-pane layout, then a screenshot"},
                     {"pushcam-view --demo --seconds 10 --record clip --compressor mjpeg",
                      "ten seconds of pane 0 recorded as Motion JPEG into clip.AVI"}},
        .SeeAlso = {"unitsim(1)", "kiln_ftp(1)"}};
    // Goes through the whole table once per group, so an entry may stand anywhere in kOptions and
    // still appear under its own heading, in table order. The help thus needs no second list to be
    // kept in step.
    for (const ViewOptionGroupText& group : kGroups) {
      // The reference is used only until the next emplace_back, which may move the elements.
      platform::OptionGroupText& options = program.Options.emplace_back();
      options.Title = group.Title;
      options.Note = group.Note;
      for (const ViewOption& option : kOptions)
        if (option.Group == group.Group) options.Options.push_back({option.Name, option.Value, option.Help});
    }
    return program;
  }();
  return text;
}

std::string ViewUsage() { return platform::HelpText(ViewProgramText()); }

// Reads from left to right and stops at the first error, which it describes in error before
// returning nothing. An option given twice is simply read twice, so for one with a single value
// the last one counts.
std::optional<ViewOptions> ParseViewOptions(const std::vector<std::string>& arguments, std::string& error) {
  ViewOptions options;
  std::set<std::string_view> given;
  OptionReader reader(arguments);
  while (!reader.AtEnd()) {
    // Refers into arguments, which outlives the loop, so the name is still good for the messages
    // after the reader has moved on.
    const std::string& name = reader.TakeName();
    const ViewOption* option = FindOption(name);
    if (!option) {
      error = "unknown option: " + name;
      return std::nullopt;
    }
    if (!option->Read(options, reader)) {
      error = name + " " + std::string(option->Refusal);
      // Tells the user why a value was missing: "--port --demo" gives "--port needs a port number
      // from 1 to 65535, not the option --demo". The text cannot stem from an earlier option,
      // because a reader that met one there has already failed and ended the loop.
      if (!reader.OptionInTheWay().empty()) error += ", not the option " + reader.OptionInTheWay();
      return std::nullopt;
    }
    // Takes the name from the table entry, not from the argument. It is recorded only after a
    // successful read.
    given.insert(option->Name);
  }
  if (!CheckCombinations(given, error)) return std::nullopt;
  // Has to wait for the end of the loop, since --port may come after --url. Whether it was given
  // is looked up in the names, as WebPort alone does not say where its value came from.
  if (options.URL && !TakeUnitUrl(options, given.count("--port") > 0, error)) return std::nullopt;
  return options;
}
