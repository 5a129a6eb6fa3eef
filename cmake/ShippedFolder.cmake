# qm_run_in_shipped_folder(target folder): Target's binary goes into Folder, beside a copy of
# the laid-out program folder's data and language files, refreshed at every build. The engine
# takes described files only from inside its executable's folder, so a test or benchmark that
# starts the shipped game needs the content around its own binary.
function(qm_run_in_shipped_folder target folder)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
  add_custom_target(${target}_program_folder
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}/data ${folder}/lang
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/game/data ${folder}/data
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/game/lang ${folder}/lang
    COMMENT "Copying the program folder's content beside ${target}"
    VERBATIM)
  add_dependencies(${target}_program_folder game_content)
  add_dependencies(${target} ${target}_program_folder)
  target_compile_definitions(${target} PRIVATE QM_SHIPPED_FOLDER="${folder}")
endfunction()
