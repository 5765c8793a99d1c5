#include "platform/files/file_replace.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "platform/core/error.h"
#include "platform/files/output_file.h"

namespace platform {

namespace {
std::string TemporaryNameBeside(const std::string& path) {
  std::random_device random;
  return path + "." + std::to_string(random()) + ".tmp";
}

[[noreturn]] void Refuse(const std::string& path, const std::string& reason) {
  throw Error(ErrorCode::FileFailed, "Could not save " + path + ": " + reason);
}
}  // namespace

void WriteFileReplacing(const std::string& path, const std::uint8_t* data, std::size_t size) {
  const std::string temporary = TemporaryNameBeside(path);
  OutputFile file;
  if (!file.Create(temporary)) Refuse(path, file.LastReason());
  std::error_code ignored;
  if (!file.Append(data, size) || !file.Close()) {
    const std::string reason = file.LastReason();
    file.Close();
    std::filesystem::remove(temporary, ignored);
    Refuse(path, reason);
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, path, renamed);
  if (renamed) {
    std::filesystem::remove(temporary, ignored);
    Refuse(path, renamed.message());
  }
}

}  // namespace platform
