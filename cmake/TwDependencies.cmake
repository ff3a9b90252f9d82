# Every outside library the build uses, found the CMake way, each with the oldest
# version that works and the Debian package that brings it. A missing or too old
# library stops the configure with one message naming both.
#
#   tw_require(PACKAGE VERSION DEBIAN-PACKAGE [find_package options])
#   tw_require_pkg(PREFIX MODULE VERSION DEBIAN-PACKAGE)   pkg-config only; PkgConfig::PREFIX

function(tw_missing what version debian found)
  if(found)
    set(found " (found ${found})")
  endif()
  message(FATAL_ERROR
    "Tilewright needs ${what} ${version} or newer${found}: install the Debian package ${debian}. "
    "scripts/setup.sh installs every package the build and the tests use.")
endfunction()

macro(tw_require package version debian)
  find_package(${package} ${version} QUIET ${ARGN})
  if(NOT ${package}_FOUND)
    tw_missing(${package} ${version} ${debian} "${${package}_CONSIDERED_VERSIONS}")
  endif()
endmacro()

macro(tw_require_pkg prefix module version debian)
  if(NOT PKG_CONFIG_FOUND)
    find_package(PkgConfig QUIET)
    if(NOT PKG_CONFIG_FOUND)
      tw_missing(pkg-config 0.29 pkg-config "")
    endif()
  endif()
  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET "${module}>=${version}")
  if(NOT ${prefix}_FOUND)
    pkg_check_modules(_tw_any_${prefix} QUIET "${module}")
    tw_missing(${module} ${version} ${debian} "${_tw_any_${prefix}_VERSION}")
  endif()
endmacro()

# A file that a Debian package installs (a font).
function(tw_require_file path debian)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "Tilewright needs ${path}: install the Debian package ${debian}. "
                        "scripts/setup.sh installs every package the build and the tests use.")
  endif()
endfunction()
