/*
 * Pins down an integer type of unlimited size: its decimal text, its order, its products and its
 * reduction to 32 bits. Expected values are written as decimal text where they pass 64 bits, so
 * those checks also lean on fromDecimal and toString, which the first test covers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "latex/BigInt.h"

using namespace pel;

namespace {

// Dereferences the optional unchecked, so the text must be a valid decimal; malformed text goes to
// fromDecimal directly.
BigInt big(const std::string& s) { return *BigInt::fromDecimal(s); }

}  // namespace

TEST(BigInt, DecimalText) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"000", "0"},
        {"007", "7"},
        {"-42", "-42"},
        {"999999999", "999999999"},
        {"1000000000", "1000000000"},
        {"1000000000000000000000000000001", "1000000000000000000000000000001"},
        {"-18446744073709551616", "-18446744073709551616"},
    };
    for (const Case& c : cases) EXPECT_EQ(big(c.in).toString(), c.out) << c.in;
    for (const char* bad : {"", "-", "+1", "1 ", "x", "1-2", "--1"})
        EXPECT_FALSE(BigInt::fromDecimal(bad).has_value()) << bad;
    // The magnitude of INT64_MIN is one more than INT64_MAX, so negating it in 64 bits would
    // overflow.
    EXPECT_EQ(BigInt(INT64_MIN).toString(), "-9223372036854775808");
    EXPECT_EQ(BigInt(INT64_MAX).toString(), "9223372036854775807");
}

TEST(BigInt, Order) {
    // Ascending.
    const std::vector<BigInt> xs = {big("-100000000000000000000"), big("-99999999999999999999"),
                                    BigInt(-1000000000), BigInt(-999999999), BigInt(-1), BigInt(0),
                                    BigInt(1), BigInt(999999999), BigInt(1000000000),
                                    big("99999999999999999999"), big("100000000000000000000")};
    // The index is the oracle: the list must stay strictly ascending with no duplicates. The
    // diagonal i == j checks that no value is less than itself.
    for (std::size_t i = 0; i < xs.size(); ++i)
        for (std::size_t j = 0; j < xs.size(); ++j) {
            EXPECT_EQ(xs[i] < xs[j], i < j) << i << " " << j;
            EXPECT_EQ(xs[i] == xs[j], i == j) << i << " " << j;
        }
}

TEST(BigInt, Multiply) {
    EXPECT_EQ(BigInt(100000) * BigInt(2), BigInt(200000));
    EXPECT_EQ(BigInt(-3) * BigInt(7), BigInt(-21));
    EXPECT_EQ(BigInt(-3) * BigInt(-7), BigInt(21));
    EXPECT_EQ(BigInt(0) * BigInt(-7), BigInt(0));
    EXPECT_FALSE((BigInt(0) * BigInt(-7)).isNegative());
    // Beyond 64 bits: (2^64)^2 = 2^128.
    const BigInt two64 = big("18446744073709551616");
    EXPECT_EQ((two64 * two64).toString(), "340282366920938463463374607431768211456");
    // (10^18 - 1)^2 = 10^36 - 2 * 10^18 + 1.
    EXPECT_EQ((big("999999999999999999") * big("999999999999999999")).toString(),
              "999999999999999998000000000000000001");
}

TEST(BigInt, Low32) {
    EXPECT_EQ(BigInt(0).low32(), 0);
    EXPECT_EQ(BigInt(-5).low32(), -5);
    EXPECT_EQ(BigInt(2147483647).low32(), 2147483647);
    // 2^31 has only the top bit of the low word set, which reads as -2^31 in two's complement.
    EXPECT_EQ(BigInt(2147483648LL).low32(), -2147483648LL);
    EXPECT_EQ(BigInt(4294967296LL).low32(), 0);
    // -(2^32 + 1) leaves 2^32 - 1 modulo 2^32, which is -1 as a signed word.
    EXPECT_EQ(BigInt(-4294967297LL).low32(), -1);
    // 2^64 + 7 wraps to 7.
    EXPECT_EQ(big("18446744073709551623").low32(), 7);
}

TEST(BigInt, TenThousandDigits) {
    std::string digits(10000, '9');
    const BigInt n = big(digits);
    EXPECT_EQ(n.toString(), digits);
    EXPECT_LT(big(digits.substr(1)), n);
    EXPECT_EQ((n * BigInt(-1)).toString(), "-" + digits);
}
