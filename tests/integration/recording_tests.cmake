# Still saving and AVI recording of the viewer against the simulated unit.
pushcam_add_test(recording_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/recording_test.cpp
  LIBS pushcam_control unitsim_lib
  LABELS integration)
