# quasel_add_resources(TARGET RC_FILE [DEPENDS file...] [INCLUDE_DIRS dir...])
# Compiles a resource script (the C preprocessor, then llvm-rc) into a .res file and links it into TARGET,
# where the kernel's resource functions find it. File names in the script are looked up in its own folder,
# then in INCLUDE_DIRS (for headers and for files made at build time); DEPENDS names the files the script
# pulls in that are made at build time. One script per target.
find_program(QUASEL_CPP NAMES cpp REQUIRED)
find_program(QUASEL_LLVM_RC NAMES llvm-rc-14 llvm-rc REQUIRED)
set(QUASEL_RESOURCE_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/resources_embed.cpp.in)

function(quasel_add_resources target rc_file)
  cmake_parse_arguments(ARG "" "" "DEPENDS;INCLUDE_DIRS" ${ARGN})
  get_filename_component(rc_path ${rc_file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(rc_dir ${rc_path} DIRECTORY)
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  # Art and music sit next to the script; any change there rebuilds the .res.
  file(GLOB_RECURSE siblings CONFIGURE_DEPENDS ${rc_dir}/*)
  set(cpp_includes)
  set(rc_includes)
  foreach(dir ${ARG_INCLUDE_DIRS})
    list(APPEND cpp_includes -I${dir})
    list(APPEND rc_includes /I ${dir})
  endforeach()
  # llvm-rc reads an argument that starts with '/' as an option (case-blind: "/check/..." is /C), so the
  # input goes in as a path relative to the working directory.
  file(RELATIVE_PATH input_from_rc_dir ${rc_dir} ${base}.i)
  add_custom_command(OUTPUT ${base}.res
    COMMAND ${QUASEL_CPP} -P -x c -undef -nostdinc -DRC_INVOKED -I${rc_dir} ${cpp_includes}
            -I${PROJECT_SOURCE_DIR}/tools/rc -include rcdefs.h -MD -MF ${base}.d -MT ${base}.res ${rc_path} -o ${base}.i
    COMMAND ${QUASEL_LLVM_RC} /no-preprocess /C 65001 /I ${rc_dir} ${rc_includes} /FO ${base}.res ${input_from_rc_dir}
    DEPFILE ${base}.d
    DEPENDS ${rc_path} ${siblings} ${ARG_DEPENDS}
    WORKING_DIRECTORY ${rc_dir}
    COMMENT "Compiling resources ${rc_file} for ${target}"
    VERBATIM)
  set(RESOURCE_FILE ${base}.res)
  string(MAKE_C_IDENTIFIER ${target} RESOURCE_SYMBOL)
  configure_file(${QUASEL_RESOURCE_TEMPLATE} ${base}.cpp @ONLY)
  # The target links platform_win itself (it calls the resource functions); the generated file only needs
  # the registry's header, so it leaves the target's link signature alone.
  set_source_files_properties(${base}.cpp PROPERTIES OBJECT_DEPENDS ${base}.res
    INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR})
  target_sources(${target} PRIVATE ${base}.cpp)
endfunction()
