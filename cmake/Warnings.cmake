# Warnings apply to our own targets only; qm_target_warnings() is called on each.
function(qm_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(QM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
