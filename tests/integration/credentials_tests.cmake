pushcam_add_test(credentials_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/credentials_test.cpp
  LIBS pushcam_control unitsim_lib
  LABELS integration)
