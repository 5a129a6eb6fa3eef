# qm_embed_data(<target> <function> <name> <file> [<name> <file> ...])
#
# Builds the files into <target> as embedded data blobs. The generated source defines
# `void qm::<function>()`, which registers each file's bytes under its name with
# qm::platform::RegisterEmbeddedData; the program declares that function and calls it at
# start-up (explicit, so a static library cannot drop it). The files may be outputs of custom
# commands of the calling folder. The generated source belongs to a custom target of the
# calling folder, so the call may be made from a folder other than the target's own.
set(QM_EMBED_DATA_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedDataGenerate.cmake)

function(qm_embed_data target function)
  set(pairs ${ARGN})
  list(LENGTH pairs count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "qm_embed_data(${target} ${function}): give <name> <file> pairs")
  endif()
  set(names)
  set(files)
  while(pairs)
    list(POP_FRONT pairs name file)
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND names ${name})
    list(APPEND files ${file})
  endwhile()

  set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${function}.cpp)
  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/embedded/${function}.manifest.cmake)
  file(GENERATE OUTPUT ${manifest} CONTENT
       "set(QM_EMBED_FUNCTION \"${function}\")\nset(QM_EMBED_NAMES \"${names}\")\nset(QM_EMBED_FILES \"${files}\")\n")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DOUTPUT=${output} -P ${QM_EMBED_DATA_SCRIPT}
    DEPENDS ${files} ${manifest} ${QM_EMBED_DATA_SCRIPT}
    COMMENT "Embedding data for ${function}"
    VERBATIM)
  add_custom_target(${function}_source DEPENDS ${output})
  add_dependencies(${target} ${function}_source)
  target_sources(${target} PRIVATE ${output})
endfunction()
