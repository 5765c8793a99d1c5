# Sockets: blocking connections with time-outs, listeners, and the event-driven client socket.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/blocking_socket_posix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/client_socket_posix.cpp)
