# The one-way layering of src/: a folder may include its own layer and the
# layers below it, never one above. Lowest layer first; `*` stands for one
# folder name. A folder belongs to the longest entry naming it.
set(DRAPESMITH_LAYERS
  "platform"
  "foundation/core"
  "colour/core"
  "image"
  "vector/core/objects"
  "vector/core/geometry"
  "vector/core/files"
  "vector/core/render"
  "vector/core/edit"
  "vector/core/text vector/core/svg vector/core/dxf vector/core/trace"
  "foundation"
  "colour"
  "controls/core controls"
  "shell/core shell"
  "image/window/core image/layers/core tools/*/core vector mapping3d/core mapping3d/n3d/core files/core style/core textile/core print/core print/ordersheet/core"
  "image/window image/layers files print"
  "tools/* textile mapping3d style"
  "app/core app")

# Folders of one layer that never include one another: each of them reads
# whole without the others (the SVG path, the DXF path, tracing, text).
set(DRAPESMITH_APART
  "vector/core/text vector/core/svg vector/core/dxf vector/core/trace")

# The layer of folder `dir` (relative to src), -1 when no entry names it; in
# `entry_out`, when given, the entry that names it.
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
          if(ARGC GREATER 2)
            set(${ARGV2} "${entry}" PARENT_SCOPE)
          endif()
          return()
        endif()
      endforeach()
      math(EXPR rank "${rank} + 1")
    endforeach()
    get_filename_component(probe "${probe}" DIRECTORY)
  endwhile()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# Whether entries `a` and `b` are two folders kept apart.
function(drapesmith_apart a b out)
  set(${out} FALSE PARENT_SCOPE)
  if(a STREQUAL b)
    return()
  endif()
  foreach(group IN LISTS DRAPESMITH_APART)
    string(REPLACE " " ";" members "${group}")
    list(FIND members "${a}" at_a)
    list(FIND members "${b}" at_b)
    if(at_a GREATER -1 AND at_b GREATER -1)
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# Fails when a source of `src_dir` includes a folder of a higher layer or one
# kept apart from its own, or lies in a folder no layer names.
function(drapesmith_check_layers src_dir)
  file(GLOB_RECURSE sources RELATIVE "${src_dir}" "${src_dir}/*.h" "${src_dir}/*.cpp")
  set(failures)
  set(known_dirs)
  foreach(source IN LISTS sources)
    get_filename_component(dir "${source}" DIRECTORY)
    if(NOT dir)
      continue()
    endif()
    drapesmith_layer_of("${dir}" own own_entry)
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
      drapesmith_layer_of("${target_dir}" theirs their_entry)
      if(theirs GREATER own)
        list(APPEND failures "${source} includes ${header}, a layer above its own")
      else()
        drapesmith_apart("${own_entry}" "${their_entry}" apart)
        if(apart)
          list(APPEND failures "${source} includes ${header}, a folder kept apart from its own")
        endif()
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
