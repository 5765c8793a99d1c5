#pragma once
// A file name in the test temporary folder that no other test process uses, so runs of the
// same test side by side (two builds, two suites) never write each other's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

inline std::string TestTempPath(const std::string& name) {
  static const std::string processTag = std::to_string(std::random_device{}()) + "-";
  return ::testing::TempDir() + processTag + name;
}

// Removes a file when the test's scope ends, also when the test ends early (a skip, a failed
// assertion).
struct RemovedAtEnd {
  std::string path;
  ~RemovedAtEnd() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};
