pushcam_add_test(playback_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/playback_control_test.cpp
  LIBS pushcam_control unitsim_lib
  LABELS integration)
