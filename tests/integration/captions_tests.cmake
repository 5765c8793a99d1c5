pushcam_add_test(captions_tests
  SOURCES captions_routing_test.cpp
  LIBS pushcam_control unitsim_lib
  LABELS integration)
