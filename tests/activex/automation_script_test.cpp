// Scripts of late-bound calls against the wrapper: what each line reports, and that a failed
// call makes the run fail without stopping it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "activex/automation_script.h"
#include "activex/kesh_srv_push_x_impl.h"
#include "control/kesh_srv_push.h"

namespace {

using namespace automation;

// Feeds short scripts of late-bound calls to a fresh wrapper and compares the whole report text,
// the run's verdict and the state left in the control behind it. RunScript hands the script and
// object to RunAutomationScript, gathers the report in a string stream and plays the host's part
// in waits through a callback. That callback notes the seconds and returns at once, so no test
// sleeps, not even for a wait of 1e9. Its return value decides whether the script goes on.
struct ScriptRun {
  bool succeeded;
  std::string report;
};

// The host's run ends at the wait numbered endsAt (0: never).
ScriptRun RunScript(TKeshSrvPushXImpl& object, const std::string& script, std::vector<double>* waits = nullptr,
                    std::size_t endsAt = 0) {
  std::ostringstream report;
  std::vector<double> own;
  // Without a caller's vector the seconds go to a local one, because the callback counts waits by
  // the size of whichever vector it fills.
  std::vector<double>& seen = waits ? *waits : own;
  const bool succeeded = RunAutomationScript(script, object, report, [&](double seconds) {
    seen.push_back(seconds);
    // The push comes first, so the size is the one-based number of the current wait: with endsAt 1
    // the first wait returns false. The size is then at least 1, which is why 0 never ends the
    // run.
    return seen.size() != endsAt;
  });
  return {succeeded, report.str()};
}

TEST(AutomationScript, ReportsEachCallWithItsResult) {
  TKeshSrvPushXImpl object;
  std::vector<double> waits;
  const ScriptRun run = RunScript(object,
                            "# a comment\n"
                            "put URL 10.0.0.9\n"
                            "\n"
                            "put DisplayText \"Gate \\\"A\\\"\"\n"
                            "get DisplayText\n"
                            "put QuadMode true\n"
                            "get quadmode\n"
                            "call SetFullCamNum 3\n"
                            "call GetFullCamNum\n"
                            "get WebPort\n"
                            "dispid MultiScreenMode\n"
                            "wait 0.25\r\n",
                            &waits);
  EXPECT_TRUE(run.succeeded) << run.report;
  // The comment and the blank line leave no trace here. A line is echoed as written, so the put
  // shows its escapes while the get shows the unescaped text, and the carriage return after 0.25
  // is gone. The lower-case quadmode still finds its member.
  EXPECT_EQ(run.report,
            "put URL 10.0.0.9 -> 0x00000000 S_OK\n"
            "put DisplayText \"Gate \\\"A\\\"\" -> 0x00000000 S_OK\n"
            "get DisplayText -> \"Gate \"A\"\"\n"
            "put QuadMode true -> 0x00000000 S_OK\n"
            "get quadmode -> True\n"
            "call SetFullCamNum 3 -> 0x00000000 S_OK\n"
            "call GetFullCamNum -> 3\n"
            "get WebPort -> 80\n"
            "dispid MultiScreenMode -> 111\n"
            "wait 0.25 -> done\n");
  EXPECT_EQ(object.Control().GetURL(), "10.0.0.9");
  EXPECT_EQ(waits, std::vector<double>{0.25});
}

TEST(AutomationScript, AFailedCallShowsItsHResultAndFailsTheRunButTheRestRuns) {
  TKeshSrvPushXImpl object;
  const ScriptRun run = RunScript(object,
                            "put WebPort eighty\n"
                            "put ConnectionStatus x\n"
                            "call NoSuchThing\n"
                            "frobnicate URL\n"
                            "put URL\n"
                            "put DisplayText \"open\n"
                            "wait soon\n"
                            "wait inf\n"
                            "wait -1\n"
                            "call Goto \"12:30:05\" \"24/12/2003\"\n"
                            "put FullCamNum 5\n");
  EXPECT_FALSE(run.succeeded);
  // Lines that reach the dispatcher fail with an HRESULT, while lines refused by the script reader
  // itself carry just a reason. The last put is valid, to prove that the ten failures before it
  // stopped nothing.
  EXPECT_EQ(run.report,
            "put WebPort eighty -> failed: 0x80020005 DISP_E_TYPEMISMATCH\n"
            "put ConnectionStatus x -> failed: 0x80020003 DISP_E_MEMBERNOTFOUND\n"
            "call NoSuchThing -> failed: 0x80020006 DISP_E_UNKNOWNNAME: no member NoSuchThing\n"
            "frobnicate URL -> failed: unknown command frobnicate (put, get, call, dispid, wait)\n"
            "put URL -> failed: put takes a name and one value\n"
            "put DisplayText \"open -> failed: a quoted text is not closed\n"
            "wait soon -> failed: wait takes a number of seconds\n"
            "wait inf -> failed: wait takes a number of seconds\n"
            "wait -1 -> failed: wait takes a number of seconds\n"
            "call Goto \"12:30:05\" \"24/12/2003\" -> failed: 0x8002000E DISP_E_BADPARAMCOUNT\n"
            "put FullCamNum 5 -> 0x00000000 S_OK\n");
  EXPECT_EQ(object.Control().GetFullCamNum(), 5);
}

// The host's run ended during a wait: the wait is reported cut, the lines after it do not run.
TEST(AutomationScript, AWaitCutByTheHostsEndEndsTheScript) {
  TKeshSrvPushXImpl object;
  std::vector<double> waits;
  const ScriptRun run = RunScript(object, "put FullCamNum 3\nwait 1e9\nput FullCamNum 5\nwait 2\n", &waits, 1);
  // A cut wait is no failure, so the run still counts as succeeded.
  EXPECT_TRUE(run.succeeded);
  EXPECT_EQ(run.report, "put FullCamNum 3 -> 0x00000000 S_OK\nwait 1e9 -> cut\n");
  EXPECT_EQ(waits, std::vector<double>{1e9});
  // Still 3: the put of 5 stands after the cut wait and was not carried out.
  EXPECT_EQ(object.Control().GetFullCamNum(), 3);
}

}  // namespace
