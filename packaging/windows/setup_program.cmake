# The setup program, pushcam-setup-VERSION.exe, made by NSIS from the stripped programs of this
# 32-bit build.
find_program(PUSHCAM_MAKENSIS makensis REQUIRED)
set(stage ${CMAKE_CURRENT_BINARY_DIR}/setup-files)
set(setup ${CMAKE_CURRENT_BINARY_DIR}/pushcam-setup-${PROJECT_VERSION}.exe)
set(script ${CMAKE_CURRENT_LIST_DIR}/pushcam-setup.nsi)
# With Windows line ends, for every editor there.
set(readme ${stage}/README.txt)
configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt ${readme} @ONLY NEWLINE_STYLE WIN32)
add_custom_command(OUTPUT ${setup}
  COMMAND ${CMAKE_STRIP} -o ${stage}/Pushcam.ocx $<TARGET_FILE:Pushcam>
  COMMAND ${CMAKE_STRIP} -o ${stage}/pushcam-view.exe $<TARGET_FILE:pushcam-view>
  COMMAND ${CMAKE_STRIP} -o ${stage}/kiln_ftp.exe $<TARGET_FILE:kiln_ftp>
  COMMAND ${PUSHCAM_MAKENSIS} -V2 -WX -DVERSION=${PROJECT_VERSION} -DFILES=${stage}
    -DICON=${pushcam-view_icon_file} -DOUTFILE=${setup} ${script}
  DEPENDS Pushcam pushcam-view kiln_ftp ${script} ${readme} ${pushcam-view_icon_file}
  COMMENT "Making the setup program pushcam-setup-${PROJECT_VERSION}.exe" VERBATIM)
add_custom_target(pushcam_setup ALL DEPENDS ${setup})
set(PUSHCAM_SETUP_PROGRAM ${setup} CACHE INTERNAL "The setup program the installer test runs")
