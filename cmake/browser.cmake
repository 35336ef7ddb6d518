# The browser build (emcmake cmake -S . -B build-web; scripts/web.sh does it all): the page's
# module in site/, the command line under node as frondel-node.js, and their tests.

# Program ends are exceptions that unwind to main. They are JavaScript exceptions here: wasm
# exceptions together with Asyncify make this binaryen's optimiser abort.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# long double is binary128 in software here: src/core/extended_pair.h holds extended values as
# pairs of doubles, and rounds as x87 does what it hands to long double.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
  #include <limits>
  static_assert(std::numeric_limits<long double>::digits == 113);
  int main() {}" FRONDEL_HAS_BINARY128_LONG_DOUBLE)
if(NOT FRONDEL_HAS_BINARY128_LONG_DOUBLE)
    message(FATAL_ERROR "the x87 rounding in src/core/extended_pair.h needs a binary128 long double")
endif()
