# The viewer end to end: against the simulated unit, a real peer (ffmpeg), and the program.
pushcam_add_test(live_view_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/live_view_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/live_view_real_peer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/live_view_program_test.cpp
  LIBS pushcam_control unitsim_lib
  LABELS live_view)
target_compile_definitions(live_view_tests PRIVATE PUSHCAM_VIEW_PROGRAM="$<TARGET_FILE:pushcam-view>")
add_dependencies(live_view_tests pushcam-view)
