# Cross-build for the browser: WebAssembly (wasm32-wasi) with Debian's
# clang, wasi-libc, libc++-dev-wasm32, libclang-rt-dev-wasm32 and lld. Only
# the I/O-free libraries and web/ build here (LABIRINT_WEB); the module
# takes its input and gives its output through memory, so it needs no WASI
# file system. libc++ for wasm32 is built without exceptions and without
# <filesystem>.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_SYSROOT /usr)

# Debian puts the wasm32 libc++ beside the host's, in the folder of the
# clang that is installed, under its own triple.
execute_process(COMMAND clang++ -dumpversion OUTPUT_VARIABLE clang_version
  OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX MATCH "^[0-9]+" clang_major "${clang_version}")
set(llvm "/usr/lib/llvm-${clang_major}")
set(CMAKE_CXX_FLAGS_INIT
  "-nostdinc++ -isystem ${llvm}/include/wasm32-wasi/c++/v1 -isystem /usr/include/wasm32-wasi -fno-exceptions")
set(CMAKE_C_FLAGS_INIT "-isystem /usr/include/wasm32-wasi")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L/usr/lib/wasm32-wasi -L${llvm}/lib/wasm32-wasi")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

set(LABIRINT_WEB ON CACHE BOOL "Build the web page: the I/O-free core as WebAssembly" FORCE)
