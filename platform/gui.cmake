# Windows, controls, menus, timers and dialogs over Qt Widgets.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/widget_qt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/custom_control_qt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panel_qt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_view_qt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_qt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer_qt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form_qt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form_controls_qt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs_qt.cpp)
