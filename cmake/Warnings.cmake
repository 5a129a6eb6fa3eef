# Warnings apply to our own targets only; qm_target_warnings() is called on each.
function(qm_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(QM_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 reports std::variant and std::optional members as maybe-uninitialized once the
    # sanitizers instrument them; the plain build keeps the warning.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
  if(QM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
