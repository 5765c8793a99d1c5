#pragma once
// Everything that shapes one simulated unit: where it listens, what it serves, who may log in,
// and the faults it injects for tests. Filled by the command line or directly by tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/unitsim/unit_clock.h"

namespace unitsim {

enum class Dialect { Talmor, QuillonLite, Quillon };

struct UnitConfig {
  std::string BindAddress = "127.0.0.1";
  std::uint16_t HttpPort = 0;
  std::uint16_t FtpPort = 0;
  Dialect RequestDialect = Dialect::Quillon;
  int Cameras = 16;
  double PicturesPerSecond = 25;
  std::vector<std::string> CameraNames;  // entry N-1 names camera N; missing: "Camera N"
  std::string WebUser;                   // empty user and password: no authorization asked
  std::string WebPassword;
  std::string FtpUser = "lantern";
  std::string FtpPassword = "mango";
  std::string FtpRoot = ".";
  std::string LogPath;  // empty: no log
  // What the pictures show as now and what replays move by.
  std::shared_ptr<const UnitClock> Clock = SystemClock();

  // Web server faults.
  long CloseAfterPictures = 0;  // 0: never
  long StallAfterPictures = 0;  // 0: never
  long BytesPerSecond = 0;      // 0: unlimited
  long ChunkBytes = 0;          // 0: one send per picture
  bool SplitMarkers = false;
  bool GarbageBeforeStatus = false;
  int StatusCode = 200;
  bool BigPictures = false;
  bool NoDetails = false;
  std::string RecordedPicturesPath;  // empty: drawn pictures

  // FTP server faults.
  bool XrstFail = false;
  bool FtpRefuseLogin = false;
  bool FtpRefuseStor = false;
  long FtpDropAfterCommands = 0;  // 0: never
  long FtpRefusalDelayMs = 0;     // wait before a refused login's 530
};

}  // namespace unitsim
