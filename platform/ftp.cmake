# FTP: the active-mode client built on the blocking sockets.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ftp_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ftp_reply_reader.cpp)
