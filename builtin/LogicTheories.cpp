// The theory records of "Logic" and the textbook logic.
#include <string>

#include "builtin/Logic.h"
#include "builtin/QW.h"
#include "engine/DSL.h"
#include "theories/Citations.h"

namespace pel {

Theory logicFrame(const std::string& name) {
    Theory t = nmdNullPrfCtxt(name);
    t.syntaxDeps = Names{std::string(rootName)};
    t.types = boolOpTypes();
    return t;
}

// markTheoryDeps comes last, when the construct and the laws are already in the record it is
// given.
Theory makeLogicProofContext() {
    Theory t = logicFrame("Logic");
    t.lang = makeLogicLang();
    t.laws = makeLogicLawTable();
    return markTheoryDeps(t);
}

namespace {

// Shared by the four QW theories, which differ only in name, laws and conjectures. Unlike "Logic"
// they set no language construct.
Theory qwTheory(const std::string& name, const LawTable& laws, const Trie<Law>& conjectures) {
    Theory t = logicFrame(name);
    t.laws = laws;
    t.conjectures = conjectures;
    return markTheoryDeps(t);
}

}  // namespace

// Every build starts from scratch (the uncached table builds), so that the
// benchmark measures a cold start.
Theory makeQw3001ProofContext() { return qwTheory("QW3001", makeQwLogicLawTable(), makeQwConjTable()); }
// The same table serves twice, appended to the laws and as the conjectures, so each conjecture
// here is also available as a law.
Theory makeQwFullProofContext() {
    const LawTable conj = makeQwConjAsLawTable();
    return qwTheory("QWFull", append(makeQwLogicLawTable(), conj), lbuild(conj));
}
// The qualified call picks the conjectures of namespace qwlogic, not those QW3001 uses.
Theory makeQwLogicProofContext() {
    return qwTheory("QWLogic", makeQwLogicLawTable(), qwlogic::makeQwConjTable());
}
// The conjectures are taken in as laws, which leaves none to prove.
Theory makeQwLogicAllProofContext() {
    return qwTheory("QWLogicFull", append(makeQwLogicLawTable(), qwlogic::makeQwConjAsLawTable()), Trie<Law>{});
}

// Builds each theory once, on first use.
#define PEL_CACHED_THEORY(name, make)   \
    const Theory& name() {              \
        static const Theory t = make(); \
        return t;                       \
    }
PEL_CACHED_THEORY(logicProofContext, makeLogicProofContext)
PEL_CACHED_THEORY(qw3001ProofContext, makeQw3001ProofContext)
PEL_CACHED_THEORY(qwFullProofContext, makeQwFullProofContext)
PEL_CACHED_THEORY(qwLogicProofContext, makeQwLogicProofContext)
PEL_CACHED_THEORY(qwLogicAllProofContext, makeQwLogicAllProofContext)
#undef PEL_CACHED_THEORY

}  // namespace pel
