// Small builders for the printer tests.
#pragma once

#include <string>
#include <vector>

#include "core/Datatypes.h"
#include "core/Unicode.h"

#include "support/TermShorthands.h"
namespace pel::ptest {

using shorthand::evar;
using shorthand::num;
using shorthand::var;
// Builds expressions, predicates, substitutions and construct descriptions in one short call, so
// that a printer test can state its input on a single line. The functions are thin: they fill one
// node from their arguments and leave out the fields a test seldom varies. List arguments arrive
// as std::vector, which allows brace lists at the call, and are moved into the List type of the
// tree. Nothing here checks its input, so a test can also build odd shapes on purpose.
inline Expr app(const std::string& f, const Expr& a) { return Expr::App{f, a}; }
inline Expr bin(const std::string& op, std::int32_t p, const Expr& l, const Expr& r) {
    return Expr::Bin{op, p, l, r};
}
// The precedence is stored in the node itself and is not looked up in a table, so a test of
// another level has to call bin directly.
inline Expr plus(const Expr& l, const Expr& r) { return bin("+", 160, l, r); }
inline Expr times(const Expr& l, const Expr& r) { return bin("*", 180, l, r); }
inline Expr equal(const Expr& l, const Expr& r) { return Expr::Equal{l, r}; }
// The path holds the ancestors of the focused node; by default it is empty.
inline Expr efocus(const Expr& e, List<EAncestor> path = {}) { return Expr::Efocus{e, path}; }

inline Pred pv(const std::string& n) { return Pred::Pvar{n}; }
using shorthand::obs;
inline Pred ov(const std::string& n) { return obs(var(n)); }
inline Pred pand(std::vector<Pred> ps) { return Pred::And{List<Pred>(std::move(ps))}; }
inline Pred por(std::vector<Pred> ps) { return Pred::Or{List<Pred>(std::move(ps))}; }
inline Pred pnot(const Pred& p) { return Pred::Not{p}; }
inline Pred imp(const Pred& a, const Pred& b) { return Pred::Imp{a, b}; }
inline Pred eqv(const Pred& a, const Pred& b) { return Pred::Eqv{a, b}; }
inline Pred ndc(const Pred& a, const Pred& b) { return Pred::NDC{a, b}; }
inline Pred rfd(const Pred& a, const Pred& b) { return Pred::RfdBy{a, b}; }
inline Pred pif(const Pred& c, const Pred& t, const Pred& e) { return Pred::If{c, t, e}; }
// The context is fixed to nullCtxt, so these tests cannot vary it through this builder.
inline Pred pfocus(const Pred& p, List<PAncestor> path = {}) { return Pred::Pfocus{nullCtxt, p, path}; }

// The two lists stay separate in QVars, and the order of the arguments decides which list a name
// lands in.
inline QVars qv(std::vector<Name> vs, std::vector<Name> ls = {}) {
    return QVars{Names(std::move(vs)), Names(std::move(ls))};
}
inline Pred forall(const QVars& q, const Pred& r, const Pred& b) { return Pred::Forall{q, r, b}; }
inline Pred exists(const QVars& q, const Pred& r, const Pred& b) { return Pred::Exists{q, r, b}; }
inline Pred exists1(const QVars& q, const Pred& r, const Pred& b) { return Pred::Exists1{q, r, b}; }

// The focus comes last here so that it can be left out, although it is the first field of ESubst.
inline ESubst esub(std::vector<std::pair<Name, Expr>> vs, std::vector<std::pair<Name, Expr>> ls = {},
                   std::int32_t focus = 0) {
    return ESubst{focus, List<std::pair<Name, Expr>>(std::move(vs)), List<std::pair<Name, Expr>>(std::move(ls))};
}
inline PSubst psub(std::vector<std::pair<Name, Pred>> vs, std::int32_t focus = 0) {
    // The third field, which esub fills from its second list, stays empty here.
    return PSubst{focus, List<std::pair<Name, Pred>>(std::move(vs)), {}};
}

inline LElem lv(const std::string& n) { return LElem::LVar{n}; }
inline LElem lt(const Type& t) { return LElem::LType{t}; }
inline LElem le(const Expr& e) { return LElem::LExpr{e}; }
inline LElem lp(const Pred& p) { return LElem::LPred{p}; }
// Wraps the vector into one list element, whereas elems below gives the bare list that a construct
// holds.
inline LElem llst(std::vector<LElem> vs) { return LElem::LList{List<LElem>(std::move(vs))}; }
inline LElem lcnt(std::vector<LElem> vs) { return LElem::LCount{List<LElem>(std::move(vs))}; }
inline SynSpec ssNull() { return SynSpec::SSNull{}; }
inline SynSpec tok(const std::string& t) { return SynSpec::SSTok{t}; }
inline SynSpec sep(const std::string& s) { return SynSpec::SSSep{s}; }
inline List<LElem> elems(std::vector<LElem> vs) { return List<LElem>(std::move(vs)); }
inline List<SynSpec> pieces(std::vector<SynSpec> ps) { return List<SynSpec>(std::move(ps)); }
// The construct's name is fixed to "c", so tests that depend on the name must build the node
// themselves.
inline Pred lang(std::int32_t prec, std::vector<LElem> es, std::vector<SynSpec> ss) {
    return Pred::Lang{"c", prec, elems(std::move(es)), pieces(std::move(ss))};
}

// The focus marks, built from their code points.
inline const std::string PS = encodeUtf8(char32_t{171});
// Code points from 128 to 2047 take two bytes in UTF-8, so the marks are two bytes long: 187
// becomes C2 BB.
inline const std::string PE = encodeUtf8(char32_t{187});
inline const std::string ES = encodeUtf8(char32_t{176});
inline const std::string EE = encodeUtf8(char32_t{186});

}  // namespace pel::ptest
