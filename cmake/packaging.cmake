# Install layout and packages.
#
# Windows: the flat layout of the ZIP, the programs beside the README, the
# licence and the example maze, the README's pictures in examples/, the
# man pages as HTML in man/, where the README's links point, and the web
# page (`cmake --workflow --preset windows-zip`). Elsewhere, the layout of
# the platform (GNUInstallDirs): the programs in bin/, the man pages,
# compressed, in share/man/man1/, the README, the licence and the examples
# with the README's pictures in share/doc/labirint/, the web page
# (cmake/web_page.cmake) and the data set's schema in share/labirint/. The
# ZIP has the schema beside the programs. The Debian package
# (`cmake --workflow --preset deb`) holds that layout under /usr.

option(LABIRINT_DEB "Install the files of the Debian package: copyright, changelog, lintian overrides" OFF)
set(LABIRINT_DEB_MAINTAINER "labirint developers <labirint@example.org>" CACHE STRING
  "Maintainer field of the Debian package")

# The Debian package's own files: its copyright, in Debian's machine-readable
# form and made from LICENSE; its changelog, compressed as Debian wants it;
# and the lintian overrides that say why a tag does not apply.
function(labirint_deb_files)
  set(docs "${CMAKE_INSTALL_DOCDIR}")
  if(TARGET labirint_python)
    list(APPEND docs "${CMAKE_INSTALL_DATADIR}/doc/python3-labirint")
  endif()
  file(READ "${PROJECT_SOURCE_DIR}/LICENSE" licence)
  string(REGEX REPLACE "^MIT License\n\nCopyright \\(c\\) ([^\n]*)\n\n" "" terms "${licence}")
  set(holder "${CMAKE_MATCH_1}")
  if(NOT holder)
    message(FATAL_ERROR "LICENSE does not begin with an MIT licence's copyright line")
  endif()
  string(REGEX REPLACE "\n\n" "\n.\n" terms "${terms}")
  string(REGEX REPLACE "\n([^\n])" "\n \\1" terms " ${terms}")
  # The PNG writer's text face is Terminus Font, under the SIL Open Font License.
  file(READ "${PROJECT_SOURCE_DIR}/packaging/terminus-font-copyright" font)
  string(FIND "${font}" "SIL OPEN FONT LICENSE" at)
  if(at LESS 0)
    message(FATAL_ERROR "packaging/terminus-font-copyright holds no SIL Open Font License")
  endif()
  string(SUBSTRING "${font}" ${at} -1 font)
  string(REGEX REPLACE "[ \t]+\n" "\n" font "${font}")
  string(REGEX REPLACE "\n+$" "" font "${font}")
  string(REGEX REPLACE "\n\n+" "\n.\n" font "${font}")
  string(REGEX REPLACE "\n([^\n])" "\n \\1" font " ${font}")
  set(copyright "${PROJECT_BINARY_DIR}/deb/copyright")
  file(WRITE "${copyright}"
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: labirint\n\nFiles: *\nCopyright: ${holder}\nLicense: Expat\n${terms}\n"
    "Files: pictures/font.h\nCopyright: 2010-2014 Dimitar Toshkov Zhekov\n"
    "License: OFL-1.1\n${font}\n")
  set(changelog "${PROJECT_BINARY_DIR}/deb/changelog.gz")
  add_custom_command(OUTPUT "${changelog}"
    COMMAND "${LABIRINT_GZIP}" -9n -c "${PROJECT_SOURCE_DIR}/packaging/deb/changelog" > "${changelog}"
    DEPENDS "${PROJECT_SOURCE_DIR}/packaging/deb/changelog" VERBATIM)
  add_custom_target(deb_changelog ALL DEPENDS "${changelog}")
  foreach(dir ${docs})
    set(component programs)
    if(NOT dir STREQUAL CMAKE_INSTALL_DOCDIR)
      set(component python)
    endif()
    install(FILES "${copyright}" "${changelog}" DESTINATION "${dir}" COMPONENT ${component})
  endforeach()
  install(FILES packaging/deb/lintian-overrides DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
    RENAME labirint)
endfunction()

# What is not the Python module belongs to the programs' package.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME programs)
set(labirint_programs labirint labirint-view labirint-gen)
include(cmake/web_page.cmake)
if(LABIRINT_WEB_PAGE)
  labirint_web_page(web_page)
