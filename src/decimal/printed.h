// Doubles written and read in decimal exactly as printf's "%.*g" and "%.*f" and strtod do in the
// C locale, worked out from the double's exact value, so that no program carries the C library's
// printf and scanf for a handful of numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace frondel {

// As printf's "%.*g": `digits` significant digits (0 taken as 1), rounded half to even, trailing
// zeros left out, an exponent ("1e+20", "1.5e-05") when the number is below 0.0001 or has more
// than `digits` digits before the point.
std::string generalDecimal(double value, int digits);

// As printf's "%.*f": `decimals` digits after the point, rounded half to even.
std::string fixedDecimal(double value, int decimals);

// The double nearest the number `text` writes, as strtod reads it: an optional "-", digits with
// at most one point among them, and an optional exponent ("e-5", "E+12"); nothing else, not even
// a blank. A number too large for a double is infinity, one too small is zero.
std::optional<double> readDecimal(std::string_view text);

}  // namespace frondel
