// The published properties of TKeshSrvPush: plain storage.
#include "control/kesh_srv_push.h"

std::string TKeshSrvPush::GetURL() const { return URL; }
void TKeshSrvPush::SetURL(const std::string& value) { URL = value; }

std::uint16_t TKeshSrvPush::GetWebPort() const { return WebPort; }
void TKeshSrvPush::SetWebPort(std::uint16_t value) { WebPort = value; }

std::uint16_t TKeshSrvPush::GetFullCamNum() const { return FullCamNum; }
void TKeshSrvPush::SetFullCamNum(std::uint16_t value) { FullCamNum = value; }

ResolutionEnum TKeshSrvPush::GetResolution() const { return Resolution; }
void TKeshSrvPush::SetResolution(ResolutionEnum value) { Resolution = value; }


bool TKeshSrvPush::GetQuadMode() const { return QuadMode; }
void TKeshSrvPush::SetQuadMode(bool value) { QuadMode = value; }

bool TKeshSrvPush::GetDisplayDetails() const { return DisplayDetails; }
void TKeshSrvPush::SetDisplayDetails(bool value) { DisplayDetails = value; }

bool TKeshSrvPush::GetPlaybackMode() const { return PlaybackMode; }
void TKeshSrvPush::SetPlaybackMode(bool value) { PlaybackMode = value; }

std::uint16_t TKeshSrvPush::GetQuadCamNum(int index) const { return QuadCamNum.at(index); }
void TKeshSrvPush::SetQuadCamNum(int index, std::uint16_t value) { QuadCamNum.at(index) = value; }

std::uint16_t TKeshSrvPush::GetCameoCamNum(int index) const { return CameoCamNum.at(index); }
void TKeshSrvPush::SetCameoCamNum(int index, std::uint16_t value) {
  CameoCamNum.at(index) = value;
}

std::uint16_t TKeshSrvPush::GetPlayCamNum() const { return PlayCamNum; }
void TKeshSrvPush::SetPlayCamNum(std::uint16_t value) { PlayCamNum = value; }

CGITypeEnum TKeshSrvPush::GetCGIType() const { return CGIType; }
void TKeshSrvPush::SetCGIType(CGITypeEnum value) { CGIType = value; }

PlayControlEnum TKeshSrvPush::GetPlayControl() const { return PlayControl; }
void TKeshSrvPush::SetPlayControl(PlayControlEnum value) { PlayControl = value; }

std::string TKeshSrvPush::GetDisplayText() const { return DisplayText; }
void TKeshSrvPush::SetDisplayText(const std::string& value) { DisplayText = value; }

bool TKeshSrvPush::GetTextEnable() const { return TextEnable; }
void TKeshSrvPush::SetTextEnable(bool value) { TextEnable = value; }

MultiScreenEnum TKeshSrvPush::GetMultiMode() const { return MultiScreenMode; }
void TKeshSrvPush::SetMultiMode(MultiScreenEnum value) { MultiScreenMode = value; }

std::uint16_t TKeshSrvPush::GetSelectedQuadrant() const { return SelectedQuadrant; }
// Only a click selects a pane; the host can read the selection but not set it.
void TKeshSrvPush::SetSelectedQuadrant(std::uint16_t) {}

std::uint16_t TKeshSrvPush::GetMaxCam() const { return MaxCam; }
void TKeshSrvPush::SetMaxCam(std::uint16_t value) { MaxCam = value; }

ScreenModeEnum TKeshSrvPush::GetScreenMode() const { return CurrentScreenMode; }
void TKeshSrvPush::SetScreenMode(ScreenModeEnum value) { CurrentScreenMode = value; }
