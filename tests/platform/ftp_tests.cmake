pushcam_add_test(platform_ftp_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ftp_client_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ftp_reply_reader_test.cpp
  LIBS platform)
