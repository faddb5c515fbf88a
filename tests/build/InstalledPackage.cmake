# The installed package, tested from outside the tree. Run with cmake -P and:
#   -DSTEP=install   installs BUILD_DIR into PREFIX (emptied first) and checks what is there
#   -DSTEP=example   configures, builds and runs examples/hello-engine against PREFIX
#   -DSTEP=headers   compiles every installed header on its own against PREFIX
# and SOURCE_DIR, BUILD_DIR, PREFIX, WORK (scratch folder of the step), GENERATOR, CXX,
# FLAGS (extra compile and link flags, e.g. the sanitizers).
cmake_minimum_required(VERSION 3.25)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

# Configures and builds the project in `source` against the installed package only.
function(build_against_package source)
  file(REMOVE_RECURSE ${WORK})
  run("configuring ${source}" ${CMAKE_COMMAND} -S ${source} -B ${WORK} -G ${GENERATOR}
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${PREFIX}
      -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
  set(configured "${output}")
  run("building ${source}" ${CMAKE_COMMAND} --build ${WORK})
  set(configured "${configured}" PARENT_SCOPE)
endfunction()

if(STEP STREQUAL "install")
  file(REMOVE_RECURSE ${PREFIX})
  run("installing" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})
  foreach(expected
      lib/cmake/ComboForge/ComboForgeConfig.cmake lib/cmake/ComboForge/ComboForgeConfigVersion.cmake
      lib/libengine_core.a lib/libcf_core.a lib/libcf_gameevent.a
      include/comboforge/platform/app/Runtime.h include/comboforge/core/scheduling/BatchedUpdate.h
      include/comboforge/core/gameevent/GameEvent.h)
    if(NOT EXISTS ${PREFIX}/${expected})
      message(FATAL_ERROR "the package lacks ${expected}")
    endif()
  endforeach()
  # The game is not part of the package, and only headers are installed as sources.
  file(GLOB_RECURSE stray RELATIVE ${PREFIX} ${PREFIX}/include/*.cpp ${PREFIX}/include/comboforge/flow/*
       ${PREFIX}/lib/libcf_flow.a ${PREFIX}/bin/*)
  if(stray)
    message(FATAL_ERROR "the package holds what it should not: ${stray}")
  endif()
  message("installed into ${PREFIX}")
elseif(STEP STREQUAL "example")
  build_against_package(${SOURCE_DIR}/examples/hello-engine)
  # Nothing of the tree may be reached: the example's includes come from the prefix.
  file(READ ${WORK}/build.ninja ninja)
  string(FIND "${ninja}" "-I${SOURCE_DIR}/src" tree_include)
  if(NOT tree_include EQUAL -1)
    message(FATAL_ERROR "the example was built with the source tree on its include path")
  endif()
  file(MAKE_DIRECTORY ${WORK}/data)
  run("running the example" ${WORK}/hello_engine ${WORK}/data)
  message("${output}")
  foreach(line
      "frame 0: Beacon in scene Hello"
      "frame 1: routine 3" "frame 16: routine 2" "frame 31: routine 1" "frame 46: routine done"
      "frame 30: tween done, height 2.000000"
      "frame 1: batched update 1" "frame 21: batched update 2" "frame 41: batched update 3"
      "after 60 frames: height 2.00, 3 batched updates")
    string(FIND "${output}" "${line}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the example's output lacks the line '${line}'")
    endif()
  endforeach()
elseif(STEP STREQUAL "headers")
  file(REMOVE_RECURSE ${WORK}-project)
  configure_file(${SOURCE_DIR}/tests/build/HeaderCheck.CMakeLists.txt.in ${WORK}-project/CMakeLists.txt COPYONLY)
  build_against_package(${WORK}-project)
  string(REGEX MATCH "Checking [0-9]+ installed headers" checked "${configured}")
  if(NOT checked OR checked STREQUAL "Checking 0 installed headers")
    message(FATAL_ERROR "no installed header was checked:\n${configured}")
  endif()
  message("${checked}: each compiles on its own")
else()
  message(FATAL_ERROR "STEP must be install, example or headers")
endif()
