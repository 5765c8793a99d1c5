// One credentials dialog per control: which 401s ask, which wait for the open dialog, which
// reconnect at once, and which are rejections; and the ends of clients and prompts meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/authorization_prompt.h"
#include "platform/core/application.h"
#include "tests/support/case_names.h"

namespace {

constexpr int kWaitMs = 2000;

// A prompt whose dialog answers with a fixed text after running `during` (401s that arrive
// while it is open), and a client that records its reconnections.
struct PromptRig {
  // The answer is captured by value and the dialog callback also captures the rig itself, so a rig
  // must stay where it was built. The prompt shares the rig's credentials string, which lets a
  // test preset or inspect what the prompt holds.
  explicit PromptRig(std::string answer = "dXNlcjpwYXNz")
      : prompt(std::make_unique<AuthorizationPrompt>(credentials, [this, answer] {
          ++dialogs;
          // Runs while the prompt still counts as asking, so a 401 raised here meets an open
          // dialog.
          if (during) during();
          return answer;
        })) {
    prompt->Attach([this](int n) { reconnected.push_back(n); });
  }
  // Runs the posted dialog, if any.
  void RunDialog() { platform::ProcessEventsUntil([&] { return !prompt || !prompt->Asking(); }, kWaitMs); }

  std::string credentials;
  int dialogs = 0;
  std::function<void()> during;
  std::vector<int> reconnected;
  // Declared last, so it is built after the members its callbacks use and destroyed before them.
  // It still writes to the credentials string when it ends.
  std::unique_ptr<AuthorizationPrompt> prompt;
};

TEST(AuthorizationPrompt, TheFirst401AsksStoresAndReconnectsItsChannel) {
  PromptRig rig;
  // The second argument tells whether the refused request carried credentials. Here it did not and
  // none are held, so the prompt has to ask.
  rig.prompt->Unauthorized(2, false);
  EXPECT_EQ(rig.dialogs, 0) << "not inside the socket notification";
  EXPECT_TRUE(rig.prompt->Asking());
  rig.RunDialog();
  EXPECT_EQ(rig.dialogs, 1);
  EXPECT_EQ(rig.credentials, "dXNlcjpwYXNz");
  EXPECT_EQ(rig.reconnected, (std::vector<int>{2}));
  EXPECT_EQ(rig.prompt->WaitingChannels(), 0);
}

TEST(AuthorizationPrompt, ChannelsMeetingTheir401WhileTheDialogIsOpenWaitForItsAnswer) {
  PromptRig rig;
  // Channel 0 is already waiting when the dialog opens, so the three new channels bring the count
  // to 4.
  rig.during = [&] {
    for (int n : {1, 3, 2}) rig.prompt->Unauthorized(n, false);
    EXPECT_EQ(rig.prompt->WaitingChannels(), 4);
    EXPECT_TRUE(rig.reconnected.empty());
  };
  rig.prompt->Unauthorized(0, false);
  // A repeated 401 takes no second place: channel 0 appears once in the final list.
  rig.prompt->Unauthorized(0, false);  // the same channel again before the dialog opened
  rig.RunDialog();
  // One more round of events would bring out a second dialog or a repeated reconnection, if either
  // had been posted.
  platform::ProcessEvents();
  EXPECT_EQ(rig.dialogs, 1);
  // Channels reconnect in ascending order, although they arrived as 0, 1, 3, 2.
  EXPECT_EQ(rig.reconnected, (std::vector<int>{0, 1, 2, 3}));
}

TEST(AuthorizationPrompt, HeldCredentialsRejectedOrStoredAfterTheRequestWasSent) {
  PromptRig rig;
  rig.credentials = "Og==";
  // A request that carried the held credentials and still got a 401 is a rejection: it neither
  // asks nor reconnects, since a retry would send the same text again.
  rig.prompt->Unauthorized(0, true);  // the unit refused them
  EXPECT_TRUE(rig.reconnected.empty());
  rig.prompt->Unauthorized(1, false);  // sent before they were stored
  EXPECT_TRUE(rig.reconnected.empty()) << "not inside the socket notification";
  EXPECT_FALSE(rig.prompt->Asking());
  // The reconnection is posted, so events must run before it shows. The list then holds channel 1
  // alone, which proves that channel 0 was not retried.
  platform::ProcessEventsUntil([&] { return !rig.reconnected.empty(); }, kWaitMs);
  EXPECT_EQ(rig.reconnected, (std::vector<int>{1}));
  EXPECT_EQ(rig.dialogs, 0);
}

TEST(AuthorizationPrompt, AReconnectionForAClientThatWentMeanwhileIsDropped) {
  PromptRig rig;
  rig.credentials = "Og==";
  rig.prompt->Unauthorized(1, false);
  // The reconnection is already posted at this point. Channel 1 of the old client means nothing to
  // the next one, so neither callback may receive it.
  rig.prompt->Detach();
  std::vector<int> successor;
  rig.prompt->Attach([&](int n) { successor.push_back(n); });
  platform::ProcessEvents(50);
  EXPECT_TRUE(rig.reconnected.empty());
  EXPECT_TRUE(successor.empty());
}

struct NoAnswer {
  const char* What;
  std::string Answer;
};

class AuthorizationPromptWithoutAnswer : public testing::TestWithParam<NoAnswer> {};

// An answer that is no encoding would give an empty or broken Authorization line.
TEST_P(AuthorizationPromptWithoutAnswer, ReconnectsWithoutCredentialsAndTheNext401AsksAgain) {
  PromptRig rig(GetParam().Answer);
  rig.prompt->Unauthorized(0, false);
  rig.RunDialog();
  // The refused answer is not stored, yet the waiting channel is still released.
  EXPECT_TRUE(rig.credentials.empty());
  EXPECT_EQ(rig.reconnected, (std::vector<int>{0}));
  // With nothing held, this 401 counts as a first one again and opens the second dialog.
  rig.prompt->Unauthorized(0, false);
  rig.RunDialog();
  EXPECT_EQ(rig.dialogs, 2);
}

INSTANTIATE_TEST_SUITE_P(Answers, AuthorizationPromptWithoutAnswer,
                         testing::Values(NoAnswer{"empty", ""}, NoAnswer{"CR LF only", "\r\n"},
                                         NoAnswer{"CR only", "\r"}, NoAnswer{"LF LF", "\n\n"},
                                         NoAnswer{"an encoding and a header", "dXNl\r\nX: 1"},
                                         NoAnswer{"an encoding and a line end", "dXNlcjpwYXNz\r\n"}),
                         test_support::NamedBy(&NoAnswer::What));

TEST(AuthorizationPrompt, AClientGoneDuringTheDialogIsNotReconnectedButItsSuccessorIs) {
  PromptRig rig;
  std::vector<int> successor;
  rig.during = [&] {
    // Channel 0 waited for the detached client and is forgotten. Channel 3 reports after the new
    // client attached, so it alone is reconnected, while the answer is stored regardless of which
    // client asked.
    rig.prompt->Detach();
    rig.prompt->Attach([&](int n) { successor.push_back(n); });
    rig.prompt->Unauthorized(3, false);
  };
  rig.prompt->Unauthorized(0, false);
  rig.RunDialog();
  EXPECT_TRUE(rig.reconnected.empty());
  EXPECT_EQ(successor, (std::vector<int>{3}));
  EXPECT_EQ(rig.credentials, "dXNlcjpwYXNz");
}

TEST(AuthorizationPrompt, APromptEndingBeforeOrDuringTheDialogLeavesNothingBehind) {
  {
    PromptRig rig;
    rig.prompt->Unauthorized(0, false);
    rig.prompt.reset();
    // Returns at once because the prompt is gone, so the next line is what gives the posted dialog
    // its chance to run.
    rig.RunDialog();
    platform::ProcessEvents(50);
    EXPECT_EQ(rig.dialogs, 0) << "the posted dialog does not open for a prompt that ended";
  }
  {
    PromptRig rig;
    rig.credentials = "";
    // The prompt is destroyed inside its own dialog callback, so after the dialog returns, nothing
    // may be stored or reconnected.
    rig.during = [&] { rig.prompt.reset(); };
    rig.prompt->Unauthorized(0, false);
    rig.RunDialog();
    platform::ProcessEvents(50);
    EXPECT_EQ(rig.dialogs, 1);
    EXPECT_TRUE(rig.credentials.empty()) << "the answer is dropped";
    EXPECT_TRUE(rig.reconnected.empty());
  }
}

TEST(AuthorizationPrompt, CredentialsAreWipedWhenThePromptEnds) {
  PromptRig rig;
  rig.credentials = "dXNlcjpwYXNz";
  rig.prompt.reset();
  EXPECT_TRUE(rig.credentials.empty());
}

}  // namespace
