# Threads, drawing, JPEG coding, debug output, locale formats and other small services.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/canvas_qt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/debug_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_name_lookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_names_posix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/locale_formats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/random.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stop_request_posix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/thread.cpp)
