# Sockets: blocking connections with time-outs, listeners, and the event-driven client socket.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/socket_system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/blocking_socket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/client_socket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/client_socket_events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/client_socket_${PUSHCAM_SYSTEM_BACKEND}.cpp)
if(WIN32)
  target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/socket_win32.cpp)
  target_link_libraries(platform PRIVATE ws2_32)
endif()
