#include "fuzz/ReaderEntries.h"

#include <string>
#include <variant>

#include "builtin/Logic.h"
#include "latex/LaTeXParserIF.h"
#include "persist/Reader.h"
#include "theories/DocTextParser.h"
#include "theories/TextParsers.h"

namespace pel {

namespace {

template <class T>
ReaderAnswer fromConv(const Conv<T>& c) {
    return convFailed(c) ? refusedWith(convMsg(c)) : ReaderAnswer{};
}

template <class T>
ReaderAnswer fromLoaded(const Loaded<T>& l) {
    if (!l.r.ok || !l.v) return refusedWith(l.r.msg);
    return ReaderAnswer{};
}

// Theories in scope for the document readers.
const List<Theory>& documentScope() {
    static const List<Theory> scope{logicProofContext(), rootTheory()};
    return scope;
}

}  // namespace

ReaderAnswer readTheoryDocumentBytes(std::string_view bytes) {
    const ReaderAnswer law = fromConv(lawTextParser(documentScope(), "fuzz", bytes));
    const ReaderAnswer doc = fromConv(theoryTextParser(documentScope(), "fuzz", bytes));
    // A refusal of either is an answer; an empty refusal of either is not.
    if (law.refused && law.message.empty()) return law;
    return doc;
}

ReaderAnswer readSavedObjectBytes(std::string_view bytes) {
    const std::string text(bytes);
    const Loaded<Theory> theory = loadPX(text);
    // A text that does not scan is refused alike by every kind.
    if (!theory.r.ok) return fromLoaded(theory);
    const ReaderAnswer answers[] = {fromLoaded(theory), fromLoaded(loadPLT(text)), fromLoaded(loadPT(text)),
                                    fromLoaded(loadTT(text)), fromLoaded(loadLT(text))};
    for (const ReaderAnswer& a : answers)
        if (a.refused && a.message.empty()) return a;
    for (const ReaderAnswer& a : answers)
        if (!a.refused) return a;
    return answers[0];
}

ReaderAnswer readLaTeXDocumentBytes(std::string_view bytes) {
    const ZSpecResult r = utpParser(List<Theory>{rootTheory()}, bytes);
    if (const auto* msg = std::get_if<std::string>(&r)) return refusedWith(*msg);
    return ReaderAnswer{};
}

}  // namespace pel
