# Checks that the leak checker of the sanitized build runs to its end when a program exits, run by
# CTest:
#   cmake -DPROGRAM=<LeakCheckProgram> -DMODULE=<DynamicTlsModule> -DCHECK=<check> -P SanitizerChecks.cmake
# CHECK=dynamic-tls: with a loaded library's thread-local block where the runtime would misread
#   one, the program exits cleanly: no tracer fault, no fatal error, and no leak reported for the
#   memory only thread-local blocks hold.
# CHECK=planted-leak: the same, with 77 bytes lost on purpose: the leak is reported, with the
#   function that lost them, and the program fails.
cmake_minimum_required(VERSION 3.22)

set(arguments "${MODULE}")
if(CHECK STREQUAL "planted-leak")
  list(APPEND arguments leak)
elseif(NOT CHECK STREQUAL "dynamic-tls")
  message(FATAL_ERROR "unknown CHECK '${CHECK}'")
endif()
execute_process(COMMAND "${PROGRAM}" ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT all MATCHES "a thread-local block 16 bytes past a page boundary")
  message(FATAL_ERROR "the program did not place the block where the fault is: exit status ${status}\n${all}")
endif()
if(all MATCHES "Tracer caught signal|has encountered a fatal error")
  message(FATAL_ERROR "the leak checker failed: exit status ${status}\n${all}")
endif()
if(CHECK STREQUAL "dynamic-tls")
  if(NOT status STREQUAL "0" OR all MATCHES "Sanitizer")
    message(FATAL_ERROR "a clean program did not end cleanly: exit status ${status}\n${all}")
  endif()
elseif(status STREQUAL "0" OR NOT all MATCHES "ERROR: LeakSanitizer: detected memory leaks"
       OR NOT all MATCHES "Direct leak of 77 byte\\(s\\) in 1 object\\(s\\)[^\n]*\n[^\n]*malloc[^\n]*\n[^\n]*plantLeak")
  message(FATAL_ERROR "the planted leak was not reported: exit status ${status}\n${all}")
endif()
