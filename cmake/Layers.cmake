# A layer is every .cpp below its folder. A layer with no sources yet is an interface target, so the
# tree builds at every step while layers fill in. Every layer sees the source root (includes name the
# layer folder); which layers a layer may include is checked by scripts/check-layers.sh.

# The library headers most files include are compiled once for the libraries and once for the tests
# (VELMORA_PCH, `kind` Precompiled or PrecompiledTests): the first target of a kind compiles its
# header, the others reuse it, since all are built with the same options.
function(velmora_precompile target kind)
  if(NOT VELMORA_PCH)
    return()
  endif()
  get_property(first GLOBAL PROPERTY VELMORA_PCH_${kind})
  if(first)
    target_precompile_headers(${target} REUSE_FROM ${first})
  else()
    target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/${kind}.h)
    set_property(GLOBAL PROPERTY VELMORA_PCH_${kind} ${target})
  endif()
endfunction()

# Unity builds (VELMORA_UNITY): up to VELMORA_UNITY_BATCH sources of one folder compiled as one unit,
# so the headers and templates they share are compiled once a batch. Batches are made per folder, so
# adding or removing a file regroups only its own folder's.
#
# Helpers in an anonymous namespace share that namespace with the batch's other sources: name them
# for what they do in their own file, so no two sources of a folder define one name.

function(velmora_unity target)
  if(NOT VELMORA_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    get_filename_component(folder ${source} DIRECTORY)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${folder}" folder)
    if(NOT DEFINED count_${folder})
      set(count_${folder} 0)
    endif()
    math(EXPR batch "${count_${folder}} / ${VELMORA_UNITY_BATCH}")
    math(EXPR count_${folder} "${count_${folder}} + 1")
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${folder}_${batch})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

function(velmora_layer target dir deps)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${deps})
    velmora_precompile(${target} Precompiled)
    velmora_unity(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${deps})
  endif()
endfunction()

# One test executable per layer; every TEST becomes its own ctest entry.
function(velmora_tests target dir deps)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${deps} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    velmora_precompile(${target} PrecompiledTests)
    velmora_unity(${target})
    gtest_discover_tests(${target} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 120)
  endif()
endfunction()
