/*
 * Writes status lines, with or without a sound cue, and keeps the main window's line in step with
 * whether a proof is active. noteWithProofState stores the line and its proof message in the
 * state. The later calls compare that stored line with the text now shown to decide whether to
 * shorten, replace or clear it. The helpers at the end trim UTF-8 text and read numbers without
 * touching the state.
 */
#include "gui/state/LumvaleStateNotify.h"

#include <limits>

#include "core/Unicode.h"
#include "gui/state/LumvaleStateAccess.h"

namespace pel {

void note(const StatusHandle& w, const std::string& m) { w.setText(m); }

void notify(const StateCell& c, std::string_view sound, const StatusHandle& w, const std::string& m) {
    note(w, m);
    c.playCue(sound);
}

void scream(const StateCell& c, const StatusHandle& w, const std::string& m) { notify(c, screamSound, w, m); }
void alert(const StateCell& c, const StatusHandle& w, const std::string& m) { notify(c, alertSound, w, m); }
void cheer(const StateCell& c, const StatusHandle& w, const std::string& m) { notify(c, cheerSound, w, m); }

void noteWithProofState(StateCell& c, const std::string& line, const std::string& proofNote) {
    note(getSts(c), line);
    setTopProofNote(c, ProofNote{line, proofNote});
}

void followProofNote(StateCell& c) {
    const ProofNote kept = getTopProofNote(c);
    if (kept.line.empty()) return;
    const StatusHandle top = getSts(c);
    const bool saysLoaded = kept.proofNote.starts_with("Active Proof Loaded");
    const bool proofNow = getCurrprf(c.peek()).has_value();
    // The message is still true and still on screen, so the record stays. Otherwise it is dropped,
    // even when only the field's text has changed, and later calls return at the empty-line test.
    if (saysLoaded == proofNow && top.shownText() == kept.line) return;
    setTopProofNote(c, ProofNote{});
    const std::string tail = ", " + kept.proofNote;
    // "Done, Active Proof Loaded" is cut to "Done"; a field that shows another text is left alone.
    if (top.shownText() != kept.line || !kept.line.ends_with(tail)) return;
    note(top, kept.line.substr(0, kept.line.size() - tail.size()));
}

void noteProofEnd(StateCell& c, const std::string& ended) {
    // Read before followProofNote, which may clear the stored line and rewrite the field. The
    // proof must already be gone from the state, or a "loaded" message would stay.
    const std::string line = getTopProofNote(c).line;
    const StatusHandle top = getSts(c);
    const bool showsLine = !line.empty() && top.shownText() == line;
    followProofNote(c);
    if (!showsLine) note(top, ended);
}

void clearEarlierMainMessage(StateCell& c) {
    const StatusHandle top = getSts(c);
    const std::string shown = top.shownText();
    if (shown.empty() || shown == getTopProofNote(c).line) return;
    top.setText("");
}

namespace {

// Byte position of the first character that is not white space.
std::size_t firstNonWhite(std::string_view s) {
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t next = pos;
        // pos moves only past white space, so it stops at the first byte of the character that
        // ended the run.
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
    // For " a b ", b is 1 and e is 4, giving "a b". All white space gives b = size and e = 0, and
    // the test keeps e - b from wrapping round.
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
