// Shared shorthands of the manipulation tests, over those of the matching
// tests.
#pragma once

#include <string>
#include <utility>

#include "core/Datatypes.h"
#include "test_match_util.h"

namespace pel::mtest {

// Builds predicates, substitutions and side conditions in one call, so that a test can write its
// inputs inline. The side-condition helpers fix the kind of meta-variable, PredM or ExprM, and
// leave its name and the variables to the caller. The last function nests a leaf to a chosen
// depth.
inline Pred obsB(const Expr& e) { return Pred::Obs{Type::B{}, e}; }
inline Pred eqP(const Expr& a, const Expr& b) { return obs(eq(a, b)); }
inline Pred sub(const Pred& p, const ESubst& s) { return Pred::Sub{p, s}; }
inline ESubst sb1(const Name& v, const Expr& e) { return esub({{v, e}}); }
// The meta-variable comes first here, while the side condition stores the variable list before it.
inline SideCond notinP(const Name& m, Names vs) { return SideCond::SCnotFreeIn{MType::PredM, std::move(vs), m}; }
inline SideCond notinE(const Name& m, Names vs) { return SideCond::SCnotFreeIn{MType::ExprM, std::move(vs), m}; }
inline SideCond freeP(const Name& m, Names vs) { return SideCond::SCareTheFreeOf{MType::PredM, std::move(vs), m}; }
inline SideCond freeE(const Name& m, Names vs) { return SideCond::SCareTheFreeOf{MType::ExprM, std::move(vs), m}; }
inline SideCond coverE(const Name& m, Names vs) { return SideCond::SCcoverTheFreeOf{MType::ExprM, std::move(vs), m}; }
inline SideCond condP(const Name& m) { return SideCond::SCisCond{MType::PredM, m}; }
inline SideCond scAnd(std::initializer_list<SideCond> cs) { return SideCond::SCAnd{List<SideCond>(cs)}; }
inline const SideCond scTrue{SideCond::SCtrue{}};

// A predicate nested depth levels deep: Not over And over ... around a leaf.
inline Pred deepPred(int depth, const Pred& leaf) {
    Pred p = leaf;
    for (int i = 0; i < depth; ++i) {
        // Depth 3 gives Not(And{Not(leaf), y}), and depth 0 returns the leaf unchanged.
        if (i % 2 == 0) p = Pred::Not{p};
        else p = Pred::And{List<Pred>{p, obs(V("y"))}};
    }
    return p;
}

}  // namespace pel::mtest
