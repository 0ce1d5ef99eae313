# One static library per source folder; every .cpp/.h in the folder belongs to it,
# so adding a unit needs no edit here. The libraries after the folder are linked as given:
# PUBLIC for what the library's own headers pass on, PRIVATE for what only its sources use, so
# a layer below stays out of reach of the layers above (a window cannot include the link).
function(orvo_library name dir)
  file(GLOB _sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  if(NOT _sources)
    return()
  endif()
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${dir})
  target_link_libraries(${name} ${ARGN})
endfunction()

# One test program per test folder, its cases discovered by CTest.
function(orvo_test_folder name dir)
  file(GLOB _sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE orvo_testmain ${ARGN})
  target_include_directories(${name} PRIVATE ${dir})
  # Tests that read the source tree find it through this, wherever the build folder is.
  target_compile_definitions(${name} PRIVATE ORVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
    DISCOVERY_TIMEOUT 60)
endfunction()
