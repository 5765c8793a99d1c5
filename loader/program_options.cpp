#include "loader/program_options.h"

#include <algorithm>
#include <functional>

#include "loader/settings.h"
#include "platform/core/error.h"
#include "platform/core/help_text.h"

namespace kiln {

namespace {

// One option of the command line: the description that the help and the manual page share, and
// how its value (empty for a switch) is taken into the options.
struct LoaderOption {
  std::string_view Name;
  std::string_view Value;
  std::string_view Help;
  std::string_view Refusal;  // said before a value Read refuses
  std::function<bool(ProgramOptions&, const std::string&)> Read;
};

std::function<bool(ProgramOptions&, const std::string&)> Text(std::string ProgramOptions::*target) {
  return [target](ProgramOptions& options, const std::string& value) {
    options.*target = value;
    return true;
  };
}

std::function<bool(ProgramOptions&, const std::string&)> Switch(bool ProgramOptions::*target) {
  return [target](ProgramOptions& options, const std::string&) { return options.*target = true; };
}

const std::vector<LoaderOption> kOptions = {
    {"--config", "FILE",
     "settings file (default kiln_ftp\\settings.ini in %APPDATA% on Windows, kiln_ftp/settings.ini in "
     "$XDG_CONFIG_HOME or ~/.config elsewhere), created with the defaults when missing: [login] user=lantern "
     "password=mango, [ftp] port=21 timeout_ms=5000 (each wait for the unit)",
     "", Text(&ProgramOptions::ConfigFile)},
    {"--port", "N", "FTP port for this run instead of the setting", "Not a port number: ",
     [](ProgramOptions& options, const std::string& value) {
       std::uint16_t port = 0;
       if (!ParsePort(value, port)) return false;
       options.Port = port;
       return true;
     }},
    {"--run", "FILE", "carry out a command file without a window", "", Text(&ProgramOptions::RunFile)},
    {"--stop-on-error", "", "with --run: end the run at the first failed step", "",
     Switch(&ProgramOptions::StopOnError)},
    {"--upload", "ADDR", "the fixed upload to the unit at ADDR without a window", "",
     Text(&ProgramOptions::UploadAddress)},
    {"--help", "", "this text", "", Switch(&ProgramOptions::Help)},
    {"-h", "", "the same", "", Switch(&ProgramOptions::Help)},
    {"--version", "", "the program's version", "", Switch(&ProgramOptions::Version)},
};

[[noreturn]] void Refuse(const std::string& why) {
  throw platform::Error(why + "\n" + platform::UsageLines(ProgramText()));
}

}  // namespace

const char* const kProgramVersion = "kiln_ftp (Kiln FTP Download) " KILN_FTP_FILE_VERSION "\n";

const platform::ProgramText& ProgramText() {
  static const platform::ProgramText text = [] {
    platform::ProgramText program{
        .Name = "kiln_ftp",
        .Summary = "send networked video recorders their software over FTP",
        .Synopsis = {"[--config FILE] [--port N] [--run FILE [--stop-on-error] | --upload ADDRESS]"},
        .Description =
            {"Sends a unit its software over FTP: the files bin\\zip.cof and disk.zip (the fixed upload), or the "
             "commands of a command file. Without --run or --upload it opens its window, where the user picks or "
             "types a unit's address or a command file's name and presses Download; the window logs the dialogue "
             "with the unit and shows the progress.",
             "Without a window the log goes to standard output and the progress to standard error."},
        .Topics = {{.Title = "Command files",
                    .Introduction = "A command file holds one command a line: the command word (any case) and up "
                                    "to two arguments, separated by blanks; later words are ignored. Each step is "
                                    "logged first:",
                    .Terms = {{"USER name", "log in as name from now on; logs \"USER name\""},
                              {"PASS password", "use password from now on; logs \"PASS ********\""},
                              {"CONNECT address",
                               "log out of an open unit (\"QUIT\"), then connect and log in; logs \"CONNECT "
                               "address\""},
                              {"CD folder", "change the unit's folder; logs \"CD folder\""},
                              {"STOR file [name]",
                               "store the local file as name (default: its own name); logs \"STOR file name\""},
                              {"XRST argument", "the unit's reset command; logs \"XRST argument\""},
                              {"QUIT", "log out of the unit; logs \"QUIT\""}},
                    .Note = "CD, STOR, XRST and QUIT count only while connected. Any other line is a remark, "
                            "echoed as \"<<< line >>>\". The unit's replies follow each step. A failed step is "
                            "logged and the run goes on with the next line (after a failed CONNECT the unit "
                            "commands are remarks until a CONNECT succeeds); --stop-on-error ends the run "
                            "instead. An open connection is closed at the end (\"AUTO QUIT\"). '\\' separates "
                            "the folders of a file's name. For example:",
                    .Sample = {"CONNECT 192.168.1.20", "CD bin", "STOR firmware\\zip.cof zip.cof", "XRST 1",
                               "QUIT"}}},
        .Files = {{"FTP_IP.LST",
                   "in the working directory: the window's unit list, one entry a line (an IPv4 address or a "
                   "command file's name), used exactly as written; empty lines are skipped. An entry typed in "
                   "the window is appended once its leading zeros are dropped. An entry that names an existing "
                   "file is run as a command file"},
                  {"settings.ini",
                   "the login ([login] user, password) and the FTP port and time-out ([ftp] port, timeout_ms), "
                   "readable by its owner only: kiln_ftp/settings.ini in $XDG_CONFIG_HOME or ~/.config "
                   "(%APPDATA%\\kiln_ftp\\settings.ini on Windows), unless --config names another; an "
                   "unreadable value is an error that names its line"}},
        .ExitStatus = {{"0", "every step worked"},
                       {"1", "a step failed"},
                       {"2", "a bad command line or settings file"}},
        .Examples = {{"kiln_ftp --upload 192.168.1.20", "the fixed upload to one unit, without a window"},
                     {"kiln_ftp --run upgrade.txt --stop-on-error",
                      "the commands of upgrade.txt, ending at the first step that fails"},
                     {"kiln_ftp --port 2121 --config test.ini", "the window, with a settings file and port of "
                                                                 "its own"}},
        .SeeAlso = {"unitsim(1)", "pushcam-view(1)"}};
    platform::OptionGroupText& options = program.Options.emplace_back();
    options.Title = "Options";
    for (const LoaderOption& option : kOptions) options.Options.push_back({option.Name, option.Value, option.Help});
    return program;
  }();
  return text;
}

std::string ProgramHelp() { return platform::HelpText(ProgramText()); }

ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments) {
  ProgramOptions options;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& name = arguments[index];
    const auto option = std::find_if(kOptions.begin(), kOptions.end(),
                                     [&](const LoaderOption& candidate) { return candidate.Name == name; });
    if (option == kOptions.end()) Refuse("Unknown option " + name);
    if (option->Value.empty()) {
      option->Read(options, "");
      continue;
    }
    if (index + 1 >= arguments.size() || arguments[index + 1].empty()) Refuse(name + " needs a value");
    const std::string& value = arguments[++index];
    if (!option->Read(options, value)) Refuse(std::string(option->Refusal) + value);
  }
  if (!options.RunFile.empty() && !options.UploadAddress.empty())
    Refuse("--run and --upload exclude each other");
  if (options.StopOnError && options.RunFile.empty()) Refuse("--stop-on-error goes with --run");
  return options;
}

}  // namespace kiln
