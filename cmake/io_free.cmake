# The I/O-free core: the libraries that build for every target, the
# browser's included, and so include no file, console or platform header.
# Each is marked where it is made, labirint_io_free(target), and the build
# writes their sources, one a line relative to the checkout, into
# io_free_sources.txt in the build folder (labirint_write_io_free), where
# the lint's guard (tools/check.sh) reads them and the headers they include.
function(labirint_io_free target)
  set_property(GLOBAL APPEND PROPERTY LABIRINT_IO_FREE_TARGETS ${target})
endfunction()

function(labirint_write_io_free)
  get_property(targets GLOBAL PROPERTY LABIRINT_IO_FREE_TARGETS)
  set(lines "")
  foreach(target IN LISTS targets)
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${dir}")
      file(RELATIVE_PATH source "${PROJECT_SOURCE_DIR}" "${source}")
      string(APPEND lines "${source}\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/io_free_sources.txt" CONTENT "${lines}")
endfunction()
