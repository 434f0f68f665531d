# One target per folder: every .cpp directly in the folder is a source.
# A folder without sources yet becomes an INTERFACE target.
function(ddz_library name)
  cmake_parse_arguments(A "" "" "DEPS;SYSTEM_INCLUDES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    set(scope PUBLIC)
    add_library(${name} STATIC ${srcs})
  else()
    set(scope INTERFACE)
    add_library(${name} INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR})
  if(A_SYSTEM_INCLUDES)
    target_include_directories(${name} SYSTEM ${scope} ${A_SYSTEM_INCLUDES})
  endif()
  target_link_libraries(${name} ${scope} ${A_DEPS})
  # Every folder library made so far; client/ takes them all into the product.
  set_property(GLOBAL APPEND PROPERTY DDZ_FOLDER_LIBRARIES ${name})
endfunction()

# One executable from every .cpp directly in the folder, linked with DEPS.
# Sets found_sources in the caller to say whether it was made.
function(ddz_folder_executable name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(found_sources FALSE PARENT_SCOPE)
  if(srcs)
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${A_DEPS})
    set(found_sources TRUE PARENT_SCOPE)
  endif()
endfunction()

# One test executable per test folder, linked with GoogleTest and tests/support.
function(ddz_tests name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  ddz_folder_executable(${name} DEPS ${A_DEPS} test_support GTest::gmock GTest::gtest_main)
  if(found_sources)
    # Parameterised tests keep gtest's own names (each case names itself),
    # not a dump of the parameter's bytes.
    gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                         NO_PRETTY_VALUES)
  endif()
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
function(ddz_add_subfolders)
  file(GLOB kids LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(k ${kids})
    if(IS_DIRECTORY ${k} AND EXISTS ${k}/CMakeLists.txt)
      add_subdirectory(${k})
    endif()
  endforeach()
endfunction()

# One benchmark executable per bench folder, linked with Google Benchmark.
function(ddz_bench name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  ddz_folder_executable(${name} DEPS ${A_DEPS} benchmark::benchmark_main)
endfunction()
