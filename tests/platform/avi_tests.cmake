pushcam_add_test(platform_avi_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/avi_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/avi_robustness_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/avi_pixel_rows_test.cpp
  LIBS platform
  LABELS platform_avi)
