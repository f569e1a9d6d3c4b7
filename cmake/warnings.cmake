# Every target of ours compiles with the same strict warning set.
set(DRAVOLIN_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
                           -Wconversion -Wsign-conversion)

function(dravolin_warnings target)
  target_compile_options(${target} PRIVATE ${DRAVOLIN_WARNING_FLAGS})
  # GCC 12's flow analysis at -O2/-O3 reports moved-from std::string and std::optional members
  # inside the standard library as "maybe uninitialized"; debug builds keep the check, where
  # it sees the code as written.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-maybe-uninitialized>)
  endif()
  if(DRAVOLIN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The same for our sources inside a target that also compiles generated code (the QML module),
# which is left to its own warnings.
function(dravolin_source_warnings)
  set(flags ${DRAVOLIN_WARNING_FLAGS})
  if(DRAVOLIN_WERROR)
    list(APPEND flags -Werror)
  endif()
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${flags}")
endfunction()
