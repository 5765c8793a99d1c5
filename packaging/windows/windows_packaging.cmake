# The Windows build's share of the packaging: each window program gets its icon (our SVG rendered
# into a .ico) and its version information, and the 32-bit build makes the setup program.
find_program(PUSHCAM_ICOTOOL icotool REQUIRED)

# pushcam_program_resources(TARGET ICON PRODUCT_NAME): the icon ICON and a version resource. Its
# file version is the target's PUSHCAM_FILE_VERSION where the program has one of its own, else
# the project's version; its product version the project's major and minor version, as
# Pushcam.ocx has.
function(pushcam_program_resources target icon product_name)
  set(ICON_FILE ${CMAKE_CURRENT_BINARY_DIR}/${icon}.ico)
  set(png_folder ${CMAKE_CURRENT_BINARY_DIR}/icons)
  add_custom_command(OUTPUT ${ICON_FILE}
    COMMAND ${PUSHCAM_ICOTOOL} -c -o ${ICON_FILE} ${png_folder}/16/${icon}.png ${png_folder}/32/${icon}.png
      ${png_folder}/48/${icon}.png --raw=${png_folder}/256/${icon}.png
    DEPENDS ${${icon}_pngs} VERBATIM)
  add_custom_target(${target}_icon DEPENDS ${ICON_FILE})
  set(PRODUCT_NAME ${product_name})
  get_target_property(FILE_VERSION ${target} PUSHCAM_FILE_VERSION)
  if(NOT FILE_VERSION)
    set(FILE_VERSION ${PROJECT_VERSION}.0)
  endif()
  string(REPLACE "." "," FILE_VERSION_NUMBERS ${FILE_VERSION})
  set(PRODUCT_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
  string(REPLACE "." "," PRODUCT_VERSION_NUMBERS ${PRODUCT_VERSION})
  set(ORIGINAL_FILENAME ${target}.exe)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS ${ICON_FILE})
  add_dependencies(${target} ${target}_icon)
  set(${target}_icon_file ${ICON_FILE} PARENT_SCOPE)
endfunction()

pushcam_program_resources(pushcam-view pushcam-view "Pushcam Viewer")
pushcam_program_resources(kiln_ftp kiln-ftp "Kiln FTP Download")

if(PUSHCAM_MINGW_TRIPLE MATCHES "^i686")
  include(${CMAKE_CURRENT_LIST_DIR}/setup_program.cmake)
endif()
