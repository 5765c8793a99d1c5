// pushcam-view's own widgets: the playback bar drives the control as a host would, and the
// command line's credentials answer the control's dialog without showing it.
#include <gtest/gtest.h>

#include <string>

#include "client/base64.h"
#include "client/password.h"
#include "control/kesh_srv_push.h"
#include "platform/core/application.h"
#include "platform/gui/dialogs.h"
#include "tools/pushcam_view/credentials_answer.h"
#include "tools/pushcam_view/options.h"
#include "tools/pushcam_view/playback_bar.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

struct BarRig {
  BarRig() {
    form.SetClientSize(800, 600 + PlaybackBar::kHeight);
    control.SetBounds(0, 0, 800, 600);
    bar.Place(600);
  }
  void Click(const char* name) { form.Find<platform::Button>(name)->Click(); }
  std::string State() const { return form.Find<platform::Label>("PlayState")->Caption(); }

  platform::Form form;
  TKeshSrvPush control{nullptr, &form};
  PlaybackBar bar{form, control};
};

TEST(PlaybackBar, EachButtonSetsItsCommandAndTheLabelFollows) {
  BarRig rig;
  EXPECT_EQ(rig.State(), "PlayControl 0 STOP");
  const std::pair<const char*, PlayControlEnum> buttons[] = {
      {"Play", PlayControlEnum::PLAY},       {"FastForward", PlayControlEnum::FFWD},
      {"Rewind", PlayControlEnum::RWND},     {"FrameForward", PlayControlEnum::FADV},
      {"FrameBack", PlayControlEnum::FREV},  {"Stop", PlayControlEnum::STOP},
  };
  for (const auto& [name, command] : buttons) {
    SCOPED_TRACE(name);
    rig.Click(name);
    EXPECT_EQ(rig.control.GetPlayControl(), command);
    EXPECT_EQ(rig.State(), rig.bar.StateText());
  }
  EXPECT_EQ(rig.State(), "PlayControl 0 STOP");
}

TEST(PlaybackBar, GotoButtonsJumpToTheFieldsMomentAndPlayOrStand) {
  for (const bool play : {true, false}) {
    SCOPED_TRACE(play ? "play" : "stop");
    BarRig rig;
    rig.form.Find<platform::EditBox>("GotoTime")->SetText("08:15:00");
    rig.form.Find<platform::EditBox>("GotoDate")->SetText("02/01/2004");
    rig.Click(play ? "GotoPlay" : "GotoStop");
    EXPECT_EQ(rig.control.GetPlayControl(), GOTO);
    EXPECT_EQ(rig.control.GetLastGotoTime(), "08:15:00");
    EXPECT_EQ(rig.control.GetLastGotoDate(), "02:01:2004");
    EXPECT_EQ(rig.control.GetLastGotoMode(), play);
    EXPECT_EQ(rig.State(), "PlayControl 6 GOTO");
  }
}

TEST(PlaybackBar, ARefusedUpdateShowsItsErrorAndTheStoredCommand) {
  unitsim::SimulatedUnit unit(unitsim::UnitConfig{});
  unit.Start();
  platform::ScriptedDialogs dialogs;
  BarRig rig;
  rig.control.SetURL("127.0.0.1");
  rig.control.SetWebPort(unit.HttpPort());
  rig.control.SetPlaybackMode(true);
  ASSERT_TRUE(rig.control.Connect());
  unit.Stop();
  rig.Click("Play");
  ASSERT_EQ(dialogs.Errors().size(), 1u);
  EXPECT_TRUE(dialogs.Errors()[0].starts_with("The playback update did not reach the unit")) << dialogs.Errors()[0];
  EXPECT_EQ(rig.State(), "PlayControl 1 PLAY");
  rig.control.Disconnect();
}

TEST(PlaybackBar, WidgetsLieSideBySideInsideTheStrip) {
  BarRig rig;
  int right = 0;
  for (const char* name : {"Rewind", "FrameBack", "Stop", "Play", "FrameForward", "FastForward", "GotoTime",
                           "GotoDate", "GotoPlay", "GotoStop", "PlayState"}) {
    SCOPED_TRACE(name);
    const platform::Rect bounds = rig.form.FindChild(name)->Bounds();
    EXPECT_GE(bounds.Left, right);
    EXPECT_GE(bounds.Top, 600);
    EXPECT_LE(bounds.Bottom(), 600 + PlaybackBar::kHeight);
    right = bounds.Right();
  }
  EXPECT_LE(right, 800);
}

TEST(CredentialsAnswer, AnswersTheCredentialsDialogAndPassesOtherDialogsOn) {
  platform::ScriptedDialogs scripted;
  {
    CredentialsAnswer answer("Aladdin", "open sesame");
    EXPECT_EQ(GetCredentials(), EncodeBase64("Aladdin:open sesame"));
    EXPECT_EQ(answer.DialogsAnswered(), 1);
    EXPECT_EQ(scripted.ModalFormsShown(), 0) << "not shown";

    platform::Form other;
    other.ShowModal();
    platform::ShowMessage("a message");
    EXPECT_EQ(scripted.ModalFormsShown(), 1);
    EXPECT_EQ(scripted.Messages(), std::vector<std::string>{"a message"});
  }
  GetCredentials();
  EXPECT_EQ(scripted.ModalFormsShown(), 2) << "the previous host is back";
}

TEST(ViewOptions, GotoTakesATimeADateAndAnOptionalModeAndCredentialsTheirTexts) {
  std::string error;
  const auto o = ParseViewOptions({"--goto", "12:30:05", "24/12/2003", "play", "--user", "", "--password", "w"}, error);
  ASSERT_TRUE(o) << error;
  ASSERT_TRUE(o->Goto);
  EXPECT_EQ(o->Goto->Time, "12:30:05");
  EXPECT_EQ(o->Goto->Date, "24/12/2003");
  EXPECT_TRUE(o->Goto->Play);
  EXPECT_EQ(o->User, "");
  EXPECT_EQ(o->Password, "w");

  const auto stop = ParseViewOptions({"--goto", "9:5", "1/2/2003", "--quad"}, error);
  ASSERT_TRUE(stop) << error;
  EXPECT_FALSE(stop->Goto->Play) << "standing still unless told to play";
  EXPECT_TRUE(stop->QuadMode);
  EXPECT_EQ(ParseViewOptions({"--goto", "9:5", "1/2/2003", "stop"}, error)->Goto->Play, false);

  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--goto"}, {"--goto", "12:30:05"}, {"--user"}, {"--password"}}) {
    SCOPED_TRACE(bad.size());
    EXPECT_FALSE(ParseViewOptions(bad, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
