# quon_layer(name DIRS dir... [LINKS target...])
#
# A layer is a static library of every .cpp under its folders (an interface library while they
# hold none). Its include root, ${CMAKE_BINARY_DIR}/include/<name>/, holds one link per folder,
# named as the folder below src/ (src/content -> content), so an include names a file by its
# path below src/: `#include "content/map_description.hpp"`. A layer's code sees its own root
# and, through LINKS, the roots of the layers below it, and nothing else: an include that
# reaches up a layer names a file the compiler cannot find.
function(quon_layer name)
  cmake_parse_arguments(L "" "" "DIRS;LINKS" ${ARGN})
  if(L_UNPARSED_ARGUMENTS OR NOT L_DIRS)
    message(FATAL_ERROR "quon_layer(${name}): usage: quon_layer(name DIRS dir... [LINKS target...])")
  endif()

  set(root ${CMAKE_BINARY_DIR}/include/${name})
  set(sources)
  foreach(dir IN LISTS L_DIRS)
    if(NOT dir MATCHES "^src/" OR NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${dir})
      message(FATAL_ERROR "quon_layer(${name}): '${dir}' is not a folder under src/")
    endif()
    string(REGEX REPLACE "^src/" "" include_name ${dir})
    _quon_layer_link(${PROJECT_SOURCE_DIR}/${dir} ${root}/${include_name})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()

  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${L_LINKS} PRIVATE quon_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${L_LINKS})
  endif()
endfunction()

# Points `link` at the folder `target`. Where the file system has no symbolic links the headers
# are copied instead, and editing one of them configures the build again so the copy follows.
function(_quon_layer_link target link)
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(IS_SYMLINK ${link})
    file(REMOVE ${link})  # the link itself, never what it points at
  elseif(IS_DIRECTORY ${link})
    file(REMOVE_RECURSE ${link})  # an earlier copy
  endif()
  file(CREATE_LINK ${target} ${link} SYMBOLIC RESULT failed)
  if(failed)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${target}/*.hpp)
    file(COPY ${target}/ DESTINATION ${link} FILES_MATCHING PATTERN "*.hpp")
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headers})
  endif()
endfunction()

# quon_layer_guard(layer SEES header NOT header...): a test that preprocesses one-line files with
# the include path the layer's own code compiles with. `header` of SEES (a file of the layer or
# of one below) must be found, so the test cannot pass on a broken include path; each header
# of NOT (a file of a higher layer) must not be. And every include written in the layer's own
# files must be found inside the layer or one below it, wherever a link or `..` would lead.
function(quon_layer_guard layer)
  cmake_parse_arguments(G "" "SEES" "NOT" ${ARGN})
  set(dir ${CMAKE_BINARY_DIR}/layer_guard/${layer})
  file(GENERATE OUTPUT ${dir}/includes.cmake
       CONTENT "set(includes [==[$<TARGET_PROPERTY:${layer},INCLUDE_DIRECTORIES>]==])\n")
  add_test(NAME layer_guard_${layer}
           COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER} -DDIR=${dir} -DROOT=${CMAKE_BINARY_DIR}/include/${layer} -DSEES=${G_SEES}
                   "-DNOT=${G_NOT}" -P ${PROJECT_SOURCE_DIR}/cmake/LayerGuard.cmake)
endfunction()
