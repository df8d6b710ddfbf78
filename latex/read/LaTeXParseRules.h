// The shared part of the Z grammar's sources (LaTeXParse*.cpp, one per
// section of the grammar: names and tokens, type terms, expressions,
// predicates, schema expressions, documents): the result combinators in the
// parser library's semantics, the failures known in advance, the parsers
// of the productions that the library's derived forms run, and the guards
// every production passes. Included by those sources only.
#pragma once

#include <algorithm>
#include <array>

#include "core/Datatypes.h"
#include "latex/read/ZParseInput.h"
#include "latex/read/ZHelpers.h"

namespace pel {

namespace zparse {

// ---- Results in the library's semantics ------------------------------------------

template <class R>
ZPR<R> ret(R v, TokenIndex i) {
    ZPR<R> r;
    r.parses.push_back(ParseItem<R>{std::move(v), {}, i});
    return r;
}

inline ZPR<Unit> cutAt(TokenIndex i) {
    ZPR<Unit> r = ret(Unit{}, i);
    r.seencut = true;
    return r;
}

// p >>= k, k taking the value and the rest.
template <class A, class K>
auto bindR(const ZIn& in, ZPR<A>&& r, K k) -> decltype(k(std::declval<const A&>(), TokenIndex{})) {
    using Out = decltype(k(std::declval<const A&>(), TokenIndex{}));
    Out out;
    out.seencut = r.seencut;
    out.besterror = std::move(r.besterror);
    for (ParseItem<A>& a : r.parses) {
        Out c = k(a.value, a.rest);
        for (auto& b : c.parses) {
            if (!a.errors.empty()) b.errors.insert(b.errors.begin(), a.errors.begin(), a.errors.end());
            out.parses.push_back(std::move(b));
        }
        keepBetter(in, out.besterror, std::move(c.besterror));
        if (c.seencut) {
            out.seencut = true;
            break;
        }
    }
    return out;
}

// p >> q.
template <class A, class Q>
auto thenR(const ZIn& in, ZPR<A>&& r, Q q) {
    return bindR(in, std::move(r), [&](const A&, TokenIndex j) { return q(j); });
}

// p +++ q, q run unless p passed a cut.
template <class R, class Q>
ZPR<R> alt(const ZIn& in, ZPR<R>&& r1, Q q) {
    if (r1.seencut) {
        if (r1.parses.size() > 1) r1.parses.resize(1);
        return std::move(r1);
    }
    ZPR<R> r2 = q();
    if (r1.parses.empty() && !r2.parses.empty()) r1.parses.push_back(std::move(r2.parses.front()));
    if (r1.parses.size() > 1) r1.parses.resize(1);
    r1.seencut = r2.seencut;
    keepBetter(in, r1.besterror, std::move(r2.besterror));
    return std::move(r1);
}

// fmap.
template <class A, class F>
auto mapR(ZPR<A>&& r, F f) -> ZPR<std::decay_t<decltype(f(std::declval<const A&>()))>> {
    using B = std::decay_t<decltype(f(std::declval<const A&>()))>;
    ZPR<B> out;
    out.seencut = r.seencut;
    out.besterror = std::move(r.besterror);
    for (ParseItem<A>& a : r.parses) out.parses.push_back(ParseItem<B>{f(a.value), std::move(a.errors), a.rest});
    return out;
}

template <class A>
List<A> listOf(const std::vector<A>& v) {
    return List<A>(v);
}

template <class A>
List<A> consL(const A& x, const List<A>& xs) {
    std::vector<A> v;
    v.reserve(xs.size() + 1);
    v.push_back(x);
    for (const A& y : xs) v.push_back(y);
    return List<A>(std::move(v));
}

template <class A>
List<A> concatL(const std::vector<List<A>>& xss) {
    std::vector<A> v;
    for (const List<A>& xs : xss)
        for (const A& x : xs) v.push_back(x);
    return List<A>(std::move(v));
}

inline std::string noBackslashes(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '\\') out += c;
    return out;
}

inline std::string noBraces(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '{' && c != '}') out += c;
    return out;
}

inline const Msg& symMessage(Symbol s) {
    static const std::array<Msg, kSymbolCount> msgs = [] {
        std::array<Msg, kSymbolCount> a;
        for (int k = 0; k < kSymbolCount; ++k) {
            const auto sy = static_cast<Symbol>(k);
            a[static_cast<std::size_t>(k)] = permanentText("expected " + showLexToken(T::L_SYM{sy}));
        }
        return a;
    }();
    return msgs[static_cast<std::size_t>(s)];
}

