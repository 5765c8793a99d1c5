pushcam_add_test(platform_net_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/net_blocking_socket_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/net_client_socket_test.cpp
  LIBS platform)
