pushcam_add_test(platform_gui_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gui_custom_control_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui_widgets_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui_form_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui_picture_handoff_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui_pane_picture_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui_pane_overlap_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui_real_dialogs_test.cpp
  LIBS platform
  LABELS platform_gui)
