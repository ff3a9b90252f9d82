# Generated content: every recipe entry is rendered by its tool into the build tree,
# through a cache that all build folders of this source tree share. An entry's key is
# its own text and the version of its tool (a digest of the tool's sources and of the
# libraries that shape its output), so a folder configured after another copies what
# that one made, and editing one entry or one tool renders only what it changed.

set(TW_RENDER_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/TwCachedRender.cmake")

# tw_tool_version(OUT FOLDER... [SALT text]): the digest of every file in the folders.
function(tw_tool_version out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SALT" "")
  set(files)
  foreach(folder ${arg_UNPARSED_ARGUMENTS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*")
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  set(text "${arg_SALT}")
  foreach(f ${files})
    file(SHA256 "${f}" digest)
    file(RELATIVE_PATH name "${CMAKE_SOURCE_DIR}" "${f}")
    string(APPEND text "${name} ${digest}\n")
  endforeach()
  # Configure again when a tool source changes, so the keys follow.
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${files})
  string(SHA256 version "${text}")
  set(${out} "${version}" PARENT_SCOPE)
endfunction()

# tw_render_entry(TOOL VERSION EXT ENTRY OUT-ROOT [SIDE-JSON]): one command for one
# entry, TOOL render ENTRY.json OUT.EXT, the entry kept in its own small file (rewritten
# only when it changed); with SIDE-JSON the tool also writes OUT.json. The outputs join
# the property tw_generated of the calling folder, whose target must depend on them.
function(tw_render_entry tool version ext entry out_root)
  string(JSON path GET "${entry}" path)
  set(entry_file "${CMAKE_BINARY_DIR}/recipes/${path}.json")
  file(CONFIGURE OUTPUT "${entry_file}" CONTENT "${entry}" @ONLY)
  set(out "${out_root}/${path}.${ext}")
  set(outs "${out}")
  if(ARGC GREATER 5 AND ARGV5)
    list(APPEND outs "${out_root}/${path}.json")
  endif()
  string(SHA256 key "${version}\n${entry}")
  add_custom_command(OUTPUT ${outs}
    COMMAND ${CMAKE_COMMAND} "-DTOOL=$<TARGET_FILE:${tool}>" "-DENTRY=${entry_file}" "-DOUT=${out}"
            "-DCACHE=${TW_CONTENT_CACHE}/${key}" -P "${TW_RENDER_SCRIPT}"
    DEPENDS "${entry_file}" ${tool} "${TW_RENDER_SCRIPT}"
    COMMENT "Generating ${path}.${ext}"
    VERBATIM)
  set_property(DIRECTORY APPEND PROPERTY tw_generated ${outs})
endfunction()

# Sprites whose kind carries data for the game (nine-slice borders, cell frames) also
# write <path>.json beside the picture.
set(TW_KINDS_WITH_DATA "^(panel|panel_inner|button|pill|footer|tab_selected|bar_back|bar_fill|row|row_frame|ribbon|cell_.*|outline_[0-5])$")

# tw_recipe_list(TOOL VERSION EXT RECIPE OUT-ROOT [MEMBER]): a command per entry of a
# recipe list, a JSON array or the array under MEMBER of an object. Pictures
# under Game/Thumbnails/ are pack thumbnails; pictures elsewhere remember their folder
# for the contact sheets.
function(tw_recipe_list tool version ext recipe out_root)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${recipe}")
  file(READ "${recipe}" json)
  if(ARGC GREATER 5)
    string(JSON json GET "${json}" "${ARGV5}")
  endif()
  string(JSON count LENGTH "${json}")
  if(count EQUAL 0)
    return()
  endif()
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON entry GET "${json}" ${i})
    string(JSON path GET "${entry}" path)
    if(path MATCHES "^Game/Thumbnails/")
      string(JSON entry SET "${entry}" thumbnail true)
    elseif(path MATCHES "^Game/Images/")
      get_filename_component(folder "${path}" DIRECTORY)
      set_property(GLOBAL APPEND PROPERTY tw_picture_folders "${folder}")
    endif()
    string(JSON kind ERROR_VARIABLE no_kind GET "${entry}" kind)
    set(side_json OFF)
    if(NOT no_kind AND kind MATCHES "${TW_KINDS_WITH_DATA}")
      set(side_json ON)
    endif()
    tw_render_entry(${tool} ${version} ${ext} "${entry}" "${out_root}" ${side_json})
  endforeach()
endfunction()

tw_tool_version(TW_ART_VERSION tools/art tools/common SALT "cairo ${CAIRO_VERSION}")
tw_tool_version(TW_SOUND_VERSION tools/sound tools/common)
