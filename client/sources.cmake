# The stream client: its channels and sockets, the stream cutting and the requests.
add_library(pushcam_client STATIC
  ${CMAKE_CURRENT_LIST_DIR}/authorization_prompt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/base64.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chunked_body.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_request.cpp
  ${CMAKE_CURRENT_LIST_DIR}/password.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform_channel_socket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_buffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/response_status.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_push_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stream_cutter.cpp)
target_link_libraries(pushcam_client PUBLIC pushcam_display pushcam_model platform_net platform_gui platform_core)
