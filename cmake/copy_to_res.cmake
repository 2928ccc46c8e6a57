# runner_copy_to_res(OUT_VAR FROM dir [TO subdir] FILES f...): copies each file below `dir` to the
# same place under res/ (or res/<subdir>/) at build time and sets OUT_VAR to the copies.
function(runner_copy_to_res out_var)
  cmake_parse_arguments(C "" "FROM;TO" "FILES" ${ARGN})
  set(into ${RUNNER_RES_DIR})
  if(C_TO)
    set(into ${RUNNER_RES_DIR}/${C_TO})
  endif()
  set(outputs)
  foreach(source IN LISTS C_FILES)
    file(RELATIVE_PATH rel ${C_FROM} ${source})
    file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${source})
    set(out ${into}/${rel})
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${out}
      DEPENDS ${source}
      COMMENT "Copying ${shown}"
      VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()

# runner_remove_gone(MANIFEST file OUTPUTS f...): a made file whose source is gone must not linger
# under res/, where the game would still load it. The manifest remembers what the last configure
# made; whatever it lists and this one no longer makes is removed.
function(runner_remove_gone)
  cmake_parse_arguments(G "" "MANIFEST" "OUTPUTS" ${ARGN})
  if(EXISTS ${G_MANIFEST})
    file(STRINGS ${G_MANIFEST} made_before)
    list(REMOVE_ITEM made_before ${G_OUTPUTS})
    foreach(gone IN LISTS made_before)
      file(REMOVE ${gone})
    endforeach()
  endif()
  list(JOIN G_OUTPUTS "\n" made_now)
  file(WRITE ${G_MANIFEST} "${made_now}\n")
endfunction()
