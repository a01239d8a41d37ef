# ZIP of the program with its README and licence: `cpack` in a build folder.
install(TARGETS labirint RUNTIME DESTINATION .)
install(FILES README.md LICENSE examples/maze.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME labirint)
set(CPACK_PACKAGE_VENDOR "labirint developers")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
if(WIN32)
  set(CPACK_SYSTEM_NAME win32)
endif()
include(CPack)