inline Msg msg(const char* m) { return permanentText(m); }

inline const std::string kRangeTail = " is out of range: numbers lie between -2147483648 and 2147483647";

inline bool fitsInt32(const BigInt& n) { return n >= BigInt(-2147483648LL) && n <= BigInt(2147483647LL); }

// ---- Failures known in advance -------------------------------------------------------
//
// Where the token in front of a production starts none of its
// alternatives, every alternative fails at that token without a cut, so
// the production's result is known: no parse, no cut, and the error of the
// alternative tried last (at one token the later error wins; at the end of
// the input every error is the end-of-input one). The fast paths below
// give that result directly; each names the message its full run ends
// with.

inline const LexToken* tokenAt(const ZIn& in, TokenIndex i) { return i < in.size() ? &in.at(i).tokenValue : nullptr; }

inline bool symbolIs(const LexToken* t, Symbol s) {
    if (t == nullptr) return false;
    const auto* y = t->get<T::L_SYM>();
    return y && y->sym == s;
}

// The first token from i that is not a line break.
inline TokenIndex pastBreaks(const ZIn& in, TokenIndex i) {
    while (symbolIs(tokenAt(in, i), Symbol::DBLBACKSLASH)) ++i;
    return i;
}

// The first token past the breaks from i, when it is none of the operator
// symbols symOf(o) of ops.
template <class Ops, class SymOf>
std::optional<TokenIndex> noneAfterBreaks(const ZIn& in, TokenIndex i, const Ops& ops, SymOf symOf) {
    const TokenIndex j = pastBreaks(in, i);
    const LexToken* t = tokenAt(in, j);
    for (const auto& o : ops)
        if (symbolIs(t, symOf(o))) return std::nullopt;
    return j;
}

// No parse, no cut, the error m at j (the end-of-input error at the end).
template <class R>
ZPR<R> failedAt(const ZIn& in, TokenIndex j, const Msg& m) {
    ZPR<R> r;
    r.besterror = j >= in.size() ? ErrorPoint{kAtEnd, endOfInputMessage()} : ErrorPoint{j, m};
    return r;
}

// Whether an expression atom can start with the token: a name, number,
// given value, bracket, display, schema name.
inline bool startsAtom(const LexToken* t) {
    if (t == nullptr) return false;
    switch (t->kind()) {
        case LexToken::kL_WORD:
        case LexToken::kL_NUMBER:
        case LexToken::kL_GIVENVAL: return true;
        case LexToken::kL_SYM: {
            const Symbol y = t->as<T::L_SYM>().sym;
            return y == Symbol::OPENPAREN || y == Symbol::OPENSET || y == Symbol::LANGLE || y == Symbol::DELTA ||
                   y == Symbol::XI;
        }
        case LexToken::kL_BEGIN: case LexToken::kL_END: case LexToken::kL_PROPNAME:
        case LexToken::kL_THEORYID: case LexToken::kL_EVARNAME: case LexToken::kL_QVARSEP:
        case LexToken::kL_QVAR: case LexToken::kL_QQVAR: case LexToken::kL_QQVARLIST:
        case LexToken::kL_TVARNAME: case LexToken::kL_TFREENAME: case LexToken::kL_INFIXOP:
        case LexToken::kL_IN_FUN: case LexToken::kL_IN_REL: case LexToken::kL_IN_GEN:
        case LexToken::kL_PRE_REL: case LexToken::kL_PRE_GEN: case LexToken::kL_POST_FUN:
        case LexToken::kL_STROKE: case LexToken::kL_ERROR: return false;
    }
    return false;
}

inline const Msg& wordMessage() {
    static const Msg m = permanentText("word expected");
    return m;
}

inline ZExpr opCall(const ZVar& op, const ZExpr& l, const ZExpr& r) {
    return ZExpr::ZCall{ZExpr::ZVar{op}, ZExpr::ZTuple{List<ZExpr>{l, r}}};
}



template <class K>
bool isKind(const ZIn& in, TokenIndex i) {
    return i < in.size() && in.at(i).tokenValue.get<K>() != nullptr;
}

inline bool isSymbolAt(const ZIn& in, TokenIndex i, Symbol s) {
    if (i >= in.size()) return false;
    const auto* t = in.at(i).tokenValue.get<T::L_SYM>();
    return t && t->sym == s;
}



template <class K>
std::string textOf(const LexToken& t) {
    return t.get<K>()->text;
}

}  // namespace zparse

using namespace zparse;

}  // namespace pel
