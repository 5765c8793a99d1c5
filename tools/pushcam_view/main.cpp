// pushcam-view: the viewer control in a window of its own, for looking at it without a host.
#include <iostream>
#include <string>
#include <vector>

#include "control/kesh_srv_push.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/timer.h"
#include "tools/pushcam_view/options.h"
#include "tools/pushcam_view/png_writer.h"

namespace {

// Long enough for an offscreen run to lay out and paint once.
constexpr int kOffscreenRunMs = 500;
constexpr const char* kOffscreenScreenshot = "/tmp/pushcam-view.png";

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = ParseViewOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "pushcam-view: " << error << "\n" << kViewUsage;
    return 2;
  }
  if (options->Help) {
    std::cout << kViewUsage;
    return 0;
  }

  platform::Application application(argc, argv);
  application.SetTitle("pushcam-view");
  platform::Form form;
  form.SetCaption("pushcam-view");
  form.SetClientSize(options->Width, options->Height);
  TKeshSrvPush control(nullptr, &form);  // declared after the form: goes before it
  control.SetBounds(0, 0, options->Width, options->Height);
  control.SetQuadMode(options->QuadMode);
  if (options->DisplayText) {
    control.SetDisplayText(*options->DisplayText);
    control.SetTextEnable(true);
  }
  control.UpdateControl();

  // The form reports no size changes: follow them by looking.
  platform::Timer fitToForm(nullptr);
  fitToForm.SetInterval(200);
  fitToForm.OnTimer = [&] {
    if (control.Width() != form.Width() || control.Height() != form.Height())
      control.SetBounds(0, 0, form.Width(), form.Height());
  };
  fitToForm.SetEnabled(true);
  form.Show();

  std::optional<std::string> screenshot = options->ScreenshotPath;
  std::optional<double> seconds = options->Seconds;
  if (application.Offscreen()) {
    if (!screenshot) screenshot = kOffscreenScreenshot;
    if (!seconds) seconds = kOffscreenRunMs / 1000.0;
  }
  platform::Timer exitTimer(nullptr);
  if (seconds) {
    exitTimer.SetInterval(std::max(1, static_cast<int>(*seconds * 1000)));
    exitTimer.OnTimer = [&] { application.Quit(0); };
    exitTimer.SetEnabled(true);
  }
  application.Run();

  if (screenshot) {
    if (!WritePngFile(form.Grab(), *screenshot)) {
      std::cerr << "pushcam-view: could not write " << *screenshot << "\n";
      return 1;
    }
    std::cout << "pushcam-view: screenshot written to " << *screenshot << "\n";
  }
  return 0;
}
