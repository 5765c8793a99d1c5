// kiln_ftp: sends the unit software to a unit by FTP, from its window or unattended.
#include <cstdio>
#include <string>
#include <vector>

#include "loader/console_output.h"
#include "loader/ftp_download.h"
#include "loader/kiln_download.h"
#include "loader/program_options.h"
#include "loader/settings.h"
#include "loader/text_lines.h"
#include "platform/core/application.h"
#include "platform/core/error.h"
#include "platform/ftp/ftp_client.h"
#include "platform/gui/dialogs.h"

namespace {

kiln::LoaderSettings SettingsFor(const kiln::ProgramOptions& options) {
  kiln::LoaderSettings settings =
      kiln::LoadSettings(options.ConfigFile.empty() ? kiln::DefaultSettingsPath() : options.ConfigFile);
  if (options.Port) settings.Port = *options.Port;
  return settings;
}

int RunUnattended(const kiln::ProgramOptions& options) {
  kiln::TConsoleOutput output(stdout, stderr);
  kiln::TFtpDownload download(output, SettingsFor(options));
  if (!options.UploadAddress.empty()) {
    download.CreateFtpClient();
    download.UploadToUnit(options.UploadAddress);
  } else {
    download.RunCommandFile(kiln::ReadTextFile(platform::LocalFileName(options.RunFile)),
                            options.StopOnError ? kiln::AfterFailure::Stop : kiln::AfterFailure::GoOn);
  }
  return download.Failed() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  kiln::ProgramOptions options;
  try {
    options = kiln::ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const platform::Error& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
  }
  if (options.Help || options.Version) {
    std::fputs(options.Help ? kiln::ProgramHelp().c_str() : kiln::kProgramVersion, stdout);
    return 0;
  }
  if (options.Headless()) {
    platform::Application application(argc, argv, platform::Application::Mode::Headless);
    try {
      return RunUnattended(options);
    } catch (const platform::Error& error) {
      std::fprintf(stderr, "Error: %s\n", error.what());
      return 2;
    }
  }
  platform::Application application(argc, argv);
  application.SetTitle("Kiln FTP Download v1.0 (00)");
  try {
    kiln::TKilnDownload window(SettingsFor(options));
    window.Show();
    return application.Run();
  } catch (const std::exception& error) {
    platform::ShowErrorBox(error.what());
    return 1;
  }
}
