// Integers of unbounded size: the numbers of the LaTeX lexer, of the Z
// syntax and of the size limits of a reading.
//
// A BigInt is an immutable value (O(1) to copy): a sign and a magnitude held
// as limbs of nine decimal digits each, so that reading and writing decimal
// text take time linear in its length. Besides exact decimal text it offers
// comparison, multiplication and the low 32 bits (the wrap-around conversion
// to a 32-bit integer), which is all the system needs of it.
//
// The value is held so that the structural comparison of core/Term.h orders
// it numerically: fields() is (signed limb count, limbs most significant
// first, each carrying the sign). So a BigInt may stand as a field of a term
// alternative like any other value.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/List.h"

namespace pel {

class BigInt {
public:
    // Zero.
    BigInt() = default;
    BigInt(std::int64_t n);  // NOLINT: implicit, so that small numbers read naturally

    // An optional "-", then one or more ASCII digits ("007" and "-0" are
    // accepted); absent for anything else. Linear in the length of s.
    static std::optional<BigInt> fromDecimal(std::string_view s);

    // -1, 0 or 1.
    int sign() const { return size_ < 0 ? -1 : size_ > 0 ? 1 : 0; }
    bool isNegative() const { return size_ < 0; }
    bool isZero() const { return size_ == 0; }

    // Decimal digits, "-" in front of a negative value.
    std::string toString() const;
    // Appends toString() to out.
    void appendTo(std::string& out) const;

    // The value modulo 2^32 as a signed 32-bit integer (two's complement).
    std::int32_t low32() const;

    friend BigInt operator*(const BigInt& a, const BigInt& b);

    friend bool operator==(const BigInt& a, const BigInt& b) {
        return a.size_ == b.size_ && a.limbs_ == b.limbs_;
    }
    friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b);

    // The structural fields, in an order that compares numerically.
    auto fields() const { return std::tie(size_, limbs_); }

private:
    // Number of limbs, negative for a negative value; 0 for zero.
    std::int64_t size_ = 0;
    // Limbs in base 10^9, most significant first, none of them zero at the
    // front; each limb carries the sign of the value.
    List<std::int64_t> limbs_;

    static BigInt fromMagnitude(bool negative, std::vector<std::uint32_t> littleEndian);
};

}  // namespace pel
