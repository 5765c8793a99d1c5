// pushcam-view's own widgets: the playback bar drives the control as a host would, and the
// command line's credentials answer the control's dialog without showing it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "client/base64.h"
#include "client/password.h"
#include "control/kesh_srv_push.h"
#include "platform/core/application.h"
#include "platform/gui/dialogs.h"
#include "tests/support/case_names.h"
#include "tools/pushcam_view/credentials_answer.h"
#include "tools/pushcam_view/goto_fields.h"
#include "tools/pushcam_view/options.h"
#include "tools/pushcam_view/playback_bar.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

// Clicks the playback bar's buttons and fills its fields by name, then checks both the command the
// control holds and the words in the label. BarRig puts a control and the bar on one form, and the
// bar tests build their own rig, so they start out stopped. One test connects the control to a
// simulated unit to see a failed update. The remaining tests call the field check, the credentials
// answer and the option parser directly.
struct BarRig {
  BarRig() {
    // The form is as tall as the control's 600 pixels plus the bar, which is placed directly below
    // the control.
    form.SetClientSize(800, 600 + PlaybackBar::kHeight);
    control.SetBounds(0, 0, 800, 600);
    bar.Place(600);
  }
  void Click(const char* name) { form.Find<platform::Button>(name)->Click(); }
  std::string State() const { return form.Find<platform::Label>("PlayState")->Caption(); }

  // The order of these members matters: the control takes the form's address and the bar refers to
  // both. They are destroyed in reverse, so the form outlives its users.
  platform::Form form;
  TKeshSrvPush control{nullptr, &form};
  PlaybackBar bar{form, control};
};

TEST(PlaybackBar, EachButtonSetsItsCommandAndTheLabelSaysItInWords) {
  BarRig rig;
  EXPECT_EQ(rig.State(), "stopped");
  struct Row {
    const char* button;
    PlayControlEnum command;
    const char* words;
  };
  const Row rows[] = {
      {"Play", PlayControlEnum::PLAY, "playing"},           {"FastForward", PlayControlEnum::FFWD, "fast forward"},
      {"Rewind", PlayControlEnum::RWND, "rewind"},          {"FrameForward", PlayControlEnum::FADV, "frame forward"},
      {"FrameBack", PlayControlEnum::FREV, "frame back"},   {"Stop", PlayControlEnum::STOP, "stopped"},
  };
  // The rows share one rig, so a click has to replace the command before it. Stop comes last,
  // which makes "stopped" a change from "frame back" and not just the starting state.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.button);
    rig.Click(row.button);
    EXPECT_EQ(rig.control.GetPlayControl(), row.command);
    EXPECT_EQ(rig.State(), row.words);
    EXPECT_EQ(rig.bar.StateText(), row.words);
    EXPECT_FALSE(rig.form.Find<platform::Button>(row.button)->TakesFocus()) << "Space would press it";
  }
  EXPECT_FALSE(rig.form.Find<platform::Button>("GotoPlay")->TakesFocus());
  EXPECT_FALSE(rig.form.Find<platform::Button>("GotoStop")->TakesFocus());
}

TEST(PlaybackBar, GotoButtonsJumpToTheFieldsMomentAndPlayOrStand) {
  for (const bool play : {true, false}) {
    SCOPED_TRACE(play ? "play" : "stop");
    // A fresh rig for each mode, so that nothing left by the first can satisfy the checks of the
    // second.
    BarRig rig;
    rig.form.Find<platform::EditBox>("GotoTime")->SetText("8:15");
    rig.form.Find<platform::EditBox>("GotoDate")->SetText("2/1/2004");
    rig.Click(play ? "GotoPlay" : "GotoStop");
    EXPECT_EQ(rig.control.GetPlayControl(), GOTO);
    // Short parts are padded and missing seconds become 00, so 8:15 turns into 08:15:00. The
    // control holds the date with colons, day first, while the label shows it with slashes.
    EXPECT_EQ(rig.control.GetLastGotoTime(), "08:15:00");
    EXPECT_EQ(rig.control.GetLastGotoDate(), "02:01:2004");
    EXPECT_EQ(rig.control.GetLastGotoMode(), play);
    EXPECT_EQ(rig.State(), std::string("go to 08:15:00 on 02/01/2004, then ") + (play ? "play" : "stop"));
  }
}

