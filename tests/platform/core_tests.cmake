pushcam_add_test(platform_core_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/core_canvas_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core_jpeg_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core_locale_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core_nearest_scale_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core_services_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core_thread_test.cpp
  LIBS platform JPEG::JPEG
  LABELS platform_core)
