# The web page for a native build's install and packages: the same sources
# configured again with cmake/wasm32-wasi.cmake in a build of their own, of
# which only the page is built (`cmake --workflow --preset web` is where it
# is tested). LABIRINT_WEB_PAGE is on when the wasm32 toolchain is there.

include(ExternalProject)

execute_process(COMMAND clang++ -dumpversion OUTPUT_VARIABLE clang_version
  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
string(REGEX MATCH "^[0-9]+" clang_major "${clang_version}")
if(clang_major AND EXISTS "/usr/lib/llvm-${clang_major}/include/wasm32-wasi/c++/v1"
   AND EXISTS /usr/lib/wasm32-wasi/libc.a)
  set(wasm_found ON)
else()
  set(wasm_found OFF)
endif()
option(LABIRINT_WEB_PAGE "Build and install the web page (needs clang for wasm32-wasi)" ${wasm_found})
if(LABIRINT_WEB_PAGE AND NOT wasm_found)
  message(FATAL_ERROR "LABIRINT_WEB_PAGE needs clang, wasi-libc, libc++-dev-wasm32 and "
    "libclang-rt-dev-wasm32 (tools/install-deps.sh)")
elseif(NOT LABIRINT_WEB_PAGE)
  message(STATUS "The web page is not built: no clang for wasm32-wasi")
endif()

# Set out to the page the build makes, after adding the target that makes it.
function(labirint_web_page out)
  set(build "${PROJECT_BINARY_DIR}/web-page")
  ExternalProject_Add(web_page
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${build}"
    CMAKE_ARGS "-DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/wasm32-wasi.cmake"
      -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
    BUILD_COMMAND "${CMAKE_COMMAND}" --build . --target labirint_html
    BUILD_BYPRODUCTS "${build}/labirint.html"
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
  set(${out} "${build}/labirint.html" PARENT_SCOPE)
endfunction()
