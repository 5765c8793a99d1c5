#include "tools/unitsim/unit_request.h"

#include <charconv>
#include <string>

namespace unitsim {
namespace {

struct PathKind {
  const char* Path;
  RequestKind Kind;
};

constexpr PathKind kPaths[] = {
    {"/live.cgi", RequestKind::LiveStream},
    {"/display_pic.cgi", RequestKind::LiveStream},
    {"/playback.cgi", RequestKind::PlaybackStream},
    {"/update_playback.cgi", RequestKind::PlaybackUpdate},
    {"/replay_pic.cgi", RequestKind::ReplayPicture},
};

// The first of the names that the request carries.
const std::string* FirstParameter(const HttpRequest& request,
                                  std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (const std::string* value = request.Parameter(name)) return value;
  return nullptr;
}

std::optional<long> Number(const std::string* text, int base = 10) {
  if (text == nullptr || text->empty()) return std::nullopt;
  long value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value, base);
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

Quality QualityOf(const std::string* word) {
  if (word != nullptr && *word == "med") return Quality::Medium;
  if (word != nullptr && *word == "lo") return Quality::Low;
  return Quality::High;
}

PlaybackCommand CommandOf(const HttpRequest& request) {
  PlaybackCommand command;
  const std::string* verb = FirstParameter(request, {"mode", "control"});
  const std::string* fields = request.Parameter("fields");
  const bool single = fields != nullptr && *fields == "1";
  if (verb != nullptr) {
    if (*verb == "STOP") command.Mode = PlaybackMode::Stop;
    if (*verb == "PLAY") command.Mode = single ? PlaybackMode::StepForward : PlaybackMode::Play;
    if (*verb == "FFWD") command.Mode = PlaybackMode::FastForward;
    if (*verb == "RWND") command.Mode = single ? PlaybackMode::StepBack : PlaybackMode::Rewind;
    if (*verb == "FADV") command.Mode = PlaybackMode::StepForward;
    if (*verb == "FREV") command.Mode = PlaybackMode::StepBack;
  }
  if (const std::string* moment = FirstParameter(request, {"goto_time", "time", "local"}))
    command.GotoSeconds = ParseGotoMoment(*moment);
  return command;
}

}  // namespace

UnitRequest InterpretRequest(const HttpRequest& request, int cameraCount) {
  UnitRequest result;
  if (request.Method != "GET") return result;
  RequestKind kind = RequestKind::Unknown;
  for (const PathKind& entry : kPaths)
    if (request.Path == entry.Path) kind = entry.Kind;
  if (kind == RequestKind::Unknown) return result;

  if (const auto mask = Number(request.Parameter("seq"), 16); mask && kind == RequestKind::LiveStream) {
    for (int camera = 1; camera <= 16; ++camera)
      if ((*mask >> (camera - 1)) & 1) result.Cameras.push_back(camera);
  } else if (const auto camera = Number(FirstParameter(request, {"camera", "cam"}))) {
    result.Cameras.push_back(int(*camera));
  }
  std::erase_if(result.Cameras, [&](int camera) { return camera < 1 || camera > cameraCount; });
  if (result.Cameras.empty()) return result;

  result.Kind = kind;
  result.Size = QualityOf(FirstParameter(request, {"quality", "res"}));
  result.Session = int(Number(FirstParameter(request, {"session", "id"})).value_or(0));
  result.Command = CommandOf(request);
  return result;
}

}  // namespace unitsim
