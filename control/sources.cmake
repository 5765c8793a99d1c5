# The viewer control.
add_library(pushcam_control STATIC
  kesh_srv_push.cpp
  kesh_srv_push_properties.cpp
  kesh_srv_push_connection.cpp
  kesh_srv_push_menu.cpp
  kesh_srv_push_diagnostics.cpp
  kesh_srv_push_saving.cpp
  kesh_srv_push_playback.cpp
  kesh_srv_push_saving.cpp
  screen_layout.cpp)
target_link_libraries(pushcam_control PUBLIC pushcam_client platform_avi platform_gui platform_net platform_files
  platform_core)
