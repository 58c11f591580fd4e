# Checks every include in game/ against the module graph of game/modules.cmake, the file the
# build declares its libraries from: a file in game/<module>/ may include its own module's
# headers and those of the modules it depends on, directly or through another module; engine
# and platform headers are open to all. Also checks that the graph names only declared modules
# and has no cycle, and that every folder of game/ is a module.
#
#   cmake -DROOT=<source folder> -P CheckGameIncludes.cmake
#
# Each fault is printed on a line of its own, naming the file and the include; any fault fails.

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P CheckGameIncludes.cmake")
endif()

function(game_module name)
  set_property(GLOBAL APPEND PROPERTY CHECKED_MODULES ${name})
  set_property(GLOBAL PROPERTY CHECKED_DEPS_${name} "${ARGN}")
endfunction()
include(${ROOT}/game/modules.cmake)
get_property(modules GLOBAL PROPERTY CHECKED_MODULES)

set(faults "")
macro(fault text)
  list(APPEND faults "${text}")
endmacro()

# What each module may use: its declared dependencies and everything they may use.
foreach(module ${modules})
  get_property(deps GLOBAL PROPERTY CHECKED_DEPS_${module})
  foreach(dep ${deps})
    if(NOT dep IN_LIST modules)
      fault("game/modules.cmake: ${module} depends on ${dep}, which is not a module")
    endif()
  endforeach()
  set(reach "")
  set(pending ${deps})
  while(pending)
    list(POP_FRONT pending next)
    if(next IN_LIST reach OR NOT next IN_LIST modules)
      continue()
    endif()
    list(APPEND reach ${next})
    get_property(more GLOBAL PROPERTY CHECKED_DEPS_${next})
    list(APPEND pending ${more})
  endwhile()
  if(module IN_LIST reach)
    fault("game/modules.cmake: ${module} depends on itself through its dependencies")
  endif()
  set(reach_${module} ${reach})
endforeach()

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${ROOT}/game ${ROOT}/game/*)
foreach(folder ${folders})
  if(IS_DIRECTORY ${ROOT}/game/${folder} AND NOT folder IN_LIST modules)
    fault("game/${folder}/: not declared in game/modules.cmake")
  endif()
endforeach()

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/game/*.h ${ROOT}/game/*.cpp ${ROOT}/game/*.inc)
list(SORT files)
foreach(file ${files})
  string(REGEX REPLACE "^game/([^/]+)/.*" "\\1" module "${file}")
  if(NOT module IN_LIST modules)
    continue()  # reported with its folder
  endif()
  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" included "${line}")
    if(included MATCHES "^game/([^/]+)/")
      set(target ${CMAKE_MATCH_1})
      if(NOT target STREQUAL module AND NOT target IN_LIST reach_${module})
        fault("${file} includes \"${included}\": ${module} may not use ${target} (see game/modules.cmake)")
      endif()
    elseif(line MATCHES "\"" AND NOT included MATCHES "^(engine|platform)/")
      fault("${file} includes \"${included}\": name a project header by its path from the source root")
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
if(faults)
  foreach(line ${faults})
    message(NOTICE "${line}")
  endforeach()
  list(LENGTH faults n)
  message(FATAL_ERROR "${n} fault(s) in the structure of game/")
endif()
message(STATUS "game/: ${count} files follow the module graph")
