/*
 * Loads one text as each of five saved kinds and folds the outcomes into one answer.
 */
#include "fuzz/ReaderEntries.h"

#include <string>

#include "persist/Reader.h"

namespace pel {

namespace {

template <class T>
ReaderAnswer fromLoaded(const Loaded<T>& l) {
    // Acceptance needs both an ok result and a value.
    if (!l.r.ok || !l.v) return refusedWith(l.r.msg);
    return ReaderAnswer{};
}

}  // namespace

ReaderAnswer readSavedObjectBytes(std::string_view bytes) {
    const std::string text(bytes);
    const Loaded<Theory> theory = loadPX(text);
    // A text that does not scan is refused alike by every kind.
    if (!theory.r.ok) return fromLoaded(theory);
    const ReaderAnswer answers[] = {fromLoaded(theory), fromLoaded(loadPLT(text)), fromLoaded(loadPT(text)),
                                    fromLoaded(loadTT(text)), fromLoaded(loadLT(text))};
    // Empty refusals are looked for first, since an accepted kind would hide them. When every kind
    // refuses, the theory's answer is given.
    for (const ReaderAnswer& a : answers)
        if (a.refused && a.message.empty()) return a;
    for (const ReaderAnswer& a : answers)
        if (!a.refused) return a;
    return answers[0];
}

}  // namespace pel
