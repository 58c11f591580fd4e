# Whether a game binary carries the developer options: run with -DBINARY=<program>
# -DDEVELOPER=ON|OFF. Without the option, neither a symbol of the developer options or their
# panel nor one of their texts may be in it; with it, both must be (so the check is known to
# see them). Either way nm must show the game's own symbols, so a stripped file or an nm that
# reads nothing cannot pass.
set(symbolPattern "DeveloperOptions|DevPanel::")
set(textPattern "\\[DeveloperOptions\\] |DeveloperOptionsPanel|CopyUIManagerStack")
execute_process(COMMAND nm -C "${BINARY}" COMMAND grep -c "NotificationManager::OnForegrounding"
  OUTPUT_VARIABLE gameSymbols OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT gameSymbols GREATER 0)
  message(FATAL_ERROR "nm shows none of the game's symbols in ${BINARY}")
endif()
execute_process(COMMAND nm -C "${BINARY}" COMMAND grep -E "${symbolPattern}" COMMAND head -n 5
  OUTPUT_VARIABLE someSymbols OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND grep -a -c -E "${textPattern}" "${BINARY}" OUTPUT_VARIABLE texts OUTPUT_STRIP_TRAILING_WHITESPACE)
if(DEVELOPER)
  if(someSymbols STREQUAL "" OR NOT texts GREATER 0)
    message(FATAL_ERROR "a developer build lacks the developer options (symbols: [${someSymbols}], texts: ${texts})")
  endif()
  message("developer options present in ${BINARY}")
else()
  if(NOT someSymbols STREQUAL "" OR texts GREATER 0)
    message(FATAL_ERROR "the build carries developer options: symbols [${someSymbols}], ${texts} text lines")
  endif()
  message("no developer options in ${BINARY}")
endif()
