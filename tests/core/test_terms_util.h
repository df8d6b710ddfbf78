// Small builders shared by the term-model tests.
#pragma once

#include <string>
#include <vector>

#include "core/Datatypes.h"

#include "support/TermShorthands.h"
namespace pel::testterms {

using shorthand::evar;
using shorthand::num;
using shorthand::pvar;
using shorthand::var;
// The type is fixed to B because the tests that use this care about the expression alone; those
// that need another type build Obs directly.
inline Pred obs(const Expr& e) { return Pred::Obs{Type::B{}, e}; }
// Ordinary variables come first and list variables second. The second list may be left out, so
// qv({"x"}) binds one variable, and qv({}, {"l"}) binds a list variable only.
inline QVars qv(std::vector<std::string> vs, std::vector<std::string> ls = {}) {
    return QVars{Names(vs.begin(), vs.end()), Names(ls.begin(), ls.end())};
}

// One sample of every predicate form but Pfocus, in constructor order; every
// sub-term is distinct, so a misplaced field shows.
inline std::vector<Pred> samplePreds() {
    // The position of each entry is part of the contract: the table of child counts in the
    // traversal tests is indexed by it, so a new form needs a count at the same place. Pfocus is
    // left out because mapP stops the program on it. Lang holds a predicate inside a nested list,
    // which makes the counts depend on nested elements being searched.
    const Pred a = pvar("A"), b = pvar("B"), c = pvar("C");
    const Expr x = var("x"), y = var("y");
    return {
        Pred::TRUE{},
        Pred::FALSE{},
        Pred::Obs{Type::Z{}, x},
        Pred::Defd{Type::B{}, y},
        Pred::TypeOf{Type::Tarb{}, x, Type::Z{}},
        Pred::Not{a},
        Pred::And{List<Pred>{a, b, c}},
        Pred::Or{List<Pred>{a, b}},
        Pred::Imp{a, b},
        Pred::Eqv{b, a},
        Pred::Forall{qv({"x"}, {"l"}), a, b},
        Pred::Exists{qv({"y"}), Pred::TRUE{}, b},
        Pred::Exists1{qv({"z"}), c, a},
        Pred::Univ{c},
        Pred::Sub{a, ESubst{2, {{"x", y}}, {{"l", x}}}},
        Pred::Pvar{"P"},
        Pred::If{a, b, c},
        Pred::NDC{a, c},
        Pred::RfdBy{c, b},
        Pred::Lang{"L", 150,
                   List<LElem>{LElem::LVar{"v"}, LElem::LList{List<LElem>{LElem::LPred{a}, LElem::LType{Type::Z{}}}},
                               LElem::LExpr{x}},
                   List<SynSpec>{SynSpec::SSTok{"<"}, SynSpec::SSNull{}, SynSpec::SSSep{","},
                                 SynSpec::SSTok{";"}, SynSpec::SSTok{">"}}},
        Pred::Pset{List<Pred>{a, c}},
        Pred::Psetc{Names{"Q"}, a, b},
        Pred::Pforall{Names{"Q", "R"}, c},
        Pred::Pexists{Names{"S"}, a},
        Pred::Psub{b, PSubst{1, {{"P", a}}, {{"Ps", c}}}},
        Pred::Peabs{"e", a},
        Pred::Ppabs{"X", b},
        Pred::Papp{a, c},
        Pred::Perror{"oops"},
    };
}

// One sample of every expression form but Efocus, in constructor order.
inline std::vector<Expr> sampleExprs() {
    // These also line up with a table of child counts by index. Efocus is missing since mapE stops
    // on it, and the Map sample has two pairs so that mixing up keys and values changes the
    // result.
    const Expr x = var("x"), y = var("y"), z = var("z");
    const Pred a = pvar("A"), b = pvar("B");
    return {
        Expr::T{},
        Expr::F{},
        Expr::Num{-7},
        Expr::Var{"v"},
        Expr::Prod{List<Expr>{x, y}},
        Expr::App{"f", x},
        Expr::Bin{"+", 250, x, y},
        Expr::Equal{y, z},
        Expr::Set{List<Expr>{z}},
        Expr::Setc{qv({"x"}), a, y},
        Expr::Seq{List<Expr>{x, z}},
        Expr::Seqc{qv({"i"}, {"is"}), b, z},
        Expr::Map{List<std::pair<Expr, Expr>>{{x, y}, {z, x}}},
        Expr::Cond{a, x, y},
        Expr::Build{"mk", List<Expr>{y}},
        Expr::The{qv({"t"}), a, b},
        Expr::Evar{"e"},
        Expr::Eabs{qv({"x"}), z},
        Expr::Esub{x, ESubst{3, {{"x", y}}, {{"ls", z}}}},
        Expr::Eerror{"bad"},
    };
}

}  // namespace pel::testterms
