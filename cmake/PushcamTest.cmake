# pushcam_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l1 l2])
# One GoogleTest program; every test case is registered with CTest and runs offscreen.
include(GoogleTest)
function(pushcam_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock pushcam_test_main)
  set(filter)
  if(WIN32 AND DEFINED pushcam_windows_excluded_${name})
    list(JOIN pushcam_windows_excluded_${name} ":" excluded)
    set(filter TEST_FILTER "-${excluded}")
    # Listed as disabled, with the label linux_only: they need a peer only Linux has.
    gtest_discover_tests(${name} TEST_PREFIX "${name}." TEST_FILTER "${excluded}"
      DISCOVERY_TIMEOUT 60 PROPERTIES DISABLED TRUE LABELS linux_only)
  endif()
  # Parameterised cases carry names of their own: CTest takes them without the parameter's bytes.
  gtest_discover_tests(${name} TEST_PREFIX "${name}." ${filter}
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120 LABELS "${ARG_LABELS}")
endfunction()
