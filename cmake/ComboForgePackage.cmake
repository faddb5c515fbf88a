# The engine and the toolkit as an installed package: `cmake --install` puts their static
# libraries, their public headers (under include/comboforge, as the tree names them:
# "platform/log/Log.h") and a package config in the prefix, so another project writes
#   find_package(ComboForge)  and links  ComboForge::Engine  ComboForge::Toolkit.
# The game (src/flow, comboforge) is not part of it.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(COMBOFORGE_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/comboforge)
set(COMBOFORGE_INSTALL_PACKAGEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/ComboForge)

# comboforge_public_headers(<target> <folder>...): every header of these folders is a public
# header of <target>, seen under its path below src/ both in the tree and once installed, and
# <target> goes into the package. Headers follow their folder so a new one cannot be left out.
function(comboforge_public_headers target)
  set(headers "")
  foreach(folder IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${folder}/*.h)
    list(APPEND headers ${found})
  endforeach()
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR}/src FILES ${headers})
  target_compile_features(${target} PUBLIC cxx_std_20)
  comboforge_package_target(${target})
endfunction()

# For the package's umbrella targets, which have no headers of their own.
function(comboforge_package_target target)
  set_property(GLOBAL APPEND PROPERTY COMBOFORGE_PACKAGE_TARGETS ${target})
endfunction()

# Called once, after every package target is defined.
function(comboforge_install_package)
  get_property(targets GLOBAL PROPERTY COMBOFORGE_PACKAGE_TARGETS)
  install(TARGETS ${targets} EXPORT ComboForgeTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    FILE_SET HEADERS DESTINATION ${COMBOFORGE_INSTALL_INCLUDEDIR})
  install(EXPORT ComboForgeTargets NAMESPACE ComboForge:: DESTINATION ${COMBOFORGE_INSTALL_PACKAGEDIR})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ComboForgeConfig.cmake.in
    ${PROJECT_BINARY_DIR}/package/ComboForgeConfig.cmake
    INSTALL_DESTINATION ${COMBOFORGE_INSTALL_PACKAGEDIR}
    PATH_VARS COMBOFORGE_INSTALL_INCLUDEDIR)
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/ComboForgeConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/package/ComboForgeConfig.cmake
                ${PROJECT_BINARY_DIR}/package/ComboForgeConfigVersion.cmake
          DESTINATION ${COMBOFORGE_INSTALL_PACKAGEDIR})
endfunction()
