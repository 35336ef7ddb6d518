# Turns an uncompressed PSF1 console font of 256 glyphs, 8 pixels high, into a C++ glyph table.
# Codes 0x20 to 0x7E come from PRINTABLE_FONT, every other code from OTHER_FONT.
# Usage: cmake -DPRINTABLE_FONT=a.psf -DOTHER_FONT=b.psf -DOUTPUT=font_glyphs.cpp -P font_to_cpp.cmake

function(read_psf1 path out_var)
    file(READ "${path}" hex HEX)
    string(LENGTH "${hex}" hex_length)
    string(SUBSTRING "${hex}" 0 4 magic)
    string(SUBSTRING "${hex}" 6 2 height)
    if(NOT magic STREQUAL "3604" OR NOT height STREQUAL "08" OR hex_length LESS 4104)
        message(FATAL_ERROR "${path} is not a PSF1 font of 8-pixel-high glyphs")
    endif()
    string(SUBSTRING "${hex}" 8 4096 glyphs)
    set(${out_var} "${glyphs}" PARENT_SCOPE)
endfunction()

read_psf1("${PRINTABLE_FONT}" printable)
read_psf1("${OTHER_FONT}" other)

set(body "")
foreach(code RANGE 0 255)
    if(code GREATER_EQUAL 32 AND code LESS_EQUAL 126)
        set(source "${printable}")
    else()
        set(source "${other}")
    endif()
    math(EXPR offset "${code} * 16")
    string(SUBSTRING "${source}" ${offset} 16 glyph)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " row_list "${glyph}")
    string(APPEND body "    {{${row_list}}},\n")
endforeach()

file(WRITE "${OUTPUT}" "// Generated at build time from Debian's console-data fonts; do not edit.
#include \"display/font.h\"

namespace frondel {

const FontTable fontGlyphs = {{
${body}}};

}  // namespace frondel
")