TEST(PlaybackBar, FieldsThatNameNoMomentSendNothingAndSaySo) {
  BarRig rig;
  rig.form.Find<platform::EditBox>("GotoTime")->SetText("99:99");
  rig.Click("GotoPlay");
  // Stop is also the starting command, so the empty goto time below is what shows that no jump was
  // sent.
  EXPECT_EQ(rig.control.GetPlayControl(), PlayControlEnum::STOP);
  EXPECT_EQ(rig.control.GetLastGotoTime(), "");
  EXPECT_EQ(rig.State(), "time 99:99 is not 00:00:00 to 23:59:59");
  // With the time now valid, the refusal has to come from the date: April has 30 days.
  rig.form.Find<platform::EditBox>("GotoTime")->SetText("12:30:05");
  rig.form.Find<platform::EditBox>("GotoDate")->SetText("31/04/2004");
  rig.Click("GotoStop");
  EXPECT_EQ(rig.control.GetLastGotoTime(), "");
  EXPECT_EQ(rig.State(), "date 31/04/2004 is no day (DD/MM/YYYY)");
  // The date is still the impossible one, yet the message is about the time, so the time is
  // checked first. A lone space counts as no time.
  rig.form.Find<platform::EditBox>("GotoTime")->SetText(" ");
  rig.Click("GotoStop");
  EXPECT_EQ(rig.State(), "give a time, 00:00:00 to 23:59:59");
}

TEST(PlaybackBar, TheDateStartsAtToday) {
  BarRig rig;
  const std::string today = rig.form.Find<platform::EditBox>("GotoDate")->Text();
  EXPECT_EQ(today, TodayText());
  // The date the bar fills in must pass its own check, so that a user can give just a time and
  // press a button.
  EXPECT_TRUE(CheckGotoFields("12:00:00", today).Moment) << today;
  EXPECT_NE(today, "01/01/2004");
}

struct FieldsCase {
  const char* name;
  const char* time;
  const char* date;
  const char* sent;  // "TIME DATE", or "" when refused
};
// GoogleTest finds this by its name and prints a failing row as its time and date instead of raw
// bytes.
void PrintTo(const FieldsCase& c, std::ostream* os) { *os << c.time << " " << c.date; }

class GotoFields : public testing::TestWithParam<FieldsCase> {};

TEST_P(GotoFields, AreAMomentOrRefused) {
  const GotoCheck check = CheckGotoFields(GetParam().time, GetParam().date);
  const std::string sent = check.Moment ? check.Moment->Time + " " + check.Moment->Date : "";
  EXPECT_EQ(sent, GetParam().sent);
  // Exactly one of the two is given: a moment without a problem, or a problem without a moment.
  EXPECT_EQ(check.Problem.empty(), check.Moment.has_value()) << check.Problem;
}

// The first six rows are accepted and the rest refused. The leap day rows cover the whole rule:
// 2004 divides by 4, 2000 by 400, 1900 by 100 but not by 400, and 2003 not even by 4.
INSTANTIATE_TEST_SUITE_P(
    PlaybackBar, GotoFields,
    testing::Values(FieldsCase{"full", "12:30:05", "24/12/2003", "12:30:05 24/12/2003"},
                    FieldsCase{"short parts", " 8:5 ", "2/1/2004", "08:05:00 02/01/2004"},
                    FieldsCase{"last second of a day", "23:59:59", "31/12/2004", "23:59:59 31/12/2004"},
                    FieldsCase{"midnight", "00:00:00", "01/01/2004", "00:00:00 01/01/2004"},
                    FieldsCase{"leap day", "12:00", "29/02/2004", "12:00:00 29/02/2004"},
                    FieldsCase{"leap day of a century divisible by 400", "12:00", "29/02/2000", "12:00:00 29/02/2000"},
                    FieldsCase{"minutes past 59", "99:99", "24/12/2003", ""},
                    FieldsCase{"hour 24", "24:00:00", "24/12/2003", ""},
                    FieldsCase{"second 60", "23:59:60", "24/12/2003", ""},
                    FieldsCase{"four parts", "12:30:05:01", "24/12/2003", ""},
                    FieldsCase{"hours only", "12", "24/12/2003", ""},
                    FieldsCase{"letters", "ab:cd", "24/12/2003", ""},
                    FieldsCase{"empty time", "", "24/12/2003", ""},
                    FieldsCase{"april 31", "12:00", "31/04/2004", ""},
                    FieldsCase{"no leap day", "12:00", "29/02/2003", ""},
                    FieldsCase{"no leap day in 1900", "12:00", "29/02/1900", ""},
                    FieldsCase{"month 13", "12:00", "1/13/2004", ""},
                    FieldsCase{"day 0", "12:00", "0/1/2004", ""},
                    FieldsCase{"two-digit year", "12:00", "24/12/03", ""},
                    FieldsCase{"dashes", "12:00", "24-12-2003", ""}),
    test_support::NamedBy(&FieldsCase::name));

