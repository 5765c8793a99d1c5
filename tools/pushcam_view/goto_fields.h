#pragma once
// The playback bar's go-to fields, checked before anything reaches the control: a time of day
// from 00:00:00 to 23:59:59 ("8:15" and "08:15:00" alike) and a day that exists, as
// DD/MM/YYYY ("2/1/2004", "29/02/2004"; not "31/04/2004"). The control's own Goto takes any
// text and sends it on; a host checks what a user typed.
#include <optional>
#include <string>

struct GotoMoment {
  std::string Time;  // "08:15:00"
  std::string Date;  // "02/01/2004"
};

struct GotoCheck {
  std::optional<GotoMoment> Moment;
  std::string Problem;  // what is wrong, when Moment is none
};

GotoCheck CheckGotoFields(const std::string& time, const std::string& date);

// The local date as the date field shows it: "24/12/2003".
std::string TodayText();
