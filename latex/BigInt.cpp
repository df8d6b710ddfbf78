/*
 * Converts, prints, multiplies and compares integers held in base 10^9. Working magnitudes are
 * unsigned limbs with the least significant first, while stored limbs run the other way and carry
 * the sign. Each nonzero result is built through fromMagnitude, which makes that switch, and
 * multiplication goes back through magnitude.
 */
#include "latex/BigInt.h"

#include <vector>

namespace pel {

namespace {

constexpr std::uint32_t kBase = 1000000000;  // 10^9
constexpr int kBaseDigits = 9;

// Magnitude limbs, least significant first.
std::vector<std::uint32_t> magnitude(const List<std::int64_t>& limbs) {
    std::vector<std::uint32_t> m;
    m.reserve(limbs.size());
    for (std::size_t i = limbs.size(); i-- > 0;) {
        const std::int64_t l = limbs[i];
        m.push_back(static_cast<std::uint32_t>(l < 0 ? -l : l));
    }
    return m;
}

}  // namespace

// Zero limbs at the back of m are leading zeros and go first, so that equal values have equal
// limbs. If nothing is left the result is plain zero whatever the sign, so "-0" equals "0".
BigInt BigInt::fromMagnitude(bool negative, std::vector<std::uint32_t> m) {
    while (!m.empty() && m.back() == 0) m.pop_back();
    BigInt r;
    if (m.empty()) return r;
    std::vector<std::int64_t> limbs;
    limbs.reserve(m.size());
    for (std::size_t i = m.size(); i-- > 0;) {
        const auto l = static_cast<std::int64_t>(m[i]);
        limbs.push_back(negative ? -l : l);
    }
    const auto n = static_cast<std::int64_t>(limbs.size());
    r.size_ = negative ? -n : n;
    r.limbs_ = List<std::int64_t>(std::move(limbs));
    return r;
}

BigInt::BigInt(std::int64_t n) {
    if (n == 0) return;
    const bool negative = n < 0;
    // The magnitude in unsigned arithmetic, so that the least value is safe.
    std::uint64_t u = negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    std::vector<std::uint32_t> m;
    while (u != 0) {
        // For -1234567890123 this pushes 567890123, then 1234; the stored limbs become -1234,
        // -567890123 with size_ -2.
        m.push_back(static_cast<std::uint32_t>(u % kBase));
        u /= kBase;
    }
    *this = fromMagnitude(negative, std::move(m));
}

std::optional<BigInt> BigInt::fromDecimal(std::string_view s) {
    bool negative = false;
    if (!s.empty() && s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    // Groups of nine digits from the right, each read once.
    std::vector<std::uint32_t> m;
    m.reserve(s.size() / kBaseDigits + 1);
    std::size_t end = s.size();
    while (end > 0) {
        // The leftmost group may be shorter: "1234567890" gives 234567890, then 1. Nine digits at
        // most keep a limb below kBase.
        const std::size_t begin = end >= kBaseDigits ? end - kBaseDigits : 0;
        std::uint32_t limb = 0;
        for (std::size_t i = begin; i < end; ++i) limb = limb * 10 + static_cast<std::uint32_t>(s[i] - '0');
        m.push_back(limb);
        end = begin;
    }
    return fromMagnitude(negative, std::move(m));
}

void BigInt::appendTo(std::string& out) const {
    if (size_ == 0) {
        out += '0';
        return;
    }
    if (size_ < 0) out += '-';
    bool first = true;
    for (std::int64_t l : limbs_) {
        // Digits without the sign, which is already written. For 1000000005 the limbs 1 and 5
        // print as "1" and "000000005"; unpadded they would read 15.
        const std::string d = std::to_string(l < 0 ? -l : l);
        // Every limb after the first is padded to nine digits.
        if (!first) out.append(kBaseDigits - d.size(), '0');
        out += d;
        first = false;
    }
}

std::string BigInt::toString() const {
    std::string out;
    appendTo(out);
    return out;
}

// 4294967295 is held as 4 and 294967295, folds to 4 * 10^9 + 294967295 and comes out as -1.
std::int32_t BigInt::low32() const {
    // Horner's rule modulo 2^32, which unsigned arithmetic gives for free.
    std::uint32_t r = 0;
    for (std::int64_t l : limbs_) r = r * kBase + static_cast<std::uint32_t>(l < 0 ? -l : l);
    if (size_ < 0) r = 0 - r;
    return static_cast<std::int32_t>(r);
}

BigInt operator*(const BigInt& a, const BigInt& b) {
    if (a.size_ == 0 || b.size_ == 0) return BigInt();
    const std::vector<std::uint32_t> x = magnitude(a.limbs_);
    const std::vector<std::uint32_t> y = magnitude(b.limbs_);
    // A product never has more limbs than its factors together, so the carry loop below stays
    // inside acc; an unused top limb is stripped by fromMagnitude.
    std::vector<std::uint64_t> acc(x.size() + y.size(), 0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < y.size(); ++j) {
            // At most (10^9-1) + (10^9-1)^2 + 10^9, well inside 64 bits.
            const std::uint64_t cur = acc[i + j] + static_cast<std::uint64_t>(x[i]) * y[j] + carry;
            acc[i + j] = cur % kBase;
            carry = cur / kBase;
        }
        std::size_t k = i + y.size();
        while (carry != 0) {
            const std::uint64_t cur = acc[k] + carry;
            acc[k] = cur % kBase;
            carry = cur / kBase;
            ++k;
        }
    }
    std::vector<std::uint32_t> m(acc.begin(), acc.end());
    return BigInt::fromMagnitude(a.isNegative() != b.isNegative(), std::move(m));
}

// The signed count decides first: -10^9 has count -2 and sorts before -5 with count -1. With equal
// counts the signed limbs decide, so -5 sorts before -3.
std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) {
    if (auto c = a.size_ <=> b.size_; c != 0) return c;
    return a.limbs_ <=> b.limbs_;
}

}  // namespace pel
