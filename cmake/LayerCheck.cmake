# The one-way layering of src/: a folder may include its own layer and the
# layers below it, never one above. Lowest layer first; `*` stands for one
# folder name. A folder belongs to the longest entry naming it.
set(DRAPESMITH_LAYERS
  "platform"
  "foundation/core"
  "colour/core"
  "image"
  "foundation"
  "colour"
  "controls/core controls"
  "shell/core shell"
  "image/window/core image/layers/core tools/*/core vector/core vector mapping3d/core mapping3d/n3d/core files/core style/core textile/core print/core print/ordersheet/core"
  "image/window image/layers files print"
  "tools/* textile mapping3d style"
  "app/core app")

# The layer of folder `dir` (relative to src), -1 when no entry names it.
function(drapesmith_layer_of dir out)
  set(probe "${dir}")
  while(probe)
    set(rank 0)
    foreach(layer IN LISTS DRAPESMITH_LAYERS)
      string(REPLACE " " ";" entries "${layer}")
      foreach(entry IN LISTS entries)
        string(REPLACE "*" "[^/]+" pattern "${entry}")
        if(probe MATCHES "^${pattern}$")
          set(${out} ${rank} PARENT_SCOPE)
          return()
        endif()
      endforeach()
      math(EXPR rank "${rank} + 1")
    endforeach()
    get_filename_component(probe "${probe}" DIRECTORY)
  endwhile()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# Fails when a source of `src_dir` includes a folder of a higher layer, or
# lies in a folder no layer names.
function(drapesmith_check_layers src_dir)
  file(GLOB_RECURSE sources RELATIVE "${src_dir}" "${src_dir}/*.h" "${src_dir}/*.cpp")
  set(failures)
  set(known_dirs)
  foreach(source IN LISTS sources)
    get_filename_component(dir "${source}" DIRECTORY)
    if(NOT dir)
      continue()
    endif()
    drapesmith_layer_of("${dir}" own)
    if(own EQUAL -1)
      list(APPEND failures "${source}: its folder is in no layer (cmake/LayerCheck.cmake)")
      continue()
    endif()
    file(STRINGS "${src_dir}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
      string(REGEX MATCH "^[^/]+" top "${header}")
      # Headers of other projects and generated ones are not ours to place.
      if(NOT IS_DIRECTORY "${src_dir}/${top}")
        continue()
      endif()
      get_filename_component(target_dir "${header}" DIRECTORY)
      drapesmith_layer_of("${target_dir}" theirs)
      if(theirs GREATER own)
        list(APPEND failures "${source} includes ${header}, a layer above its own")
      endif()
    endforeach()
  endforeach()
  if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "Includes must point down the layers (see README, Layout):\n  ${text}")
  endif()
endfunction()

# Run as a build step: cmake -DSRC_DIR=... -DSTAMP=... -P LayerCheck.cmake
if(CMAKE_SCRIPT_MODE_FILE AND SRC_DIR)
  drapesmith_check_layers("${SRC_DIR}")
  file(TOUCH "${STAMP}")
endif()
