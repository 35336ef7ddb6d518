#include "decimal/printed.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace frondel {

namespace {

// A number that is not negative as 0.DIGITS times ten to the power `point`, without leading or
// trailing zeros: 12.5 is {"125", 2}, 0.03 is {"3", -1}, zero is {"", 0}.
struct Decimal {
    std::string digits;
    int point = 0;
};

Decimal trimmed(std::string digits, int point) {
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    digits.erase(0, first);
    point -= static_cast<int>(first);
    digits.erase(std::min(digits.find_last_not_of('0') + 1, digits.size()));
    return digits.empty() ? Decimal{} : Decimal{digits, point};
}

// mantissa times two to the power `exponent`, exactly: a power of two below one is a power of
// five over a power of ten. The digits are worked out in limbs of nine decimal digits.
Decimal exactly(std::uint64_t mantissa, int exponent) {
    constexpr std::uint32_t limb = 1'000'000'000;
    std::vector<std::uint32_t> limbs;  // the lowest first
    for (; mantissa != 0; mantissa /= limb) {
        limbs.push_back(static_cast<std::uint32_t>(mantissa % limb));
    }
    const auto multiply = [&](std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& part : limbs) {
            carry += std::uint64_t{part} * factor;
            part = static_cast<std::uint32_t>(carry % limb);
            carry /= limb;
        }
        for (; carry != 0; carry /= limb) {
            limbs.push_back(static_cast<std::uint32_t>(carry % limb));
        }
    };
    // A few factors at a time (2^29, 5^13: each fits in 32 bits, so a limb times it fits in 64).
    const int base = exponent >= 0 ? 2 : 5;
    const int step = exponent >= 0 ? 29 : 13;
    for (int left = std::abs(exponent); left > 0; left -= step) {
        std::uint32_t factor = 1;
        for (int i = 0; i < std::min(left, step); ++i) {
            factor *= static_cast<std::uint32_t>(base);
        }
        multiply(factor);
    }
    std::string digits;
    for (auto part = limbs.rbegin(); part != limbs.rend(); ++part) {
        const std::string nine = std::to_string(*part);
        digits += std::string(part == limbs.rbegin() ? 0 : 9 - nine.size(), '0') + nine;
    }
    const int fraction = exponent < 0 ? -exponent : 0;
    return trimmed(digits, static_cast<int>(digits.size()) - fraction);
}

// A double's bits and back (the WebAssembly build's library has no std::bit_cast yet).
std::uint64_t bitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double doubleOf(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A finite double's magnitude as mantissa times two to the power exponent.
struct Binary {
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

Binary binary(double value) {
    constexpr int mantissaBits = 52;
    const auto bits = bitsOf(std::fabs(value));
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << mantissaBits) - 1);
    const int biased = static_cast<int>(bits >> mantissaBits);
    if (biased == 0) {
        return {fraction, -1074};
    }
    return {fraction | (std::uint64_t{1} << mantissaBits), biased - 1075};
}

int compare(const Decimal& a, const Decimal& b) {
    if (a.digits.empty() || b.digits.empty()) {
        return a.digits.empty() ? (b.digits.empty() ? 0 : -1) : 1;
    }
    if (a.point != b.point) {
        return a.point < b.point ? -1 : 1;
    }
    return a.digits.compare(b.digits);
}

// `number` rounded half to even to its first `kept` digits (none or fewer when `kept` is not
// above zero).
Decimal rounded(const Decimal& number, int kept) {
    if (kept < 0 || static_cast<std::size_t>(kept) >= number.digits.size()) {
        return kept < 0 ? Decimal{} : number;
    }
    const auto at = static_cast<std::size_t>(kept);
    std::string digits = number.digits.substr(0, at);
    const char next = number.digits[at];
    const bool moreAfter = at + 1 < number.digits.size();  // trimmed: what follows is not zero
    const bool odd = !digits.empty() && (digits.back() - '0') % 2 == 1;
    if (next > '5' || (next == '5' && (moreAfter || odd))) {
        std::size_t i = digits.size();
        for (; i > 0 && digits[i - 1] == '9'; --i) {
            digits[i - 1] = '0';
        }
        if (i == 0) {
            return trimmed("1" + digits, number.point + 1);
        }
        ++digits[i - 1];
    }
    return trimmed(digits, number.point);
}

