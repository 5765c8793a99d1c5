# AVI files: the RIFF/OpenDML writer behind the AVI file library's operations, its compressors
# and the compressor dialog of each dialog host.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/avi_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avi_riff_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avi_compressor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dib_header.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pixel_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/compressor_dialog_${PUSHCAM_GUI_BACKEND}.cpp)
