/*
 * Builds predicate, expression and law terms for the theories out of fixed operator tables. Most
 * binary expression builders look up their operator's number in one of the lists and store it in
 * the node, so a changed table row reaches the terms built from it. The typed relations then wrap
 * such expressions in an observation that carries the operand types. The tables are function-local
 * statics, filled on the first call and handed out by reference after that.
 */
#include "engine/DSL.h"

#include <vector>

#include "core/Utilities.h"
#include "core/Walk.h"

namespace pel {

// ---- Tables -----------------------------------------------------------------------------------

namespace {

PrecList precRows(std::initializer_list<std::pair<std::string, Precs>> rows) { return PrecList(rows); }

// The three helpers differ only in associativity: left, right and none. The number is stored
// unchanged.
constexpr Precs pl(std::int32_t n) { return {n, Assoc::AssocLeft}; }
constexpr Precs pr(std::int32_t n) { return {n, Assoc::AssocRight}; }
constexpr Precs pn(std::int32_t n) { return {n, Assoc::AssocNone}; }

// An entry whose number is the operator's built-in precedence.
std::pair<std::string, Precs> builtIn(const std::string& op, Assoc a) { return {op, {opPrec(1, op), a}}; }

}  // namespace

// The multiplicative operators at 260 stand above + and - at 250, and both groups stand above the
// comparisons, which precsArithmetic2 puts at 240.
const PrecList& precsArithmetic1() {
    static const PrecList t = precRows(
        {{"+", pl(250)}, {"-", pl(250)}, {"*", pl(260)}, {"/", pl(260)}, {"div", pl(260)}, {"mod", pl(260)}});
    return t;
}

const PrecList& precsArithmetic2() {
    static const PrecList t = precRows({{"<", pn(240)}, {"<=", pn(240)}, {">", pn(240)}, {">=", pn(240)}});
    return t;
}

// Membership has the highest number here and the two inclusions the lowest, with intersection
// between membership and union. The entry written with two backslashes is the one-character
// operator \.
const PrecList& precsSet() {
    static const PrecList t = precRows({{"in", pn(280)},
                                        {"intsct", pl(270)},
                                        {"union", pl(260)},
                                        {"\\", pl(260)},
                                        {"subset", pn(250)},
                                        {"subseteq", pn(250)}});
    return t;
}

// ++ and -- share the number 250 but associate in opposite directions, so the number alone does
// not settle how a mixed chain groups.
const PrecList& precsList() {
    static const PrecList t =
        precRows({{":", pr(260)}, {"++", pr(250)}, {"<<", pn(240)}, {"<<=", pn(240)}, {"--", pl(250)}});
    return t;
}

const PrecTable& precsEquality() {
    static const PrecTable t =
        lbuild(TrieEntries<Precs>{builtIn(equalName, Assoc::AssocNone), builtIn(neqName, Assoc::AssocNone)});
    return t;
}

// The numbers come from opPrec rather than being written out, so this table follows the built-in
// ones; only the associativity is chosen here. Implication is right-associative: A => B => C
// groups as A => (B => C).
const PrecTable& precsLogic() {
    static const PrecTable t = lbuild(TrieEntries<Precs>{
        builtIn(equivName, Assoc::AssocLeft), builtIn(impName, Assoc::AssocRight), builtIn(orName, Assoc::AssocLeft),
        builtIn(andName, Assoc::AssocLeft), builtIn(ndcName, Assoc::AssocLeft), builtIn(rbyName, Assoc::AssocNone)});
    return t;
}

const Trie<Type>& boolOpTypes() {
    static const Trie<Type> t = [] {
        // A binary operator takes one argument, a product of two booleans, rather than two curried
        // ones. The same bin value serves all six binary entries, and only notName gets the unary
        // type.
        const Type b = Type::B{};
        const Type bin = Type::Tfun{Type::Tprod{List<Type>{b, b}}, b};
        return lbuild(TrieEntries<Type>{{andName, bin},
                                        {orName, bin},
                                        {ndcName, bin},
                                        {impName, bin},
                                        {rbyName, bin},
                                        {equivName, bin},
                                        {notName, Type::Tfun{b, b}}});
    }();
    return t;
}

// For example, precIn(precsSet(), "in") is 280, while precIn(precsSet(), "+") is -1 because + is
// listed only in the arithmetic table.
std::int32_t precIn(const PrecList& table, const std::string& op) {
    if (auto p = alookup(table, op)) return p->prec;
    return -1;
}

namespace dsl {

// ---- Predicate combinators ------------------------------------------------------------------

Pred pand(const Pred& a, const Pred& b) { return Pred::And{List<Pred>{a, b}}; }
Pred por(const Pred& a, const Pred& b) { return Pred::Or{List<Pred>{a, b}}; }
Pred pimp(const Pred& a, const Pred& b) { return Pred::Imp{a, b}; }
Pred peqv(const Pred& a, const Pred& b) { return Pred::Eqv{a, b}; }
Pred pcond(const Pred& a, const Pred& c, const Pred& b) { return Pred::If{c, a, b}; }
Pred prfd(const Pred& a, const Pred& b) { return Pred::RfdBy{b, a}; }

namespace {

// The syntax list is one entry longer than the operand list: nothing before the first operand, the
// token between the two, nothing after the second. The token also serves as the construct's name,
// so both places must keep the same text.
Pred binaryConstruct(const std::string& tok, std::int32_t prec, const Pred& a, const Pred& b) {
    return Pred::Lang{tok, prec, List<LElem>{LElem::LPred{a}, LElem::LPred{b}},
                      List<SynSpec>{SynSpec::SSNull{}, SynSpec::SSTok{tok}, SynSpec::SSNull{}}};
}

}  // namespace

Pred pseqc(const Pred& a, const Pred& b) { return binaryConstruct(";", 50, a, b); }
Pred prevrfd(const Pred& a, const Pred& b) { return binaryConstruct("=|", 40, a, b); }

// ---- Quantifiers and substitutions ------------------------------------------------------------

Pred mkForall(const QVars& qs, const Pred& p) { return Pred::Forall{qs, truePred(), p}; }
Pred mkExists(const QVars& qs, const Pred& p) { return Pred::Exists{qs, truePred(), p}; }
Pred mkExists1(const QVars& qs, const Pred& p) { return Pred::Exists1{qs, truePred(), p}; }
ESubst indSub(const Expr& ex, const Name& v) { return mkSubs(ex, v); }
// The replaced name is fixed to b, the variable that bv quantifies and bp tests, so a law can
// combine the three.
Pred subb(const Pred& p, const Expr& ex) { return Pred::Sub{p, mkSubs(ex, std::string("b"))}; }

// With qx the result replaces the ordinary variable x, and with qxs the list variable xs. qxxs
// holds one of each, fails both tests and stops the program, as does an empty list. Nothing is
// returned after fatal, so control must not come back from it.
ESubst mkQsubs(const Expr& ex, const QVars& qs) {
    if (qs.vars.size() == 1 && qs.lvars.empty()) return mkSubs(ex, qs.vars.front());
    // The pair goes into the list-variable part of the substitution, and the ordinary part stays
    // empty.
    if (qs.vars.empty() && qs.lvars.size() == 1) return ESubst{0, {}, List<std::pair<Name, Expr>>{{qs.lvars.front(), ex}}};
    fatal("mkQsubs: the quantifier list must hold exactly one variable");
}

// ---- Expressions --------------------------------------------------------------------------------

namespace {

// A name missing from the table raises no error here: the node is built with -1. Each builder
// below must therefore name the table that really lists its operator, spelled exactly as in the
// row.
Expr bin(const PrecList& table, const std::string& op, const Expr& a, const Expr& b) {
    return Expr::Bin{op, precIn(table, op), a, b};
}

}  // namespace

Expr plus(const Expr& a, const Expr& b) { return bin(precsArithmetic1(), "+", a, b); }
Expr minus(const Expr& a, const Expr& b) { return bin(precsArithmetic1(), "-", a, b); }
Expr mul(const Expr& a, const Expr& b) { return bin(precsArithmetic1(), "*", a, b); }
Expr divd(const Expr& a, const Expr& b) { return bin(precsArithmetic1(), "/", a, b); }
Expr divdiv(const Expr& a, const Expr& b) { return bin(precsArithmetic1(), "div", a, b); }
Expr modulo(const Expr& a, const Expr& b) { return bin(precsArithmetic1(), "mod", a, b); }
Expr lt(const Expr& a, const Expr& b) { return bin(precsArithmetic2(), "<", a, b); }
Expr le(const Expr& a, const Expr& b) { return bin(precsArithmetic2(), "<=", a, b); }
Expr gt(const Expr& a, const Expr& b) { return bin(precsArithmetic2(), ">", a, b); }
Expr ge(const Expr& a, const Expr& b) { return bin(precsArithmetic2(), ">=", a, b); }
Expr mof(const Expr& a, const Expr& b) { return bin(precsSet(), "in", a, b); }
Expr intsct(const Expr& a, const Expr& b) { return bin(precsSet(), "intsct", a, b); }
Expr unn(const Expr& a, const Expr& b) { return bin(precsSet(), "union", a, b); }
Expr sdiff(const Expr& a, const Expr& b) { return bin(precsSet(), "\\", a, b); }
Expr subset(const Expr& a, const Expr& b) { return bin(precsSet(), "subset", a, b); }
Expr subseteq(const Expr& a, const Expr& b) { return bin(precsSet(), "subseteq", a, b); }
Expr cons(const Expr& a, const Expr& b) { return bin(precsList(), ":", a, b); }
Expr cat(const Expr& a, const Expr& b) { return bin(precsList(), "++", a, b); }
Expr ssub(const Expr& a, const Expr& b) { return bin(precsList(), "--", a, b); }
Expr spfx(const Expr& a, const Expr& b) { return bin(precsList(), "<<", a, b); }
Expr pfx(const Expr& a, const Expr& b) { return bin(precsList(), "<<=", a, b); }
// precsEquality is a trie, not an ordered list like the other tables, so this builder uses precOf
// instead of going through bin.
Expr ne(const Expr& a, const Expr& b) { return Expr::Bin{neqName, precOf(precsEquality(), neqName), a, b}; }

// Equality has its own node, which holds no operator name or precedence, whereas /= is an ordinary
// Bin. Code that walks terms meets two different shapes.
Expr eq(const Expr& a, const Expr& b) { return Expr::Equal{a, b}; }
// Negation shares the text "-" with subtraction; the node kind, App or Bin, tells them apart.
Expr neg(const Expr& ex) { return Expr::App{"-", ex}; }
Expr card(const Expr& ex) { return Expr::App{"card", ex}; }
Expr elems(const Expr& ex) { return Expr::App{"elems", ex}; }
Expr len(const Expr& ex) { return Expr::App{"len", ex}; }
Expr lst(const Expr& ex) { return Expr::App{"lst", ex}; }
Expr frnt(const Expr& ex) { return Expr::App{"frnt", ex}; }
Expr hd(const Expr& ex) { return Expr::App{"hd", ex}; }
Expr tl(const Expr& ex) { return Expr::App{"tl", ex}; }
Expr lnull(const Expr& ex) { return Expr::App{"null", ex}; }
// App takes a single argument, so sequence and index are packed into one product, in that order.
Expr ix(const Expr& s, const Expr& i) { return Expr::App{"ix", Expr::Prod{List<Expr>{s, i}}}; }
Expr sngll(const Expr& ex) { return Expr::Seq{List<Expr>{ex}}; }

// ---- Typed relations ----------------------------------------------------------------------------

namespace {

// The type describes the operands, not the boolean result, unlike bp, whose observation has type
// B. The types must be given in operand order: pmof passes t and then tSet, for the element and
// the set.
Pred rel(const Type& a, const Type& b, const Expr& x) { return Pred::Obs{Type::Tprod{List<Type>{a, b}}, x}; }

}  // namespace

// In this namespace t is the type variable constant, not one of the local tables of that name
// above. Using it on both sides gives the two operands the same type.
Pred equal(const Expr& a, const Expr& b) { return rel(t, t, eq(a, b)); }
Pred equalZ(const Expr& a, const Expr& b) { return rel(Type::Z{}, Type::Z{}, eq(a, b)); }
Pred equalS(const Expr& a, const Expr& b) { return rel(tSet, tSet, eq(a, b)); }
Pred equalL(const Expr& a, const Expr& b) { return rel(tSeq, tSeq, eq(a, b)); }
Pred neq(const Expr& a, const Expr& b) { return rel(t, t, ne(a, b)); }
// The Z, S and L forms negate a typed equality, while neq puts the /= operator inside the
// observation. neqZ(a, b) is Not{Obs{Z x Z, a = b}}, but neq(a, b) is Obs{t x t, a /= b}, so the
// two differ in structure as well as in type.
Pred neqZ(const Expr& a, const Expr& b) { return Pred::Not{equalZ(a, b)}; }
Pred neqS(const Expr& a, const Expr& b) { return Pred::Not{equalS(a, b)}; }
Pred neqL(const Expr& a, const Expr& b) { return Pred::Not{equalL(a, b)}; }
Pred geq(const Expr& a, const Expr& b) { return rel(Type::Z{}, Type::Z{}, ge(a, b)); }
Pred gthan(const Expr& a, const Expr& b) { return rel(Type::Z{}, Type::Z{}, gt(a, b)); }
Pred leq(const Expr& a, const Expr& b) { return rel(Type::Z{}, Type::Z{}, le(a, b)); }
Pred lthan(const Expr& a, const Expr& b) { return rel(Type::Z{}, Type::Z{}, lt(a, b)); }
Pred psubseteq(const Expr& a, const Expr& b) { return rel(tSet, tSet, subseteq(a, b)); }
Pred psubset(const Expr& a, const Expr& b) { return rel(tSet, tSet, subset(a, b)); }
Pred pspfx(const Expr& a, const Expr& b) { return rel(tSeq, tSeq, spfx(a, b)); }
Pred ppfx(const Expr& a, const Expr& b) { return rel(tSeq, tSeq, pfx(a, b)); }
Pred pmof(const Expr& a, const Expr& b) { return rel(t, tSet, mof(a, b)); }
// With a single operand there is no product: the observation's type is the sequence type itself.
Pred plnull(const Expr& ex) { return Pred::Obs{tSeq.get(), lnull(ex)}; }

// ---- Laws -----------------------------------------------------------------------------------------

std::pair<std::string, Law> addSCtrue(const std::pair<std::string, Pred>& named) {
    return {named.first, {named.second, SideCond::SCtrue{}}};
}

std::pair<std::string, Pred> domOfDefn(const std::string& name, const Expr& ex, const Pred& p) {
    std::vector<Pred> defined;
    eachChild(ex, [&](const Expr& a) { defined.push_back(Pred::Defd{Type::Tarb{}, a}); });
    // p goes in last, after the operands' definedness conditions, so for e1 / e2 the list has
    // three entries and the right side is their conjunction.
    defined.push_back(p);
    // One entry means that the expression had no operands and the list holds just p. It is then
    // used directly, which avoids a conjunction of one element.
    Pred rhs = defined.size() == 1 ? p : Pred(Pred::And{List<Pred>(std::move(defined))});
    return {"DOD-" + name, Pred::Eqv{Pred::Defd{Type::Tarb{}, ex}, std::move(rhs)}};
}

}  // namespace dsl
}  // namespace pel
