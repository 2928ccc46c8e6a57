# runner_copy_to_res(OUT_VAR FROM dir FILES f... MANIFEST file): copies each file below `dir` to
# the same place under res/ at build time and sets OUT_VAR to the copies. The manifest remembers
# what was copied, so that a copy whose source is gone does not linger under res/, where the game
# would still load it.
function(runner_copy_to_res out_var)
  cmake_parse_arguments(C "" "FROM;MANIFEST" "FILES" ${ARGN})
  set(outputs)
  foreach(source IN LISTS C_FILES)
    file(RELATIVE_PATH rel ${C_FROM} ${source})
    file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${source})
    set(out ${RUNNER_RES_DIR}/${rel})
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${out}
      DEPENDS ${source}
      COMMENT "Copying ${shown}"
      VERBATIM)
    list(APPEND outputs ${out})
  endforeach()

  if(EXISTS ${C_MANIFEST})
    file(STRINGS ${C_MANIFEST} made_before)
    list(REMOVE_ITEM made_before ${outputs})
    foreach(gone IN LISTS made_before)
      file(REMOVE ${gone})
    endforeach()
  endif()
  list(JOIN outputs "\n" made_now)
  file(WRITE ${C_MANIFEST} "${made_now}\n")
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()
