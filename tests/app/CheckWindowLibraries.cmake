# cmake -DGAME=<program> -DDATA=<folder> -P CheckWindowLibraries.cmake: a headless run loads
# none of the window libraries (SDL, its image and font libraries, what they pull in); one that
# saves its frame loads the image and font ones, so the loader's report is known to show them.
# The network settings come from the test's environment.
function(run_game out)
  file(REMOVE_RECURSE "${DATA}")
  set(ENV{LEXORA_DATA_DIR} "${DATA}")
  set(ENV{LD_DEBUG} "files")
  execute_process(COMMAND "${GAME}" --headless --seconds 1 ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE report)
  unset(ENV{LD_DEBUG})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${GAME} ${ARGN} exited with ${status}")
  endif()
  set(${out} "${report}" PARENT_SCOPE)
endfunction()

run_game(headless)
string(REGEX MATCHALL "file=libSDL2[^ ]*" loaded "${headless}")
if(loaded)
  message(FATAL_ERROR "a headless run loaded window libraries: ${loaded}")
endif()

run_game(saving --screenshot "${DATA}-frame.png")
foreach(library libSDL2-2.0.so.0 libSDL2_image-2.0.so.0 libSDL2_ttf-2.0.so.0)
  string(FIND "${saving}" "file=${library}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "a run that saves its frame did not load ${library}; the check cannot see the loader")
  endif()
endforeach()
file(REMOVE "${DATA}-frame.png")
message("a headless run loads no window library")
