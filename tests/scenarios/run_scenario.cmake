# Runs one scenario script through the real binary and checks what it did.
#   cmake -DWILDSCOPE=<binary> -DSCRIPT=<file.hunt> -P run_scenario.cmake
# Directives, each a comment line of its own in the script:
#   # expect-exit: N        the exit status (0 when absent)
#   # expect-stderr: TEXT   stderr holds TEXT (any number of these)
#   # expect-stdout: TEXT   stdout holds TEXT (any number of these)
#   # deterministic         run twice: the two stdouts must be identical
#   # args: ARGS...         run the binary with these arguments instead of
#                           "--headless --script SCRIPT"; {SCRIPT} stands for the script's path
#                           (an argument may not hold a ';')
# TEXT is matched literally.

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED WILDSCOPE OR NOT DEFINED SCRIPT)
  message(FATAL_ERROR "usage: cmake -DWILDSCOPE=<binary> -DSCRIPT=<file.hunt> -P run_scenario.cmake")
endif()

set(expect_exit 0)
set(deterministic FALSE)
set(args --headless --script ${SCRIPT})

# The file is walked line by line as a string rather than as a CMake list, so that a ';' or
# an unbalanced '[' in a TEXT stays text; each TEXT is kept in a variable of its own.
file(READ ${SCRIPT} content)
set(checks)  # names of the variables holding "stderr|TEXT" or "stdout|TEXT"
while(NOT content STREQUAL "")
  string(FIND "${content}" "\n" end)
  if(end EQUAL -1)
    set(line "${content}")
    set(content "")
  else()
    string(SUBSTRING "${content}" 0 ${end} line)
    math(EXPR next "${end} + 1")
    string(SUBSTRING "${content}" ${next} -1 content)
  endif()
  string(REGEX REPLACE "\r$" "" line "${line}")
  if(NOT line MATCHES "^# *(expect-exit|expect-stderr|expect-stdout|args|deterministic)")
    continue()
  endif()
  if(line MATCHES "^# *expect-exit: *([0-9]+) *$")
    set(expect_exit ${CMAKE_MATCH_1})
  elseif(line MATCHES "^# *expect-(stderr|stdout): (.*)$")
    list(LENGTH checks n)
    set(check_${n} "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
    list(APPEND checks check_${n})
  elseif(line MATCHES "^# *deterministic *$")
    set(deterministic TRUE)
  elseif(line MATCHES "^# *args:(.*)$")
    separate_arguments(args UNIX_COMMAND "${CMAKE_MATCH_1}")
    list(TRANSFORM args REPLACE "{SCRIPT}" "${SCRIPT}")
  else()
    message(FATAL_ERROR "${SCRIPT}: malformed directive: ${line}")
  endif()
endwhile()

function(run_once out_var err_var rc_var)
  execute_process(COMMAND ${WILDSCOPE} ${args}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
  set(${rc_var} "${rc}" PARENT_SCOPE)
endfunction()

run_once(out err rc)
list(JOIN args " " shown_args)
set(report "command: ${WILDSCOPE} ${shown_args}\nexit status: ${rc}\n--- stdout\n${out}--- stderr\n${err}---")

set(failures "")
if(NOT rc STREQUAL expect_exit)
  string(APPEND failures "expected exit status ${expect_exit}, got ${rc}\n")
endif()
foreach(check IN LISTS checks)
  string(FIND "${${check}}" "|" bar)
  string(SUBSTRING "${${check}}" 0 ${bar} stream)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${${check}}" ${bar} -1 text)
  if(stream STREQUAL "stderr")
    string(FIND "${err}" "${text}" at)
  else()
    string(FIND "${out}" "${text}" at)
  endif()
  if(at EQUAL -1)
    string(APPEND failures "${stream} lacks: ${text}\n")
  endif()
endforeach()
if(deterministic)
  run_once(out2 err2 rc2)
  if(NOT out STREQUAL out2)
    string(APPEND failures "the second run's stdout differs:\n${out2}\n")
  endif()
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${SCRIPT}:\n${failures}${report}")
endif()
