# The static tables (assets/tables/*.data -> res/fileData/) and the stage modules
# (assets/stages/ -> res/stages/), copied as they are once a table is known to be a JSON array.
set(TABLES_DIR ${PROJECT_SOURCE_DIR}/assets/tables)
set(STAGES_DIR ${PROJECT_SOURCE_DIR}/assets/stages)

set(table_outputs)
file(GLOB table_sources CONFIGURE_DEPENDS ${TABLES_DIR}/*.data)
foreach(source IN LISTS table_sources)
  get_filename_component(name ${source} NAME)
  set(out ${RUNNER_RES_DIR}/fileData/${name})
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/copy_table.py ${source} ${out}
    DEPENDS ${source} ${CMAKE_CURRENT_LIST_DIR}/copy_table.py
    COMMENT "Checking table assets/tables/${name}"
    VERBATIM)
  list(APPEND table_outputs ${out})
endforeach()

file(GLOB_RECURSE stage_sources CONFIGURE_DEPENDS ${STAGES_DIR}/*)
runner_copy_to_res(stage_outputs FROM ${STAGES_DIR} TO stages FILES ${stage_sources})
list(APPEND table_outputs ${stage_outputs})

# The map-module library the game loads, written from the module table and the coin patterns.
add_executable(stagegen ${PROJECT_SOURCE_DIR}/tools/stagegen/main.cpp)
target_link_libraries(stagegen PRIVATE game_stage)
set(library_outputs)
foreach(name FightMapData FightMapData2 FightMapData3)
  list(APPEND library_outputs ${RUNNER_RES_DIR}/stages/${name}.txt)
endforeach()
add_custom_command(
  OUTPUT ${library_outputs}
  COMMAND stagegen ${STAGES_DIR}/GuanKaUserDefineModel.txt ${STAGES_DIR}/CoinTypeDefine.txt ${RUNNER_RES_DIR}/stages
  DEPENDS stagegen ${stage_outputs}
  COMMENT "Writing the map-module library"
  VERBATIM)
list(APPEND table_outputs ${library_outputs})

add_custom_target(tables DEPENDS ${table_outputs})
add_dependencies(assets tables)
