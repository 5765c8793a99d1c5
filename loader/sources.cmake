# The software loader: plain list, command and settings logic, the download run and the window
# in one library; the program on top.
add_library(kiln_loader STATIC
  ${CMAKE_CURRENT_LIST_DIR}/address_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_file_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ftp_download.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kiln_download.cpp
  ${CMAKE_CURRENT_LIST_DIR}/log_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_lines.cpp)
target_link_libraries(kiln_loader PUBLIC platform_ftp platform_gui platform_files platform_core)

add_executable(kiln_ftp ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(kiln_ftp PRIVATE kiln_loader)
# The loader's file version, which --version prints and its Windows version resource gives: the
# project's version and the loader's build number.
set(kiln_ftp_file_version ${PROJECT_VERSION}.2)
set_target_properties(kiln_ftp PROPERTIES PUSHCAM_FILE_VERSION ${kiln_ftp_file_version})
target_compile_definitions(kiln_loader PRIVATE KILN_FTP_FILE_VERSION="${kiln_ftp_file_version}")
