#pragma once
// A binary file written by appending and by overwriting earlier bytes in place (headers that
// grow with the file). Every failure gives a message naming the file and the system's reason.
// Writes are unbuffered: each reaches the operating system before its call returns, so a process
// killed afterwards leaves it in the file, and a failed write leaves nothing queued behind it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates the file or empties an existing one. False on failure (see LastError).
  bool Create(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& Path() const { return path_; }

  bool Append(const void* data, std::size_t size);
  bool WriteAt(std::uint64_t position, const void* data, std::size_t size);
  // Cuts the file to size bytes and appends from there.
  bool TruncateTo(std::uint64_t size);
  std::uint64_t Size() const { return size_; }
  bool Close();

  // "Could not write clip.AVI: No space left on device"
  const std::string& LastError() const { return lastError_; }
  // The system's reason alone: "No space left on device".
  const std::string& LastReason() const { return lastReason_; }

 private:
  bool Fail(const char* action);
  bool SeekTo(std::uint64_t position);

  std::FILE* file_ = nullptr;
  std::string path_;
  std::uint64_t size_ = 0;
  std::string lastError_;
  std::string lastReason_;
};

}  // namespace platform