endif()
set(labirint_pages labirint labirint-view labirint-gen)
# The pictures the README shows, and DEVELOPING.md that it links, beside it wherever it goes.
set(labirint_pictures examples/maze.svg examples/distance_map.svg examples/replay.svg
  examples/replay_bfs.svg examples/carving.svg examples/web.png examples/maze.png
  examples/carving.png examples/replay.gif examples/carving.gif)
set(CPACK_PACKAGE_NAME labirint)
set(CPACK_PACKAGE_VENDOR "labirint developers")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")

if(WIN32)
  install(TARGETS ${labirint_programs} RUNTIME DESTINATION .)
  install(FILES LICENSE examples/maze.txt gen/dataset.schema.json DESTINATION .)
  install(FILES packaging/terminus-font-copyright DESTINATION . RENAME TERMINUS-FONT-LICENSE)
  install(FILES ${labirint_pictures} DESTINATION examples)

  # The man pages as HTML (mandoc -T html), each linking the others where it names them
  # (cmake/man_html.cmake), and the README with its links to the pages pointed at them.
  find_program(LABIRINT_MANDOC mandoc REQUIRED)
  set(html "")
  string(REPLACE ";" "$<SEMICOLON>" pages "${labirint_pages}")
  foreach(page ${labirint_pages})
    set(out "${PROJECT_BINARY_DIR}/man/${page}.1.html")
    add_custom_command(OUTPUT "${out}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/man"
      COMMAND "${CMAKE_COMMAND}" "-DMANDOC=${LABIRINT_MANDOC}"
              "-DPAGE=${PROJECT_SOURCE_DIR}/man/${page}.1" "-DOUT=${out}" "-DPAGES=${pages}"
              -P "${PROJECT_SOURCE_DIR}/cmake/man_html.cmake"
      DEPENDS "${PROJECT_SOURCE_DIR}/man/${page}.1" "${PROJECT_SOURCE_DIR}/cmake/man_html.cmake"
      VERBATIM)
    list(APPEND html "${out}")
  endforeach()
  add_custom_target(man_html ALL DEPENDS ${html})
  install(FILES ${html} DESTINATION man)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/README.md")
  file(READ "${PROJECT_SOURCE_DIR}/README.md" readme)
  foreach(page ${labirint_pages})
    string(REPLACE "](man/${page}.1)" "](man/${page}.1.html)" readme "${readme}")
  endforeach()
  file(WRITE "${PROJECT_BINARY_DIR}/zip/README.md" "${readme}")
  # DEVELOPING.md is the sources' guide: the ZIP says so at its head, for the folders it names
  # are not in the ZIP.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/DEVELOPING.md")
  file(READ "${PROJECT_SOURCE_DIR}/DEVELOPING.md" developing)
  string(CONCAT note "> This guide belongs to the sources of labirint, not to this ZIP: the folders and\n"
    "> tools it names (src/, tests/, tools/, the presets) are in the source tree, which builds\n"
    "> the programs here.\n")
  string(REGEX REPLACE "^(# [^\n]*\n)" "\\1\n${note}" developing "${developing}")
  file(WRITE "${PROJECT_BINARY_DIR}/zip/DEVELOPING.md" "${developing}")
  install(FILES "${PROJECT_BINARY_DIR}/zip/README.md" "${PROJECT_BINARY_DIR}/zip/DEVELOPING.md"
    DESTINATION .)
  if(LABIRINT_WEB_PAGE)
    install(FILES "${web_page}" DESTINATION .)
  endif()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_SYSTEM_NAME win32)
