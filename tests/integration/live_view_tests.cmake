# The viewer end to end: against the simulated unit, a real peer (ffmpeg), and the program.
pushcam_add_test(live_view_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/live_view_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/live_view_real_peer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/live_view_program_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pane_writes_test.cpp
  LIBS pushcam_control unitsim_lib
  LABELS live_view)
target_compile_definitions(live_view_tests PRIVATE PUSHCAM_VIEW_PROGRAM="$<TARGET_FILE:pushcam-view>")
add_dependencies(live_view_tests pushcam-view)

# The ways pictures reach the window in every layout, on a real X server as well.
if(NOT WIN32)
  add_test(NAME live_view_tests_on_x11.PaneWritesOnARealXServer
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/platform/gui/run_on_x11.sh $<TARGET_FILE:live_view_tests>
      --gtest_filter=Layouts/PaneWrites.*)
  set_tests_properties(live_view_tests_on_x11.PaneWritesOnARealXServer PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 120 LABELS "live_view;x11")
endif()
