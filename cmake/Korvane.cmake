# korvane_library(<folder> [DEPS targets...] [PRIVATE_INCLUDES dirs...])
# One static library per subsystem folder: every .cpp below the folder except main.cpp.
# The repository root is the include root ("platform/fs/FileSystem.h").
function(korvane_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_INCLUDES" ${ARGN})
  set(target korvane_${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    if(ARG_PRIVATE_INCLUDES)
      target_include_directories(${target} SYSTEM PRIVATE ${ARG_PRIVATE_INCLUDES})
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# korvane_test(<name> SOURCES files... LIBS targets... [LABELS labels...])
# A GoogleTest executable registered with CTest; label "unit" unless told otherwise.
# Tests run in the build tree, with KORVANE_SOURCE_DIR and KORVANE_SHARED_DIR defined.
function(korvane_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    KORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KORVANE_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared"
    KORVANE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS "${ARG_LABELS}" DISCOVERY_TIMEOUT 60)
endfunction()
