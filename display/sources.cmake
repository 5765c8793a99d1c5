# The display subsystem: details header, captions, captioned frame, still saving, AVI recording.
add_library(pushcam_display STATIC
  ${CMAKE_CURRENT_LIST_DIR}/image_details.cpp
  ${CMAKE_CURRENT_LIST_DIR}/caption_refresh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/captioned_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/connection_lost_notice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pane_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/still_image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kesh_srv_push_avi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_thread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pane_fit.cpp)
target_link_libraries(pushcam_display PUBLIC pushcam_model platform_avi platform_gui platform_media platform_files
  platform_core)
