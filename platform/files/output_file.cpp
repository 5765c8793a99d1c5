#include "platform/files/output_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace platform {

OutputFile::~OutputFile() { Close(); }

bool OutputFile::Create(const std::string& path) {
  Close();
  path_ = path;
  size_ = 0;
  errno = 0;
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return Fail("create");
  std::setvbuf(file_, nullptr, _IONBF, 0);
  return true;
}

bool OutputFile::Fail(const char* action) {
  const int reason = errno;
  lastReason_ = reason ? std::generic_category().message(reason) : "unknown error";
  lastError_ = "Could not " + std::string(action) + " " + path_ + ": " + lastReason_;
  return false;
}

bool OutputFile::SeekTo(std::uint64_t position) {
#ifdef _WIN32
  return _fseeki64(file_, static_cast<long long>(position), SEEK_SET) == 0;
#else
  return fseeko(file_, static_cast<off_t>(position), SEEK_SET) == 0;
#endif
}

bool OutputFile::Append(const void* data, std::size_t size) {
  if (!file_) return Fail("write");
  errno = 0;
  if (size && std::fwrite(data, 1, size, file_) != size) {
    // A short write leaves part of the data behind the end: the next append overwrites it.
    const bool failed = Fail("write");
    SeekTo(size_);
    return failed;
  }
  size_ += size;
  return true;
}

bool OutputFile::WriteAt(std::uint64_t position, const void* data, std::size_t size) {
  if (!file_) return Fail("write");
  errno = 0;
  if (!SeekTo(position) || std::fwrite(data, 1, size, file_) != size) {
    const bool failed = Fail("write");
    SeekTo(size_);
    return failed;
  }
  if (position + size > size_) size_ = position + size;
  return SeekTo(size_) ? true : Fail("write");
}

bool OutputFile::TruncateTo(std::uint64_t size) {
  if (!file_) return Fail("write");
  std::error_code error;
  std::filesystem::resize_file(path_, size, error);
  if (error) {
    errno = error.value();
    return Fail("shorten");
  }
  size_ = size;
  return SeekTo(size_) ? true : Fail("shorten");
}

bool OutputFile::Close() {
  if (!file_) return true;
  errno = 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return closed ? true : Fail("write");
}

}  // namespace platform
