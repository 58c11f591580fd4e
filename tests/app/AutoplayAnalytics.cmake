# Runs two automated levels from a fresh data folder with the analytics log on, then checks that
# the log holds the start and completion events of both levels with their parameters.
# Arguments: -DLEXORA=<program> -DDATA=<data folder> -DLOG=<analytics log file>
file(REMOVE_RECURSE "${DATA}")
file(REMOVE "${LOG}")
set(ENV{LEXORA_DATA_DIR} "${DATA}")
set(ENV{LEXORA_ANALYTICS_LOG} "${LOG}")
execute_process(COMMAND "${LEXORA}" --headless --autoplay 2 --seconds 120 RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the autoplay run ended with ${status}")
endif()
file(STRINGS "${LOG}" lines)
# Each level is timed once: one completion event per level.
set(completions 0)
foreach(line IN LISTS lines)
  if(line MATCHES [["event":"c_complete_level","parameters"]])
    math(EXPR completions "${completions} + 1")
  endif()
endforeach()
if(NOT completions EQUAL 2)
  message(FATAL_ERROR "the analytics log has ${completions} level completions for 2 levels")
endif()
foreach(expected
    [["event":"c_start_level","parameters":{"level":"0000","language":"]]
    [["event":"c_complete_level","parameters":{"level":"0000","language":"]]
    [["event":"c_start_level","parameters":{"level":"0001","language":"]]
    [["event":"c_complete_level","parameters":{"level":"0001","language":"]]
    [["event":"c_start_level_0001"}]]
    [["event":"c_complete_level_0001"}]])
  set(found FALSE)
  foreach(line IN LISTS lines)
    string(FIND "${line}" "${expected}" at)
    if(NOT at EQUAL -1)
      set(found TRUE)
      if(expected MATCHES "c_complete_level\",")
        if(NOT line MATCHES [["duration":[0-9]+,"total_duration":[0-9]+}]])
          message(FATAL_ERROR "no durations in: ${line}")
        endif()
      endif()
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "the analytics log has no ${expected}")
  endif()
endforeach()
