# AVI files: the RIFF/OpenDML writer behind the AVI file library's operations, its compressors
# and the compressor dialog (the Windows build's dialog host has none yet: it takes full frames).
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/avi_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avi_riff_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avi_compressor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dib_header.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pixel_rows.cpp)
if(PUSHCAM_GUI_BACKEND STREQUAL qt)
  target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/compressor_dialog_qt.cpp)
endif()
