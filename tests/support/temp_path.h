#pragma once
// A file name in the test temporary folder that no other test process uses, so runs of the
// same test side by side (two builds, two suites) never write each other's files.
#include <gtest/gtest.h>

#include <random>
#include <string>

inline std::string TestTempPath(const std::string& name) {
  static const std::string processTag = std::to_string(std::random_device{}()) + "-";
  return ::testing::TempDir() + processTag + name;
}
