# pushcam-view as a program: offscreen runs, and a real window under a virtual X server.
pushcam_add_test(viewer_program_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/viewer_program_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/viewer_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/viewer_state_window_test.cpp
  LABELS viewer_program)
target_compile_definitions(viewer_program_tests PRIVATE PUSHCAM_VIEW_PROGRAM="$<TARGET_FILE:pushcam-view>"
                                                        UNITSIM_PROGRAM="$<TARGET_FILE:unitsim>")
target_link_libraries(viewer_program_tests PRIVATE unitsim_lib platform_media platform_net platform_core)
add_dependencies(viewer_program_tests pushcam-view unitsim)
