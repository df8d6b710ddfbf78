// The loader's inner workings (persist/Reader.h is what a caller needs):
// the leaves a push makes, the build table the scan loop consults for every
// build token, and the sharing of leaves within a load. Each piece is there
// for speed only; what a load gives is exactly what the plain steps give.
//
// Defined in persist/BuildTable.cpp and persist/Reader.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "persist/StackElem.h"

namespace pel {

// ---- Leaves ---------------------------------------------------------------------------------

// The leaf for a pushed argument: "" and "-" are texts, an optional "-" and
// ASCII digits a number (when it fits in 32 bits), "$T" and "$F" flags, any
// other argument a text. The leaf views arg, which must outlive it.
StackElem leafFor(std::string_view arg);
void pushArg(std::string_view arg, Stack& s);

// The value of an optionally negated ASCII digit string, when it fits in
// signed 32 bits.
[[gnu::always_inline]] inline std::optional<std::int32_t> numberOf(std::string_view arg) {
    // Most arguments are names: the first byte settles those.
    if (arg.empty() || ((arg[0] < '0' || arg[0] > '9') && arg[0] != '-')) return std::nullopt;
    const bool neg = arg[0] == '-';
    const std::string_view digits = neg ? arg.substr(1) : arg;
    if (digits.empty()) return std::nullopt;
    std::int64_t v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // Past 2^31 no digit string fits; its remaining characters must
        // still all be digits for it to be a number at all.
        if (v <= std::int64_t{1} << 31) v = v * 10 + (c - '0');
    }
    if (neg) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

// While one exists (on this thread), the builders of variables, expression
// and predicate variables and numbers give the node they built before for
// the same name or number, so a load makes each such leaf once. Values are
// immutable and compared by structure, so the sharing is not observable.
// The shared leaves are let go when the outermost scope ends.
class LeafSharing {
public:
    LeafSharing();
    ~LeafSharing();
    LeafSharing(const LeafSharing&) = delete;
    LeafSharing& operator=(const LeafSharing&) = delete;
};

// ---- The build table ------------------------------------------------------------------------

// A builder takes its operands off the top of the stack and puts the object
// it builds in their place; on failure it leaves the stack as it was.
using Builder = ImportResult (*)(Stack&);

// A one-step builder runs a push of arg and the build token that follows it
// as one step, for the codes that build a leaf from one pushed argument
// ("EV", "EEV", "PV", and "EN" of a number): it pushes what the two steps
// give together (the leaf, one level deep; no text element pushed and
// popped) and returns true, or changes nothing and returns false ("EN" of
// an argument that is not a number), and the two steps run as usual.
//
//     "^x !EV"   ->   the Var "x" entry's oneStep("x", s): s gets Eelem (Var "x") at depth 1
using OneStepBuilder = bool (*)(std::string_view arg, Stack& st);

// What the table holds for one build code.
struct BuildEntry {
    Builder build = nullptr;
    OneStepBuilder oneStep = nullptr;  // null for a code that builds no leaf
};

// Every build code with its entry, in one flat table that the scan loop
// searches in line for each build token.
//
// Hashing: every code has at most kMaxCodeLen (3) bytes, so a code packs
// into one 32-bit key, its length plus one in the top byte and its bytes
// below (a code is found by comparing one word, and no key is 0, the mark
// of an empty slot). The key is spread over the slots by multiplicative
// hashing: times kGoldenMultiplier, a prime near 2^32 divided by the golden
// ratio, whose product mixes every byte of the key into the middle bits;
// bits 8 to 17 of the product pick one of the 1024 slots. A taken slot
// passes on to the next one (linear probing). With about 160 codes in 1024
// slots most codes sit in their own slot and an unknown code stops at the
// first empty one. A longer code is unknown without a search.
inline constexpr std::uint32_t kGoldenMultiplier = 2654435761u;

class BuildTable {
public:
    static constexpr std::size_t kMaxCodeLen = 3;

    // The entry of a code, or null when the code is unknown.
    [[gnu::always_inline]] const BuildEntry* find(std::string_view code) const {
        if (code.size() > kMaxCodeLen) return nullptr;
        const std::uint32_t k = key(code);
        for (std::size_t i = slot(k);; i = (i + 1) % kSlots) {
            if (keys_[i] == k) return &entries_[i];
            if (keys_[i] == 0) return nullptr;
        }
    }
    std::size_t size() const { return size_; }

    // Adds a code; a code longer than kMaxCodeLen, or one added twice, is a
    // programming error (a fatal stop).
    void add(std::string_view code, BuildEntry e);

private:
    static constexpr std::size_t kSlots = 1024;  // well above the number of codes
    [[gnu::always_inline]] static std::uint32_t key(std::string_view code) {
        const std::size_t n = code.size();
        const auto byte = [&](std::size_t i) -> std::uint32_t {
            return i < n ? static_cast<unsigned char>(code[i]) : 0u;
        };
        return static_cast<std::uint32_t>(n + 1) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
    }
    [[gnu::always_inline]] static std::size_t slot(std::uint32_t k) { return (k * kGoldenMultiplier >> 8) % kSlots; }
    std::array<std::uint32_t, kSlots> keys_{};
    std::array<BuildEntry, kSlots> entries_{};
    std::size_t size_ = 0;
};

// The table of every code (persist/BuildTable.cpp), made on first use.
const BuildTable& buildTable();
// The number of codes in it.
std::size_t buildTableSize();

// Runs the builder of a build code on the stack: on success the operands
// are replaced by the object; on failure (an unknown code included, with
// its message) the stack is left as it was.
ImportResult buildIt(std::string_view code, Stack& s);

}  // namespace pel
