#include <gtest/gtest.h>

#include "platform/core/application.h"

// Every test program runs with an Application; CTest sets QT_QPA_PLATFORM=offscreen.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  platform::Application application(argc, argv);
  return RUN_ALL_TESTS();
}
