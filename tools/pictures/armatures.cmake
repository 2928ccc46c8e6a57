# The characters' skeletons: assets/armatures/<path>.arm and the shared body plans
# assets/armatures/<path>.motions are copied to res/<path>, where the game registers them
# ("Animation/Enemy/shibie1" reads res/Animation/Enemy/shibie1.arm). Once the pictures are drawn,
# armcheck loads every file as the game will (structure, plan, atlas frames) and holds each to the
# cast lists (assets/armatures/**/*.cast: the movements the game plays, looping or not, and their
# lengths).
set(ARMATURES_DIR ${PROJECT_SOURCE_DIR}/assets/armatures)

add_executable(armcheck ${CMAKE_CURRENT_LIST_DIR}/armcheck.cpp)
target_link_libraries(armcheck PRIVATE engine_armature engine_platform)

file(GLOB_RECURSE armature_sources CONFIGURE_DEPENDS ${ARMATURES_DIR}/*.arm ${ARMATURES_DIR}/*.motions)
file(GLOB_RECURSE armature_casts CONFIGURE_DEPENDS ${ARMATURES_DIR}/*.cast)
runner_copy_to_res(armature_outputs FROM ${ARMATURES_DIR} FILES ${armature_sources})
runner_remove_gone(MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/armatures-made.txt OUTPUTS ${armature_outputs})
set(armature_names)
foreach(source IN LISTS armature_sources)
  if(source MATCHES "\\.arm$")
    file(RELATIVE_PATH rel ${ARMATURES_DIR} ${source})
    string(REGEX REPLACE "\\.arm$" "" name ${rel})
    list(APPEND armature_names ${name})
  endif()
endforeach()

set(cast_args)
foreach(cast IN LISTS armature_casts)
  list(APPEND cast_args --cast ${cast})
endforeach()
get_filename_component(res_root ${RUNNER_RES_DIR} DIRECTORY)
# The check waits for the atlases the characters name, and for nothing else of the picture build.
get_property(picture_outputs_all GLOBAL PROPERTY PICTURES_OUTPUTS)
set(armature_pictures)
foreach(source IN LISTS armature_sources)
  if(source MATCHES "\\.arm$")
    file(READ ${source} text)
    string(REGEX MATCH "\"atlas\"[ \t\r\n]*:[ \t\r\n]*\"([^\"]+)\"" found "${text}")
    set(atlas ${RUNNER_RES_DIR}/pic/${CMAKE_MATCH_1}.atlas)
    if(found AND atlas IN_LIST picture_outputs_all)
      list(APPEND armature_pictures ${atlas})
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES armature_pictures)
set(armature_stamp ${CMAKE_CURRENT_BINARY_DIR}/armatures.checked)
add_custom_command(
  OUTPUT ${armature_stamp}
  COMMAND armcheck ${res_root} ${armature_stamp} ${armature_names} ${cast_args}
  DEPENDS armcheck ${armature_outputs} ${armature_casts} ${armature_pictures}
  COMMENT "Checking the armatures against their plans, atlases and cast lists"
  VERBATIM)
add_custom_target(armatures DEPENDS ${armature_stamp})
add_dependencies(assets armatures)
