// Small term builders shared by the matching, instantiation and free-variable
// tests.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "core/Tables.h"
#include "engine/Match.h"
#include "support/TermShorthands.h"

namespace pel::mtest {

// Builds expressions, predicates, quantifier variable lists, substitutions and match contexts from
// short argument lists, so that tests can write their terms inline. The term builders are
// stateless wrappers around constructors. Ctx gathers plain name and value pairs, and its build
// turns them into the tries of a MatchContext; entries goes the other way and flattens a trie for
// comparison.
inline Expr V(const Name& n) { return Expr::Var{n}; }
inline Expr EV(const Name& n) { return Expr::Evar{n}; }
inline Expr N(std::int32_t n) { return Expr::Num{n}; }
inline Expr plus(const Expr& a, const Expr& b) { return Expr::Bin{"+", 5, a, b}; }
inline Expr eq(const Expr& a, const Expr& b) { return Expr::Equal{a, b}; }

inline Pred PV(const Name& n) { return Pred::Pvar{n}; }
using shorthand::obs;
inline Pred notP(const Pred& p) { return Pred::Not{p}; }
inline Pred andP(std::initializer_list<Pred> ps) { return Pred::And{List<Pred>(ps)}; }
inline Pred orP(std::initializer_list<Pred> ps) { return Pred::Or{List<Pred>(ps)}; }
inline Pred imp(const Pred& a, const Pred& b) { return Pred::Imp{a, b}; }
inline Pred eqv(const Pred& a, const Pred& b) { return Pred::Eqv{a, b}; }
inline Pred tru() { return Pred::TRUE{}; }
inline Pred fls() { return Pred::FALSE{}; }

inline QVars qv(std::initializer_list<Name> vs, std::initializer_list<Name> ls = {}) {
    return QVars{Names(vs), Names(ls)};
}
// The range comes last here, although Forall stores it before the body, so that it can default to
// TRUE; swapping the two predicates still compiles but changes the meaning.
inline Pred forall(const QVars& qs, const Pred& body, const Pred& rng = Pred::TRUE{}) {
    return Pred::Forall{qs, rng, body};
}
inline Pred exists(const QVars& qs, const Pred& body, const Pred& rng = Pred::TRUE{}) {
    return Pred::Exists{qs, rng, body};
}
inline ESubst esub(std::initializer_list<std::pair<Name, Expr>> vs,
                   std::initializer_list<std::pair<Name, Expr>> ls = {}) {
    return ESubst{0, List<std::pair<Name, Expr>>(vs), List<std::pair<Name, Expr>>(ls)};
}

// A context of one theory (or none).
struct Ctx {
    std::vector<std::pair<std::string, Type>> obs;
    std::vector<std::pair<std::string, Expr>> consts;
    std::vector<std::pair<std::string, Expr>> exprs;
    std::vector<std::pair<std::string, Pred>> preds;

    // Each table becomes a list of one trie. With no entries given, that list still holds an empty
    // trie and is not itself empty.
    MatchContext build() const {
        MatchContext m;
        m.knownObs = {lbuild(TrieEntries<Type>(obs))};
        // The obs pairs fill this table too, so a name given as an observable is also known as a
        // type name.
        m.knownTypes = {lbuild(TrieEntries<Type>(obs))};
        m.knownConsts = {lbuild(TrieEntries<Expr>(consts))};
        m.knownExprs = {lbuild(TrieEntries<Expr>(exprs))};
        m.knownPreds = {lbuild(TrieEntries<Pred>(preds))};
        m.langDefns = {Trie<LangDefns>()};
        return m;
    }
};

// The entries of one table, in key order.
template <class V>
std::vector<std::pair<std::string, V>> entries(const Trie<V>& t) {
    // Expected vectors must follow key order, whatever order the entries were inserted in.
    return flattenTrie(t).toVector();
}

}  // namespace pel::mtest