else()
  include(GNUInstallDirs)
  set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  install(TARGETS ${labirint_programs} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

  # Man pages go in compressed, as gzip -9n makes them (no name, no time),
  # when there is a gzip; man reads them either way.
  find_program(LABIRINT_GZIP gzip)
  set(pages "")
  foreach(name ${labirint_pages})
    set(page "${name}.1")
    set(source "${PROJECT_SOURCE_DIR}/man/${page}")
    if(LABIRINT_GZIP)
      set(packed "${PROJECT_BINARY_DIR}/man/${page}.gz")
      add_custom_command(OUTPUT "${packed}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/man"
        COMMAND "${LABIRINT_GZIP}" -9n -c "${source}" > "${packed}"
        DEPENDS "${source}" VERBATIM)
      list(APPEND pages "${packed}")
    else()
      list(APPEND pages "${source}")
    endif()
  endforeach()
  add_custom_target(man ALL DEPENDS ${pages})
  install(FILES ${pages} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

  # The README's links to the man pages point at them where they are installed.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/README.md")
  file(READ "${PROJECT_SOURCE_DIR}/README.md" readme)
  file(RELATIVE_PATH to_man "/${CMAKE_INSTALL_DOCDIR}" "/${CMAKE_INSTALL_MANDIR}/man1")
  foreach(page ${labirint_pages})
    set(installed "${page}.1")
    if(LABIRINT_GZIP)
      set(installed "${page}.1.gz")
    endif()
    string(REPLACE "](man/${page}.1)" "](${to_man}/${installed})" readme "${readme}")
  endforeach()
  file(WRITE "${PROJECT_BINARY_DIR}/doc/README.md" "${readme}")
  install(FILES "${PROJECT_BINARY_DIR}/doc/README.md" DEVELOPING.md
    DESTINATION "${CMAKE_INSTALL_DOCDIR}")
  if(LABIRINT_WEB_PAGE)
    install(FILES "${web_page}" DESTINATION "${CMAKE_INSTALL_DATADIR}/labirint")
  endif()
  install(FILES gen/dataset.schema.json DESTINATION "${CMAKE_INSTALL_DATADIR}/labirint")
  install(FILES examples/maze.txt ${labirint_pictures}
    DESTINATION "${CMAKE_INSTALL_DOCDIR}/examples")
  if(LABIRINT_DEB)
    labirint_deb_files() # its copyright file holds the licence
  else()
    install(FILES LICENSE DESTINATION "${CMAKE_INSTALL_DOCDIR}")
    install(FILES packaging/terminus-font-copyright DESTINATION "${CMAKE_INSTALL_DOCDIR}"
      RENAME TERMINUS-FONT-LICENSE)
  endif()

  set(CPACK_GENERATOR TGZ)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LABIRINT_DEB_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # A description's first line is its package's summary; CPack's one summary (the project's
  # description by default) would head both packages' descriptions.
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"maze solver for mazes drawn as text, by depth-first search
labirint reads a maze drawn as a text picture (\"#\" walls, spaces for free
cells, \">\" the start, \"<\" the finish), walks it by a depth-first search that
marks the cells it leaves and walls off dead ends, and writes the route it
found, one \"row column\" line per cell, into a second file.
.
labirint-view draws a route in its maze, as text or as an SVG picture, and
checks that it is a way through, against the shortest route the maze has.
It also measures a maze and compares four searches on it, and replays the
solver's search pass by pass, as text, as an animated SVG or in the
terminal.
.
labirint-gen makes perfect mazes in the same format by one of several
classic algorithms, from a seed that makes the same maze on every platform,
with loops if asked, and writes their shortest route too.")
  # The programs are linked statically: they depend on no package.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "")
  set(CPACK_STRIP_FILES ON)

  # A package a component: labirint, and python3-labirint when the module is built.
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL programs)
  set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME labirint)
  if(TARGET labirint_python)
    list(APPEND CPACK_COMPONENTS_ALL python)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-labirint)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SOURCE labirint)
    # The module is built for the one python3 it was built with; libc and libstdc++ are
    # found by dpkg-shlibdeps.
    string(REPLACE "." ";" python "${labirint_python_version}")
    list(GET python 0 major)
    list(GET python 1 minor)
    math(EXPR next "${minor} + 1")
    set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "python3 (>= ${major}.${minor}~), python3 (<< ${major}.${next}), python3-numpy")
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SHLIBDEPS ON)
    # labirint.distributed writes a data set on a Dask cluster of python3-distributed.
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS python3-distributed)
    set(CPACK_DEBIAN_PYTHON_DESCRIPTION
"maze toolkit labirint's core as a Python module
The Python module labirint is the C++ core of the labirint programs, bound
by pybind11: it makes the mazes labirint-gen makes, solves them as labirint
does and measures them as labirint-view --stats does, byte for byte as the
programs answer. It yields data sets of mazes as labirint-gen --count
writes them, on several threads, gives many mazes at once as NumPy arrays,
and writes a data set on a Dask cluster (python3-distributed).")
  endif()
endif()
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
