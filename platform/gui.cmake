# The application, windows, controls, menus, timers, dialogs, the programs' per-user folders and
# their CPU time: over Qt Widgets and POSIX, or over Win32 in the Windows build. The
# toolkit-neutral halves are shared.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/custom_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_filter.cpp)
if(WIN32)
  target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/application_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/native_window_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dib_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/widget_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/custom_control_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/panel_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_view_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/popup_menu_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timer_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form_controls_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialogs_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_automation_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/user_folders_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/process_times_win32.cpp)
  target_link_libraries(platform PRIVATE comctl32 comdlg32 gdi32 user32 shell32)
else()
  target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/application_qt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/widget_qt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/custom_control_qt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/panel_qt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_view_qt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/popup_menu_qt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timer_qt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form_qt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form_controls_qt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialogs_qt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_automation_qt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/user_folders_posix.cpp
    ${CMAKE_CURRENT_LIST_DIR}/process_times_posix.cpp)
endif()
