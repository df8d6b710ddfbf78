#include "fuzz/ReaderEntries.h"

#include "builtin/Logic.h"
#include "theories/DocTextParser.h"
#include "theories/TextParsers.h"

namespace pel {

namespace {

template <class T>
ReaderAnswer fromConv(const Conv<T>& c) {
    return convFailed(c) ? refusedWith(convMsg(c)) : ReaderAnswer{};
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

}  // namespace pel
