# cmake -DTOOL=tool -DENTRY=entry.json -DOUT=out.ext -DCACHE=cache/key -P TwCachedRender.cmake
#
# Copies the cached files of an entry into OUT's folder; on a miss runs TOOL render ENTRY
# OUT and stores what it wrote (OUT and the side file OUT.json, when there is one). A
# cache entry appears whole, by one rename, so build folders that run side by side never
# read half an entry; a cache that cannot be written only costs the next folder a render.
get_filename_component(out_dir "${OUT}" DIRECTORY)
get_filename_component(out_stem "${OUT}" NAME_WLE)
file(MAKE_DIRECTORY "${out_dir}")

if(IS_DIRECTORY "${CACHE}")
  file(GLOB cached "${CACHE}/*")
  file(COPY ${cached} DESTINATION "${out_dir}")
  # COPY keeps the cached time stamps; the build judges outputs by when they were made.
  foreach(f ${cached})
    get_filename_component(name "${f}" NAME)
    file(TOUCH_NOCREATE "${out_dir}/${name}")
  endforeach()
  return()
endif()

# A side file left from an older recipe of this path must not be taken for the tool's.
file(REMOVE "${out_dir}/${out_stem}.json")
execute_process(COMMAND "${TOOL}" render "${ENTRY}" "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "${TOOL} render ${ENTRY} failed (${status})")
endif()

string(RANDOM LENGTH 12 tag)
set(staging "${CACHE}.${tag}.part")
set(made "${OUT}")
if(EXISTS "${out_dir}/${out_stem}.json")
  list(APPEND made "${out_dir}/${out_stem}.json")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E make_directory "${staging}" RESULT_VARIABLE status)
if(status EQUAL 0)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E copy ${made} "${staging}" RESULT_VARIABLE status)
endif()
if(status EQUAL 0)
  file(RENAME "${staging}" "${CACHE}" RESULT status)
endif()
if(NOT status EQUAL 0)
  # Another folder stored the same entry first, or the cache cannot be written.
  file(REMOVE_RECURSE "${staging}")
endif()
