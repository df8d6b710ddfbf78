// Shorthands for the tests of alpha-equivalence, tidying, simplification and
// the normal forms: term builders on top of the matching tests' ones, and a
// check that shows both predicates as text when they differ.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "core/Datatypes.h"
#include "syntax/Print.h"
#include "test_match_util.h"

namespace pel::ntest {

using namespace mtest;

inline Pred P() { return PV("P"); }
inline Pred Q() { return PV("Q"); }
inline Pred R() { return PV("R"); }

inline Expr lt(const Expr& a, const Expr& b) { return Expr::Bin{"<", 200, a, b}; }
inline Pred obsEq(const Name& a, const Name& b) { return obs(eq(V(a), V(b))); }
inline Pred obsEqN(const Name& a, std::int32_t n) { return obs(eq(V(a), N(n))); }
inline Pred obsLt(const Name& a, const Name& b) { return obs(lt(V(a), V(b))); }
inline Pred obsT() { return Pred::Obs{Type::B{}, Expr::T{}}; }
inline Pred obsF() { return Pred::Obs{Type::B{}, Expr::F{}}; }

inline Pred exists1(const QVars& qs, const Pred& body, const Pred& rng = Pred::TRUE{}) {
    return Pred::Exists1{qs, rng, body};
}
inline Pred sub(const Pred& p, std::initializer_list<std::pair<Name, Expr>> vs,
                std::initializer_list<std::pair<Name, Expr>> ls = {}) {
    return Pred::Sub{p, esub(vs, ls)};
}
inline Pred pset(std::initializer_list<Pred> ps) { return Pred::Pset{List<Pred>(ps)}; }
inline Pred defd(const Expr& e) { return Pred::Defd{Type::Z{}, e}; }

// The assignment construct "v := e".
inline Pred asg(const Name& v, const Expr& e) {
    return Pred::Lang{":=", 100, List<LElem>{LElem::LVar{v}, LElem::LExpr{e}},
                      List<SynSpec>{SynSpec::SSNull{}, SynSpec::SSTok{":="}, SynSpec::SSNull{}}};
}
// A two-predicate construct "p ; q".
inline Pred seqc(const Pred& p, const Pred& q) {
    return Pred::Lang{";", 50, List<LElem>{LElem::LPred{p}, LElem::LPred{q}},
                      List<SynSpec>{SynSpec::SSNull{}, SynSpec::SSTok{";"}, SynSpec::SSNull{}}};
}

inline Pred focused(const Pred& p) { return Pred::Pfocus{FocusCtxt{}, p, {}}; }

inline ::testing::AssertionResult samePred(const Pred& got, const Pred& want) {
    if (got == want) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got  " << predText(got) << "\nwant " << predText(want);
}

}  // namespace pel::ntest