// The digit of `number` in the place of ten to the power `place`.
char digitAt(const Decimal& number, int place) {
    const int index = number.point - 1 - place;
    return index >= 0 && static_cast<std::size_t>(index) < number.digits.size()
               ? number.digits[static_cast<std::size_t>(index)]
               : '0';
}

// The places from ten to the power `high` down to `low`, written out.
std::string places(const Decimal& number, int high, int low) {
    std::string text;
    for (int place = high; place >= low; --place) {
        text += digitAt(number, place);
    }
    return text;
}

std::string fixed(const Decimal& number, int decimals) {
    std::string text = places(number, std::max(number.point - 1, 0), 0);
    if (decimals > 0) {
        text += "." + places(number, -1, -decimals);
    }
    return text;
}

std::string withoutTrailingZeros(std::string text) {
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

std::string sign(double value) {
    return std::signbit(value) ? "-" : "";
}

std::optional<std::string> notFinite(double value) {
    if (std::isnan(value)) {
        return sign(value) + "nan";
    }
    if (std::isinf(value)) {
        return sign(value) + "inf";
    }
    return std::nullopt;
}

}  // namespace

std::string generalDecimal(double value, int digits) {
    if (const auto text = notFinite(value)) {
        return *text;
    }
    digits = std::max(digits, 1);
    const Binary parts = binary(value);
    const Decimal number = rounded(exactly(parts.mantissa, parts.exponent), digits);
    if (number.digits.empty()) {
        return sign(value) + "0";
    }
    const int exponent = number.point - 1;
    if (exponent >= -4 && exponent < digits) {
        return sign(value) + withoutTrailingZeros(fixed(number, digits - 1 - exponent));
    }
    std::string text = withoutTrailingZeros(places(number, exponent, exponent) + "." +
                                            places(number, exponent - 1, exponent - digits + 1));
    const std::string power = std::to_string(std::abs(exponent));
    return sign(value) + text + (exponent < 0 ? "e-" : "e+") + (power.size() < 2 ? "0" : "") +
           power;
}

std::string fixedDecimal(double value, int decimals) {
    if (const auto text = notFinite(value)) {
        return *text;
    }
    decimals = std::max(decimals, 0);
    const Binary parts = binary(value);
    const Decimal exact = exactly(parts.mantissa, parts.exponent);
    return sign(value) + fixed(rounded(exact, exact.point + decimals), decimals);
}

std::optional<double> readDecimal(std::string_view text) {
    const bool negative = text.starts_with('-');
    text.remove_prefix(negative ? 1 : 0);
    std::string digits;
    int point = 0;
    bool seenPoint = false;
    std::size_t i = 0;
    for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) != 0 ||
                               (text[i] == '.' && !seenPoint));
         ++i) {
        if (text[i] == '.') {
            seenPoint = true;
        } else {
            digits += text[i];
            point += seenPoint ? 0 : 1;
        }
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        const std::string_view power = text.substr(i + 1);
        const bool down = power.starts_with('-');
        const std::string_view powerDigits = power.substr(down || power.starts_with('+') ? 1 : 0);
        if (powerDigits.empty() ||
            powerDigits.find_first_not_of("0123456789") != std::string_view::npos) {
            return std::nullopt;
        }
        // Far beyond the doubles' range either way, and still far from overflowing an int.
        constexpr int farPower = 100'000;
        int shift = 0;
        for (const char c : powerDigits) {
            shift = std::min(shift * 10 + (c - '0'), farPower);
        }
        point += down ? -shift : shift;
        i = text.size();
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    const Decimal wanted = trimmed(digits, point);
    // The largest double not above the number, by halving the range of the doubles' bit
    // patterns, which grow with their values; then the nearer of it and the next one up.
    std::uint64_t below = 0;
    std::uint64_t above = bitsOf(std::numeric_limits<double>::infinity());
    while (above - below > 1) {
        const std::uint64_t middle = below + (above - below) / 2;
        const Binary parts = binary(doubleOf(middle));
        (compare(exactly(parts.mantissa, parts.exponent), wanted) <= 0 ? below : above) = middle;
    }
    const Binary parts = binary(doubleOf(below));
    const int side = compare(wanted, exactly(2 * parts.mantissa + 1, parts.exponent - 1));
    const bool up = side > 0 || (side == 0 && parts.mantissa % 2 == 1);
    const double magnitude = doubleOf(below + (up ? 1 : 0));
    return negative ? -magnitude : magnitude;
}

}  // namespace frondel
