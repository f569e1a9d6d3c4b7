# Every target of ours compiles with the same strict warning set.
function(dravolin_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Woverloaded-virtual -Wconversion -Wsign-conversion)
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
