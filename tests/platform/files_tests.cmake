pushcam_add_test(platform_files_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/files_names_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/files_replace_test.cpp
  LIBS platform
  LABELS platform_files)
