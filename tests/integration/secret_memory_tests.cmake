# The viewer program's memory searched for the password it was given (gdb's gcore of the process).
pushcam_add_test(secret_memory_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/secret_memory_test.cpp LABELS viewer_program)
target_compile_definitions(secret_memory_tests PRIVATE PUSHCAM_VIEW_PROGRAM="$<TARGET_FILE:pushcam-view>"
                                                       UNITSIM_PROGRAM="$<TARGET_FILE:unitsim>")
add_dependencies(secret_memory_tests pushcam-view unitsim)
