set(avi_test_sources
  ${CMAKE_CURRENT_LIST_DIR}/avi_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avi_opendml_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avi_pixel_rows_test.cpp)
# Killing a writer process, mounting a small disk: POSIX only.
if(NOT WIN32)
  list(APPEND avi_test_sources ${CMAKE_CURRENT_LIST_DIR}/avi_robustness_test.cpp)
endif()
pushcam_add_test(platform_avi_tests
  SOURCES ${avi_test_sources}
  LIBS platform
  LABELS platform_avi)
