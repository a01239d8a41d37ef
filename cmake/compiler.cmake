# Compiler settings for the project's own targets only.
#
# Warnings are on everywhere; they are errors only with LABIRINT_WERROR,
# which the presets and CI set, so that a builder's newer compiler with a new
# warning still builds the program. The source and execution character sets
# are pinned to UTF-8, so that the texts in the sources reach the programs'
# output byte for byte whatever the compiler's or the locale's defaults.
option(LABIRINT_WERROR "Treat compiler warnings as errors" OFF)

function(labirint_compile_options target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${LABIRINT_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE
      -Wall -Wextra -Wpedantic -Wshadow -Wconversion
      -finput-charset=UTF-8 -fexec-charset=UTF-8
      $<$<BOOL:${LABIRINT_WERROR}>:-Werror>)
  endif()
endfunction()