TEST(PlaybackBar, ARefusedUpdateShowsItsErrorAndTheStoredCommand) {
  unitsim::SimulatedUnit unit(unitsim::UnitConfig{});
  unit.Start();
  // Declared before the rig, so it is still there to take dialogs while the rig is destroyed.
  platform::ScriptedDialogs dialogs;
  BarRig rig;
  rig.control.SetURL("127.0.0.1");
  rig.control.SetWebPort(unit.HttpPort());
  rig.control.SetPlaybackMode(true);
  ASSERT_TRUE(rig.control.Connect());
  // The unit goes away after the connection was made, so the connect succeeds and the click's
  // update is what fails.
  unit.Stop();
  rig.Click("Play");
  ASSERT_EQ(dialogs.Errors().size(), 1u);
  EXPECT_TRUE(dialogs.Errors()[0].starts_with("The playback update did not reach the unit")) << dialogs.Errors()[0];
  // The command stays set although the unit never got it, and the label follows the control.
  EXPECT_EQ(rig.State(), "playing");
  rig.control.Disconnect();
}

TEST(PlaybackBar, WidgetsLieSideBySideInsideTheStrip) {
  BarRig rig;
  // Holds the right edge of the widget before. The names below run from left to right, so a widget
  // that starts left of this edge overlaps its neighbour; touching is allowed.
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
    // While it lives, the answer takes dialogs ahead of the scripted host declared before it. The
    // inner block ends its life, and the scripted host must then get them again.
    CredentialsAnswer answer("Aladdin", "open sesame");
    // The name and password are joined by a colon and then encoded, as in HTTP Basic
    // authentication.
    EXPECT_EQ(GetCredentials(), EncodeBase64("Aladdin:open sesame"));
    EXPECT_EQ(answer.DialogsAnswered(), 1);
    EXPECT_EQ(scripted.ModalFormsShown(), 0) << "not shown";

    platform::Form other;
    other.ShowModal();
    platform::ShowMessage("a message");
    EXPECT_EQ(scripted.ModalFormsShown(), 1);
    EXPECT_EQ(scripted.Messages(), std::vector<std::string>{"a message"});
  }
  // The same call now reaches the scripted host, which raises its count of modal forms from 1 to
  // 2.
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

  // The word after the date is a mode only if it is one: --quad here must be read as an option of
  // its own, leaving the mode at its default.
  const auto stop = ParseViewOptions({"--goto", "9:5", "1/2/2003", "--quad"}, error);
  ASSERT_TRUE(stop) << error;
  EXPECT_FALSE(stop->Goto->Play) << "standing still unless told to play";
  EXPECT_TRUE(stop->QuadMode);
  EXPECT_EQ(ParseViewOptions({"--goto", "9:5", "1/2/2003", "stop"}, error)->Goto->Play, false);

  // Each list ends before its option has the values it needs; the second gives --goto a time but
  // no date.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--goto"}, {"--goto", "12:30:05"}, {"--user"}, {"--password"}}) {
    SCOPED_TRACE(bad.size());
    EXPECT_FALSE(ParseViewOptions(bad, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
