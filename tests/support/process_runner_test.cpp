// The process runner: arguments that reach a program unchanged, however they are quoted; its
// environment, folder and input; a stop it ends on as on a user's request; a kill at the
// time limit; and a program that is not there.
#include "tests/support/process_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using test_support::Finished;
using test_support::Process;
using test_support::RunProgram;

// Runs a peer program, whose path the build supplies, and compares what it prints and returns with
// what it was given. Some cases let RunProgram take the peer to its end or its time limit. Others
// hold a Process started with --wait, wait until it prints "waiting", and then stop, interrupt or
// kill it.
const std::string kPeer = PROCESS_RUNNER_PEER;

TEST(ProcessRunner, ArgumentsReachTheProgramAsTheyAre) {
  // Windows joins the arguments into one command line, so these cover what quoting must preserve:
  // spaces, quotes, backslashes before a quote or at the end, and an empty argument. There, the
  // two backslashes before the quote in the sixth become four, plus one for the quote itself.
  const std::vector<std::string> arguments = {"plain",      "two words", "a \"quoted\" word", "ends in \\",
                                              "C:\\folder\\", "\\\\\"x\"",  "",                 "tab\tand*?"};
  const Finished run = RunProgram(kPeer, arguments);
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  std::string expected;
  for (const std::string& argument : arguments) expected += "[" + argument + "]\n";
  EXPECT_EQ(run.Output, expected);
  EXPECT_EQ(run.Errors, "peer done with its arguments\n");
}

void SetOwnVariable(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value);
#else
  setenv(name, value, 1);
#endif
}

TEST(ProcessRunner, EnvironmentFolderInputAndExitCode) {
  // Both variables are set in the test's own process, so the peer would inherit both; the settings
  // then take one away.
  SetOwnVariable("RUNNER_KEPT", "kept");
  SetOwnVariable("RUNNER_REMOVED", "here");
  const auto folder = std::filesystem::temp_directory_path() / "process_runner_folder";
  std::filesystem::create_directories(folder);
  test_support::ProcessSettings settings;
  settings.Environment = {{"RUNNER_SET", "a b=c"}, {"RUNNER_REMOVED", std::nullopt}};
  settings.Folder = folder.string();
  // The peer reads its input to the end before it goes on to --exit, so the run also depends on
  // the runner closing the input pipe.
  settings.Input = "first\nsecond\n";
  const Finished run = RunProgram(kPeer,
                                  {"--variable", "RUNNER_SET", "--variable", "RUNNER_KEPT", "--variable",
                                   "RUNNER_REMOVED", "--folder", "--input", "--exit", "7"},
                                  settings);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(run.ExitCode, 7);
  // The peer echoes its arguments as well, so the lines are searched for within the output.
  for (const char* line : {"RUNNER_SET=a b=c\n", "RUNNER_KEPT=kept\n", "RUNNER_REMOVED unset\n",
                           "folder process_runner_folder\n", "input first\ninput second\n"})
    EXPECT_NE(run.Output.find(line), std::string::npos) << line << " in\n" << run.Output;
}

struct StopCase {
  const char* name;
  void (Process::*send)();
  const char* said;  // what the program says it received
};

class ProcessStop : public testing::TestWithParam<StopCase> {};

TEST_P(ProcessStop, EndsTheProgramAsItsOwnRequestWould) {
  Process peer(kPeer, {"--wait"});
  // The peer installs its signal handlers before it prints this line. A signal sent earlier could
  // end it by the default action, with nothing said.
  ASSERT_TRUE(peer.WaitForOutput("waiting\n", 20s)) << peer.Output() << peer.Errors();
  (peer.*GetParam().send)();
  // The peer returns 0 only if it noted a signal. Unasked, it would wait 3000 times 10 ms, about
  // 30 s, which is longer than this limit.
  ASSERT_EQ(peer.Wait(20s), 0) << peer.Output();
  EXPECT_NE(peer.Output().find(std::string(GetParam().said) + "\n"), std::string::npos) << peer.Output();
}

#ifdef _WIN32
// A console program on Windows gets Ctrl+C for both.
constexpr const char* kTerminated = "interrupted";
#else
constexpr const char* kTerminated = "terminated";
#endif

INSTANTIATE_TEST_SUITE_P(Requests, ProcessStop,
                         testing::Values(StopCase{"Stop", &Process::Stop, kTerminated},
                                         StopCase{"Interrupt", &Process::Interrupt, "interrupted"}),
                         [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST(ProcessRunner, AProgramPastItsTimeLimitIsKilled) {
  const auto started = std::chrono::steady_clock::now();
  const Finished run = RunProgram(kPeer, {"--wait"}, {}, 500ms);
  EXPECT_TRUE(run.TimedOut);
  EXPECT_EQ(run.ExitCode, -1);
  // Well below the peer's own 30 s, so it did not simply run out of patience.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);

  Process peer(kPeer, {"--wait"});
  ASSERT_TRUE(peer.WaitForOutput("waiting\n", 20s));
  EXPECT_TRUE(peer.Running());
  peer.Kill();
  // 137 on both platforms: POSIX adds 128 to the signal number, and Windows terminates the process
  // with that code.
  EXPECT_EQ(peer.Wait(20s), 128 + 9);
  EXPECT_FALSE(peer.Running());
  EXPECT_EQ(peer.Output().find("not stopped"), std::string::npos) << "no chance to say anything";
}

TEST(ProcessRunner, AProgramThatIsNotThereDoesNotStart) {
  Process missing("no-such-program-of-the-runner", {});
  EXPECT_FALSE(missing.Started());
  EXPECT_NE(missing.StartError().find("no-such-program-of-the-runner"), std::string::npos) << missing.StartError();
  EXPECT_EQ(missing.Wait(1s), std::nullopt);
  EXPECT_FALSE(test_support::ProgramAvailable("no-such-program-of-the-runner"));
  EXPECT_TRUE(test_support::ProgramAvailable(kPeer));
}

}  // namespace
