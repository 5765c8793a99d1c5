# Writing files: appends and in-place header updates, name rules, replacing a file whole.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/output_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_replace.cpp)
