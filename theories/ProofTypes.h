// The proof record and its parts: plain values, compared structurally
// (constructor order, then fields left to right; lists lexicographically, a
// proper prefix first; a case ring by its items before the current one, then
// the rest).
//
// A proof holds its goal and a plan; the plan is a strategy whose proof
// sections hold the justified steps, newest first:
//
//     Proof{"Logic", "c1", goal, sc,
//           Strategy{Strategy::Lhs2Rhs{ProofSection{focusedLeft, fvClosed, {}}}},
//           false, "me"}
//
// A case of a proof holds theories, and a theory holds its theorems' proofs,
// so the theory record is declared here too (its operations are in
// theories/Theories.h). The operations on proofs live elsewhere; this header
// only declares the values (their field orders are the orders the
// saved-object format writes).
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "core/Datatypes.h"
#include "core/List.h"
#include "core/Precedences.h"
#include "core/Tables.h"
#include "engine/FVSet.h"
#include "engine/Laws.h"
#include "engine/Match.h"
#include "engine/MatchTypes.h"
#include "engine/Tidy.h"

namespace pel {

struct Theory;
struct Strategy;

#define PEL_VALUE_ORDER(R)                                    \
    friend bool operator==(const R& a, const R& b);           \
    friend std::strong_ordering operator<=>(const R& a, const R& b);

// The relation a step establishes between the older and the newer predicate.
enum class ProofRel : std::uint8_t { IMP, EQV, PMI };

// How a step is justified.
struct Inference {
    struct NamedLaw { MatchType mtype; std::string name; PEL_VALUE_ORDER(NamedLaw) };
    struct NameReplace { PEL_VALUE_ORDER(NameReplace) };
    struct NameFold { std::string name; PEL_VALUE_ORDER(NameFold) };
    struct RecExpand { PEL_VALUE_ORDER(RecExpand) };
    struct ISubstitute { PEL_VALUE_ORDER(ISubstitute) };
    struct AlphaSubs { ESubst sub; PEL_VALUE_ORDER(AlphaSubs) };
    struct ITidy { TidySpec spec; PEL_VALUE_ORDER(ITidy) };
    struct ISimplify { PEL_VALUE_ORDER(ISimplify) };
    struct INorm { std::string form; PEL_VALUE_ORDER(INorm) };
    struct ISplit { List<std::int32_t> at; PEL_VALUE_ORDER(ISplit) };
    struct IApply { PEL_VALUE_ORDER(IApply) };
    struct UName { std::string name; PEL_VALUE_ORDER(UName) };
    struct Witness { ESubst sub; PEL_VALUE_ORDER(Witness) };
    struct BinderSplit { PEL_VALUE_ORDER(BinderSplit) };
    struct AssertDefined { PEL_VALUE_ORDER(AssertDefined) };
    struct ForallStrip { PEL_VALUE_ORDER(ForallStrip) };
    using Alts = std::variant<NamedLaw, NameReplace, NameFold, RecExpand, ISubstitute, AlphaSubs, ITidy,
                              ISimplify, INorm, ISplit, IApply, UName, Witness, BinderSplit, AssertDefined,
                              ForallStrip>;
    Alts alt;
    PEL_VALUE_ORDER(Inference)
};

// (relation, focus path, inference, bindings of the law match).
struct Justification {
    ProofRel rel = ProofRel::EQV;
    List<std::int32_t> path;
    Inference inf;
    Binding binds;
    PEL_VALUE_ORDER(Justification)
};

// (justification, the predicate before the step, with its focus).
struct ProofStep {
    Justification just;
    Pred before;
    PEL_VALUE_ORDER(ProofStep)
};

struct ProofCase;

// A justified step or a case split (the flag reads "Open" when true).
struct Argument {
    struct Justify { ProofStep step; PEL_VALUE_ORDER(Justify) };
    struct CaseAnalysis { bool open = true; Ring<ProofCase> cases; PEL_VALUE_ORDER(CaseAnalysis) };
    using Alts = std::variant<Justify, CaseAnalysis>;
    Alts alt;
    PEL_VALUE_ORDER(Argument)
};

// (current predicate with its focus, free-variable set, steps newest first).
struct ProofSection {
    Pred pred;
    FVSet fvs;
    List<Argument> args;
    PEL_VALUE_ORDER(ProofSection)
};

// (case predicate, section, hypothesis theories of the case).
struct ProofCase {
    Pred pred;
    ProofSection sect;
    List<Theory> hyps;
    PEL_VALUE_ORDER(ProofCase)
};

// How a proof proceeds. Assume holds its inner strategy through a shared,
// immutable box.
struct Strategy {
    struct NoStrategy { PEL_VALUE_ORDER(NoStrategy) };
    struct Reduce { ProofSection sect; PEL_VALUE_ORDER(Reduce) };
    struct Lhs2Rhs { ProofSection sect; PEL_VALUE_ORDER(Lhs2Rhs) };
    struct Rhs2Lhs { ProofSection sect; PEL_VALUE_ORDER(Rhs2Lhs) };
    struct RedBoth { std::int32_t side = 1; ProofSection left; ProofSection right; PEL_VALUE_ORDER(RedBoth) };
    struct LawReduce { std::string law; SideCond sc; ProofSection sect; PEL_VALUE_ORDER(LawReduce) };
    struct Assume {
        Pred cnsq;
        std::shared_ptr<const Strategy> inner;  // never null
        Assume(Pred c, Strategy s);
        const Strategy& strategy() const { return *inner; }
        PEL_VALUE_ORDER(Assume)
    };
    using Alts = std::variant<NoStrategy, Reduce, Lhs2Rhs, Rhs2Lhs, RedBoth, LawReduce, Assume>;
    Alts alt;
    PEL_VALUE_ORDER(Strategy)
};

// What the user picks; SSAss holds the inner choice.
struct StrategyChoice {
    struct SSRed { PEL_VALUE_ORDER(SSRed) };
    struct SSL2R { PEL_VALUE_ORDER(SSL2R) };
    struct SSR2L { PEL_VALUE_ORDER(SSR2L) };
    struct SSRB { PEL_VALUE_ORDER(SSRB) };
    struct SSLwR { PEL_VALUE_ORDER(SSLwR) };
    struct SSInd { PEL_VALUE_ORDER(SSInd) };
    struct SSAss {
        std::shared_ptr<const StrategyChoice> inner;  // never null
        explicit SSAss(StrategyChoice c);
        const StrategyChoice& choice() const { return *inner; }
        PEL_VALUE_ORDER(SSAss)
    };
    using Alts = std::variant<SSRed, SSL2R, SSR2L, SSRB, SSLwR, SSInd, SSAss>;
    Alts alt;
    PEL_VALUE_ORDER(StrategyChoice)
};

// One attempt to prove one conjecture.
struct Proof {
    std::string thname;
    std::string pname;
    Pred goal;
    SideCond side;
    Strategy plan;
    bool done = false;
    std::string prover;
    PEL_VALUE_ORDER(Proof)
};

#undef PEL_VALUE_ORDER

// The placeholder proof: "-?-", "-dummy-", Pvar "Nonsense", SCtrue,
// NoStrategy, not done, prover "?".
const Proof& dummyProof();

// What saving must do with a theory: Transient < Log < Upgrade.
enum class ModLevel : std::uint8_t { Transient, Log, Upgrade };

// Per language construct, the (left side, right side) pairs of its definitions.
using LangDefs = List<std::pair<Pred, Pred>>;

// The seventeen fields in the order the saved-object format writes them.
struct Theory {
    std::string thryName;
    std::int32_t thrySeqNo = 0;
    Names syntaxDeps;
    Trie<Type> typedefs;
    Trie<Expr> consts;
    Trie<Expr> exprs;
    Trie<Pred> preds;
    Trie<Type> obs;
    Trie<Precs> precs;
    Trie<LangSpec> lang;
    Trie<Type> types;
    LawTable laws;
    Trie<Law> conjectures;
    Trie<Proof> theorems;
    ModLevel modified = ModLevel::Transient;
    Names proofDeps;
    Trie<LangDefs> langDefs;

    friend bool operator==(const Theory& a, const Theory& b);
    friend std::strong_ordering operator<=>(const Theory& a, const Theory& b);
};

// A stack of theories, top first.
using TheoryStack = List<Theory>;

}  // namespace pel
