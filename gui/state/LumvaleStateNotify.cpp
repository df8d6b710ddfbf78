#include "gui/state/LumvaleStateNotify.h"

#include <limits>

#include "core/Unicode.h"

namespace pel {

void note(const StatusHandle& w, const std::string& m) { w.setText(m); }

void notify(const StateCell& c, std::string_view sound, const StatusHandle& w, const std::string& m) {
    note(w, m);
    c.playCue(sound);
}

void scream(const StateCell& c, const StatusHandle& w, const std::string& m) { notify(c, screamSound, w, m); }
void alert(const StateCell& c, const StatusHandle& w, const std::string& m) { notify(c, alertSound, w, m); }
void cheer(const StateCell& c, const StatusHandle& w, const std::string& m) { notify(c, cheerSound, w, m); }

namespace {

// Byte position of the first character that is not white space.
std::size_t firstNonWhite(std::string_view s) {
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t next = pos;
        if (!isWhiteSpace(decodeUtf8At(s, next))) break;
        pos = next;
    }
    return pos;
}

// Byte position just past the last character that is not white space.
std::size_t endNonWhite(std::string_view s) {
    std::size_t end = 0;
    std::size_t pos = 0;
    while (pos < s.size()) {
        const char32_t ch = decodeUtf8At(s, pos);
        if (!isWhiteSpace(ch)) end = pos;
    }
    return end;
}

}  // namespace

std::string remLdWht(std::string_view s) { return std::string(s.substr(firstNonWhite(s))); }

std::string tidy(std::string_view s) {
    const std::size_t b = firstNonWhite(s);
    const std::size_t e = endNonWhite(s);
    return e > b ? std::string(s.substr(b, e - b)) : std::string();
}

std::int32_t readNat(std::string_view s) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t v = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '9') break;
        v = v * 10 + (ch - '0');
        if (v > kMax) v = kMax;  // stays saturated: kMax * 10 + 9 fits in 64 bits
    }
    return static_cast<std::int32_t>(v);
}

}  // namespace pel
