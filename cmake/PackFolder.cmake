# cmake -DFOLDER=<folder> -DPATTERN=<glob> -DPACK=<file.qpk> -P PackFolder.cmake
#
# Writes a zip pack of the files below FOLDER that match PATTERN, under their paths relative
# to FOLDER, in sorted order; a pack of a folder stands in for the folder itself.
file(GLOB_RECURSE files RELATIVE ${FOLDER} ${FOLDER}/${PATTERN})
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "nothing matches ${PATTERN} in ${FOLDER}")
endif()
file(REMOVE ${PACK})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${PACK} --format=zip -- ${files}
                WORKING_DIRECTORY ${FOLDER} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot write ${PACK}")
endif()
