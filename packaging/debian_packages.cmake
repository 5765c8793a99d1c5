# The Debian packages, one CPack component each. CPack's Debian generator gives what debhelper
# would: dependencies found by dpkg-shlibdeps, stripped programs, md5sums, directories 0755,
# compressed manual pages and changelog, the copyright file where the policy puts it; and it
# packs any configured build, so the suite packs the build it has just tested.
set(PUSHCAM_PACKAGE_MAINTAINER "Pushcam maintainers <maintainers@pushcam.example>" CACHE STRING
  "Maintainer field of the Debian packages")

# The changelog is the packages' history: its newest entry has to be this version.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/changelog newest_entry LIMIT_COUNT 1)
string(REPLACE "." "\\." version_pattern ${PROJECT_VERSION})
if(NOT newest_entry MATCHES "^pushcam \\(${version_pattern}\\) ")
  message(FATAL_ERROR "packaging/changelog: its newest entry is not version ${PROJECT_VERSION}: ${newest_entry}")
endif()

# pushcam_compress(SOURCE OUTPUT): SOURCE gzipped into OUTPUT (FILE.gz), with no name or time
# stamp inside, as the policy asks of manual pages and changelogs.
function(pushcam_compress source output)
  string(REGEX REPLACE "\\.gz$" "" plain ${output})
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND gzip -9nf ${plain}
    DEPENDS ${source} VERBATIM)
endfunction()

set(changelog ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz)
pushcam_compress(${CMAKE_CURRENT_SOURCE_DIR}/changelog ${changelog})
set(packaged_files ${changelog} ${pushcam-view_pngs} ${kiln-ftp_pngs})

# The manual pages, one for each program, named after it.
set(manual_folder ${CMAKE_CURRENT_BINARY_DIR}/man)
set(manual_pages pushcam-view kiln_ftp unitsim)
list(TRANSFORM manual_pages PREPEND ${manual_folder}/ OUTPUT_VARIABLE written_pages)
list(TRANSFORM written_pages APPEND .1)
add_custom_command(OUTPUT ${written_pages}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${manual_folder}
  COMMAND write-manual-pages ${manual_folder}
  DEPENDS write-manual-pages VERBATIM)
foreach(page ${manual_pages})
  pushcam_compress(${manual_folder}/${page}.1 ${manual_folder}/man1/${page}.1.gz)
  list(APPEND packaged_files ${manual_folder}/man1/${page}.1.gz)
endforeach()

# pushcam_debian_package(COMPONENT PACKAGE name PROGRAM target SECTION section
#                        DESCRIPTION "summary\nlonger text" [DESKTOP name])
# DESKTOP: a window program, with NAME.desktop and the icon NAME.
function(pushcam_debian_package component)
  cmake_parse_arguments(ARG "" "PACKAGE;PROGRAM;SECTION;DESCRIPTION;DESKTOP" "" ${ARGN})
  install(TARGETS ${ARG_PROGRAM} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${component})
  install(FILES ${manual_folder}/man1/${ARG_PROGRAM}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT ${component})
  set(packaged_programs ${packaged_programs} ${ARG_PROGRAM} PARENT_SCOPE)
  install(FILES copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${ARG_PACKAGE}
    COMPONENT ${component})
  if(ARG_DESKTOP)
    install(FILES ${ARG_DESKTOP}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications
      COMPONENT ${component})
    set(icons ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
    install(FILES icons/${ARG_DESKTOP}.svg DESTINATION ${icons}/scalable/apps COMPONENT ${component})
    foreach(size ${icon_sizes})
      install(FILES ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/${ARG_DESKTOP}.png
        DESTINATION ${icons}/${size}x${size}/apps COMPONENT ${component})
    endforeach()
  endif()
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${ARG_PACKAGE} PARENT_SCOPE)
  set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION ${ARG_SECTION} PARENT_SCOPE)
  set(CPACK_DEBIAN_${upper}_DESCRIPTION ${ARG_DESCRIPTION} PARENT_SCOPE)
endfunction()

pushcam_debian_package(viewer PACKAGE pushcam-viewer PROGRAM pushcam-view SECTION video DESKTOP pushcam-view
  DESCRIPTION "viewer for the cameras of networked video recorders
pushcam-view shows the camera pictures that a networked digital video
recorder (a unit) streams as JPEG over HTTP: one to sixteen panes with
camera-name and time captions, live and in playback, with still pictures
and AVI recordings of the shown pane.
.
It hosts the Pushcam viewer control and drives it through the control's
automation interface, as a web page or a script host would: from command
line options, an HTML page's object element or a script of calls. With
--demo it views a simulated unit of its own.")

pushcam_debian_package(loader PACKAGE kiln-ftp PROGRAM kiln_ftp SECTION net DESKTOP kiln-ftp
  DESCRIPTION "software loader for networked video recorders
kiln_ftp sends a unit its software over FTP: from a one-window program
that keeps a list of units, or without a window from the command line,
where it can also carry out a command file (log in, connect, change folder,
store, reset the unit, quit) against one unit after another.")

pushcam_debian_package(unitsim PACKAGE pushcam-unitsim PROGRAM unitsim SECTION net
  DESCRIPTION "simulated networked video recorder for tests and demonstrations
unitsim answers as a networked video recorder does: a web server that
streams camera pictures as JPEG in the three request dialects of the units,
with their details headers, live and in playback, and an FTP server that
takes software uploads. Fault options make it misbehave on purpose, for
testing viewers and loaders.")

# Everything the packages hold, for a build that makes nothing else (tools/package.sh).
add_custom_target(pushcam_packaged_files ALL DEPENDS ${packaged_files})
add_dependencies(pushcam_packaged_files ${packaged_programs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pushcam)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PUSHCAM_PACKAGE_MAINTAINER})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL viewer loader unitsim)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
