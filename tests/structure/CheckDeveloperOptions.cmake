# Whether a game binary carries the developer options: run with -DBINARY=<program>
# -DDEVELOPER=ON|OFF. Without the option, neither a symbol of the developer options or their
# panel nor one of their texts may be in it; with it, both must be (so the check is known to
# see them). Either way the binary must show the game's own symbols, so a stripped file or an
# nm that reads nothing cannot pass.
execute_process(COMMAND nm -C "${BINARY}" RESULT_VARIABLE code OUTPUT_VARIABLE symbols ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "nm failed on ${BINARY}: ${err}")
endif()
if(NOT symbols MATCHES "NotificationManager::OnForegrounding")
  message(FATAL_ERROR "nm shows none of the game's symbols in ${BINARY}")
endif()
string(REGEX MATCHALL "[^\n]*(DeveloperOptions|DevPanel::)[^\n]*" found "${symbols}")
file(STRINGS "${BINARY}" texts REGEX "\\[DeveloperOptions\\] |DeveloperOptionsPanel|CopyUIManagerStack")
list(LENGTH found symbolCount)
list(LENGTH texts textCount)
if(DEVELOPER)
  if(symbolCount EQUAL 0 OR textCount EQUAL 0)
    message(FATAL_ERROR "a developer build lacks the developer options (${symbolCount} symbols, ${textCount} texts)")
  endif()
  message("developer options present: ${symbolCount} symbols")
else()
  if(NOT symbolCount EQUAL 0 OR NOT textCount EQUAL 0)
    list(SUBLIST found 0 5 shown)
    message(FATAL_ERROR "the build carries developer options: ${symbolCount} symbols (${shown}), ${textCount} texts")
  endif()
  message("no developer options in ${BINARY}")
endif()
