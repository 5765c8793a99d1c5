# Threads, drawing, JPEG coding, pixel scaling, debug output, locale formats and other small services.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/canvas_${PUSHCAM_GUI_BACKEND}.cpp
  ${CMAKE_CURRENT_LIST_DIR}/debug_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/debug_output_${PUSHCAM_SYSTEM_BACKEND}.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_name_lookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/locale_formats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/locale_formats_${PUSHCAM_SYSTEM_BACKEND}.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nearest_scale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pixel_memory_${PUSHCAM_SYSTEM_BACKEND}.cpp
  ${CMAKE_CURRENT_LIST_DIR}/random.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stop_request.cpp
  ${CMAKE_CURRENT_LIST_DIR}/thread.cpp)
