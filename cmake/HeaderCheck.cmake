# Every header of src/ compiles on its own: for each one, a source file that includes only that
# header (build/<tree>/headercheck/<header>.cpp), compiled but never linked. The build leaves
# them out; scripts/check-headers compiles them, every one or those a change reaches.
# They compile with the include folders, definitions and options of every library of src/, so
# a header fails only for what it uses without including it.
file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/*.h)
set(sources)
foreach(header ${headers})
  set(source ${PROJECT_BINARY_DIR}/headercheck/${header}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
  list(APPEND sources ${source})
endforeach()
add_library(zv_header_check OBJECT EXCLUDE_FROM_ALL ${sources})

# The libraries built from src/, found in its folders.
function(zv_libraries_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(libraries)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND libraries ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    zv_libraries_in(${subdir} found)
    list(APPEND libraries ${found})
  endforeach()
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()

get_property(subdirs DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
foreach(subdir ${subdirs})
  if(subdir MATCHES "^${PROJECT_SOURCE_DIR}/src/")
    zv_libraries_in(${subdir} found)
    # A library's own include folders and definitions, the private ones too (a header may
    # include a package that only its library's sources see), and what it passes on.
    foreach(library ${found})
      target_include_directories(zv_header_check PRIVATE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
      target_compile_definitions(zv_header_check PRIVATE $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
      target_link_libraries(zv_header_check PRIVATE ${library})
    endforeach()
  endif()
endforeach()
