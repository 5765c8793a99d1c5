/*
 * Turns the command line into a UnitConfig by way of one table, whose rows pair an option's name
 * and help with a function that checks and stores its value. The parser finds the row for an
 * option word, takes the following word too if the row names a value, and calls the row's reader,
 * which writes into the result through a Reading. The help is built from the same rows, so an
 * option that parses is described from the same place. A failure is returned as text in the
 * result, and the first one ends the parse.
 */
#include "tools/unitsim/program_options.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/core/help_text.h"

namespace unitsim {
namespace {

// The whole text must be a number: "80x" stops short of the end, and from_chars refuses "", " 5"
// and "+5". value may be overwritten even when the result is false, so the callers read into a
// local first.
bool ToLong(const std::string& text, long minimum, long maximum, long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= minimum &&
         value <= maximum;
}

// std::stod throws when there is no number or it is out of range, which becomes false here, and
// used exposes trailing text as in "25fps". "nan" does parse, but fails the comparison with 0.
// Zero itself is refused.
bool ToDouble(const std::string& text, double& value) {
  try {
    std::size_t used = 0;
    value = std::stod(text, &used);
    return used == text.size() && value > 0 && value <= 1000;
  } catch (const std::exception&) {
    return false;
  }
}

bool LoadNames(const std::string& path, std::vector<std::string>& names) {
  std::ifstream file(path);
  if (!file) return false;
  std::string line;
  while (std::getline(file, line)) {
    // getline removes only the LF, so the CR of a CRLF file would otherwise stay in the name.
    std::erase_if(line, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
    names.push_back(line);
  }
  return true;
}

// What the options are read into, and which of the two that go together were given.
struct Reading {
  ProgramOptions& Options;
  // Has to be declared after Options: members are initialized in declaration order, and this one
  // refers into the object that Options names. Reading{result} therefore needs only the one
  // argument.
  UnitConfig& Config = Options.Config;
  bool UserGiven = false;
  bool PasswordGiven = false;
};

// Takes an option's value (empty for a switch) into the reading; false when it is wrong.
using Reader = std::function<bool(Reading&, const std::string&)>;

// Decides the help section an option is listed in; parsing ignores it.
enum class Group { Unit, WebFaults, FtpFaults };

// One option of the command line: the description that the help and the manual page share, and
// its reader.
struct UnitOption {
  // The three views do not own their text, so it must outlive the table, as string literals do.
  std::string_view Name;
  // Empty marks a switch, for which the parser leaves the next word alone.
  std::string_view Value;
  std::string_view Help;
  Group Part;
  Reader Read;
};

// The pointer to member lets one reader body serve both ports. The range is checked on the long,
// before the cast, which would turn 65536 into 0.
Reader Port(std::uint16_t UnitConfig::*target) {
  return [target](Reading& reading, const std::string& value) {
    long number = 0;
    if (!ToLong(value, 0, 65535, number)) return false;
    reading.Config.*target = std::uint16_t(number);
    return true;
  };
}

// Number is deduced from the config field. The cast comes after the range check, so the limits
// passed in must themselves fit the field's type.
template <class Number>
Reader Whole(Number UnitConfig::*target, long minimum, long maximum) {
  return [=](Reading& reading, const std::string& value) {
    long number = 0;
    if (!ToLong(value, minimum, maximum, number)) return false;
    reading.Config.*target = Number(number);
    return true;
  };
}

// The upper limit is 1,073,741,824, which fits even a 32-bit long. The lower one makes
// "--close-after 0" a bad value.
Reader Count(long UnitConfig::*target) { return Whole(target, 1, 1L << 30); }

// Accepts any text, an empty one included, and stores it as it stands.
Reader Text(std::string UnitConfig::*target) {
  return [target](Reading& reading, const std::string& value) {
    reading.Config.*target = value;
    return true;
  };
}

// The assignment yields true, which doubles as the reader's report of success.
Reader Flag(bool UnitConfig::*target) {
  return [target](Reading& reading, const std::string&) { return reading.Config.*target = true; };
}

// --help and --version: what the program is asked to print instead of running.
Reader Asked(bool ProgramOptions::*target) {
  return [target](Reading& reading, const std::string&) { return reading.Options.*target = true; };
}

// The parser and the help both walk this table, so a new row is all it takes to add an option to
// both. Rows of one group appear in the help in the order they have here. If two rows had the same
// name, the parser would take the first.
const std::vector<UnitOption> kOptions = {
    {"--bind", "ADDR", "address to listen on (default 127.0.0.1)", Group::Unit, Text(&UnitConfig::BindAddress)},
    {"--http-port", "P", "web server port, 0 picks a free one (default 0)", Group::Unit, Port(&UnitConfig::HttpPort)},
    {"--ftp-port", "Q", "FTP server port, 0 picks a free one (default 0)", Group::Unit, Port(&UnitConfig::FtpPort)},
    {"--dialect", "D",
     "talmor (text details header in a comment segment), quillonlite or quillon (binary \"Quillon\" APP0 header); "
     "default quillon. Requests of every dialect are answered.",
     Group::Unit,
     [](Reading& reading, const std::string& value) {
       // The comparison is exact, so "Talmor" is a bad value.
       if (value == "talmor") reading.Config.RequestDialect = Dialect::Talmor;
       else if (value == "quillonlite") reading.Config.RequestDialect = Dialect::QuillonLite;
       else if (value == "quillon") reading.Config.RequestDialect = Dialect::Quillon;
       else return false;
       return true;
     }},
    {"--cameras", "N", "number of cameras, 1 to 16 (default 16)", Group::Unit, Whole(&UnitConfig::Cameras, 1, 16)},
    {"--fps", "F", "pictures per second per stream (default 25)", Group::Unit,
     [](Reading& reading, const std::string& value) { return ToDouble(value, reading.Config.PicturesPerSecond); }},
    {"--names", "FILE", "camera names, one a line (default \"Camera N\")", Group::Unit,
     [](Reading& reading, const std::string& value) { return LoadNames(value, reading.Config.CameraNames); }},
    {"--user", "U", "user name for the web streams (asks Basic authorization) and for the FTP login (default FTP "
                    "login \"lantern\")",
     Group::Unit,
     [](Reading& reading, const std::string& value) {
       // One name serves both servers. UserGiven is noted apart from the text, so that the check
       // for a missing --password also works when the name is empty.
       reading.Config.WebUser = reading.Config.FtpUser = value;
       return reading.UserGiven = true;
     }},
    {"--password", "W", "password to go with --user (default FTP password \"mango\")", Group::Unit,
     [](Reading& reading, const std::string& value) {
       reading.Config.WebPassword = reading.Config.FtpPassword = value;
       return reading.PasswordGiven = true;
     }},
    {"--ftp-root", "DIR", "folder that stands for the unit's disk (default .)", Group::Unit,
     Text(&UnitConfig::FtpRoot)},
    {"--log", "FILE",
     "log every request, header and FTP command line; credentials are never written (Authorization "
     "present/absent, PASS ********)",
     Group::Unit, Text(&UnitConfig::LogPath)},
    {"--help", "", "this text", Group::Unit, Asked(&ProgramOptions::ShowHelp)},
    {"-h", "", "the same", Group::Unit, Asked(&ProgramOptions::ShowHelp)},
    {"--version", "", "the program's version", Group::Unit, Asked(&ProgramOptions::ShowVersion)},
    {"--close-after", "N", "close each stream after N pictures", Group::WebFaults,
     Count(&UnitConfig::CloseAfterPictures)},
    {"--stall-after", "N", "stop sending after N pictures, keeping the connection open", Group::WebFaults,
     Count(&UnitConfig::StallAfterPictures)},
    {"--rate", "BYTES_PER_S", "send each stream at most this many bytes per second", Group::WebFaults,
     Count(&UnitConfig::BytesPerSecond)},
    {"--chunk", "BYTES", "send in pieces of this size", Group::WebFaults, Count(&UnitConfig::ChunkBytes)},
    {"--split-markers", "", "end sends between a marker's FF and its code byte", Group::WebFaults,
     Flag(&UnitConfig::SplitMarkers)},
    {"--garbage", "", "send bytes before the status line", Group::WebFaults, Flag(&UnitConfig::GarbageBeforeStatus)},
    {"--status", "CODE", "answer streams with this status code instead of 200", Group::WebFaults,
     Whole(&UnitConfig::StatusCode, 100, 999)},
    {"--big", "", "pictures larger than 102,400 bytes", Group::WebFaults, Flag(&UnitConfig::BigPictures)},
    {"--no-details", "", "pictures without details header", Group::WebFaults, Flag(&UnitConfig::NoDetails)},
    {"--pictures", "FILE", "serve the pictures of a multipart or MJPEG recording in turn", Group::WebFaults,
     Text(&UnitConfig::RecordedPicturesPath)},
    {"--xrst-fail", "", "answer XRST with an error", Group::FtpFaults, Flag(&UnitConfig::XrstFail)},
    {"--ftp-refuse-login", "", "refuse every login", Group::FtpFaults, Flag(&UnitConfig::FtpRefuseLogin)},
    {"--ftp-refuse-stor", "", "refuse every STOR", Group::FtpFaults, Flag(&UnitConfig::FtpRefuseStor)},
    {"--ftp-drop-after", "N", "close the control connection after N commands", Group::FtpFaults,
     Count(&UnitConfig::FtpDropAfterCommands)},
    {"--ftp-refusal-delay", "MS",
     "answer a refused login only after MS milliseconds, as servers do against password guessing",
     Group::FtpFaults, Count(&UnitConfig::FtpRefusalDelayMs)},
};

// The help's sections follow this order. Options of a group without a row here would still parse
// but be absent from the help.
const std::vector<std::pair<Group, std::string_view>> kGroups = {
    {Group::Unit, "The unit"}, {Group::WebFaults, "Web server faults"}, {Group::FtpFaults, "FTP server faults"}};

}  // namespace

// PUSHCAM_VERSION has to expand to a string literal, as it is joined to its neighbours at compile
// time.
std::string VersionText() { return "unitsim (Pushcam simulated unit) " PUSHCAM_VERSION "\n"; }

const platform::ProgramText& ProgramText() {
  // Built on the first call and then kept for the life of the program, so callers may hold on to
  // the reference. The language runs this initializer once even if several threads arrive
  // together.
  static const platform::ProgramText text = [] {
    platform::ProgramText program{
        .Name = "unitsim",
        .Summary = "a simulated networked video recorder, for tests and demonstrations",
        .Synopsis = {"[options]"},
        .Description =
            {"A simulated recorder unit: its web server (picture streams) and its FTP server. It prints the ports "
             "it listens on first (\"http ADDR:PORT\", \"ftp ADDR:PORT\") and runs until SIGINT or SIGTERM.",
             "Picture sizes go by the quality word of a request: hi 704x576, med 704x288, lo 352x288 (no or another "
             "word: hi). Each picture carries its details header and shows its camera number and time, with a "
             "block that moves from picture to picture. A stream's pictures leave at even intervals (--fps). The "
             "fault options make the unit misbehave on purpose, for testing viewers and loaders."},
        .Files = {{"--names FILE", "camera names, one a line: line N names camera N"},
                  {"--log FILE", "one line for every request, header and FTP command, credentials left out"}},
        .ExitStatus = {{"0", "stopped by SIGINT or SIGTERM, or --help or --version"},
                       {"1", "a port could not be listened on"},
                       {"2", "a bad command line"}},
        .Examples = {{"unitsim --http-port 8080 --ftp-port 2121 --dialect talmor",
                      "a unit of the talmor dialect on ports 8080 and 2121 of 127.0.0.1"},
                     {"unitsim --user admin --password secret --close-after 100",
                      "streams that ask for Basic authorization and end after 100 pictures"}},
        .SeeAlso = {"pushcam-view(1)", "kiln_ftp(1)"}};
    // Scans the whole table once per group, so rows need not be sorted by group.
    for (const auto& [part, title] : kGroups) {
      platform::OptionGroupText& options = program.Options.emplace_back();
      options.Title = title;
      for (const UnitOption& option : kOptions)
        if (option.Part == part) options.Options.push_back({option.Name, option.Value, option.Help});
    }
    return program;
  }();
  return text;
}

std::string HelpText() { return platform::HelpText(ProgramText()); }

// Words are read left to right, and a repeated option such as --fps overrides its earlier value.
// After an error the result still holds what was read before it, so look at Error before using
// Config.
ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments) {
  ProgramOptions result;
  Reading reading{result};
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    // Compares the whole word, so "--fps=25" is unknown; the value must be a word of its own.
    const auto option = std::find_if(kOptions.begin(), kOptions.end(),
                                     [&](const UnitOption& candidate) { return candidate.Name == name; });
    if (option == kOptions.end()) {
      result.Error = "Unknown option " + name;
      return result;
    }
    if (option->Value.empty()) {
      option->Read(reading, "");
      continue;
    }
    if (i + 1 >= arguments.size()) {
      result.Error = name + " needs a value";
      return result;
    }
    // The next word is taken as the value whatever it looks like: "--log --big" sets the log path
    // to "--big" and does not turn on big pictures. The increment keeps the loop from reading it
    // again as an option.
    const std::string& value = arguments[++i];
    if (!option->Read(reading, value)) {
      result.Error = "Bad value for " + name + ": " + value;
      return result;
    }
  }
  // Waits until the loop is over, because the two may come in either order with other options
  // between them.
  if (reading.UserGiven != reading.PasswordGiven) result.Error = "--user and --password go together";
  return result;
}

}  // namespace unitsim
