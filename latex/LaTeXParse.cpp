/*
 * Reads specifications written in LaTeX, and single names, expressions, predicates and schema
 * expressions, into syntax trees by recursive descent with ordered alternatives. An exported
 * reader lexes the text, builds a ZGrammar on a large stack and runs one rule at token 0; rules
 * call each other with token positions and return a ZPR, which holds parses, the best error so far
 * and a cut flag. The small combinators bindR, thenR, alt and mapR join these results. Rules share
 * the memo tables, the nesting count and stopped_, which, once set, makes the remaining rules fail
 * behind a cut. The grammar must be built on the stack it runs on, because its constructor records
 * that stack's floor.
 */
#include "latex/LaTeXParse.h"

#include <algorithm>
#include <array>

#include "core/Datatypes.h"
#include "latex/LargeStack.h"
#include "latex/ZHelpers.h"

namespace pel {

// The lowest stack address a recursive reader may reach (the text reader's
// guard, syntax/Parser.h, whose names clash with this library's).
std::uintptr_t stackFloor();

namespace {

using V = LexToken;
using T = LexToken;
using Msg = std::shared_ptr<const std::string>;
// A parser value of the combinator library over these tokens. The rules themselves are member
// functions from a start position to a ZPR, and they are wrapped as P where a combinator such as
// many or sepby1 has to hold them.
template <class R>
using P = EParser<V, R>;
// What an infix operator parses to: a function that the chain combinators apply to the operands on
// its left and right, so that tree building stays with the operator.
template <class A>
using Fn2 = std::function<A(const A&, const A&)>;

// ---- Results in the library's semantics ------------------------------------------

template <class R>
ZPR<R> ret(R v, TokenIndex i) {
    // Succeeds at i without reading a token. The empty list is the parse's own errors, and neither
    // a best error nor a cut is set.
    ZPR<R> r;
    r.parses.push_back(ParseItem<R>{std::move(v), {}, i});
    return r;
}

// Reads nothing and marks the reading as committed. Sequenced after a token, it makes an enclosing
// alt give up its other alternatives even if what follows fails.
ZPR<Unit> cutAt(TokenIndex i) {
    ZPR<Unit> r = ret(Unit{}, i);
    r.seencut = true;
    return r;
}

// p >>= k, k taking the value and the rest.
template <class A, class K>
auto bindR(const ZIn& in, ZPR<A>&& r, K k) -> decltype(k(std::declval<const A&>(), TokenIndex{})) {
    using Out = decltype(k(std::declval<const A&>(), TokenIndex{}));
    Out out;
    // A cut already passed by p stays in force for the whole sequence, even when every
    // continuation fails and no parse is left.
    out.seencut = r.seencut;
    out.besterror = std::move(r.besterror);
    // Each parse of p is continued from its own rest position. If p has no parse, k is not called
    // and the result is just p's error and cut.
    for (ParseItem<A>& a : r.parses) {
        Out c = k(a.value, a.rest);
        for (auto& b : c.parses) {
            // Errors attached to the first part go in front of those of the second, so they stay
            // in reading order.
            if (!a.errors.empty()) b.errors.insert(b.errors.begin(), a.errors.begin(), a.errors.end());
            out.parses.push_back(std::move(b));
        }
        // The best error is merged even when the continuation succeeded, because a later rule may
        // fail earlier in the text than the point reached here.
        keepBetter(in, out.besterror, std::move(c.besterror));
        // A cut inside the continuation commits to the present parse of p, so p's remaining parses
        // are dropped.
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
    // The value of p is thrown away, but its errors and cut still pass through bindR. Capturing q
    // by reference is sound because bindR calls the lambda before it returns.
    return bindR(in, std::move(r), [&](const A&, TokenIndex j) { return q(j); });
}

// p +++ q, q run unless p passed a cut.
template <class R, class Q>
ZPR<R> alt(const ZIn& in, ZPR<R>&& r1, Q q) {
    // Once p has passed a cut, q is not run at all and p's result stands, be it a parse or a
    // failure. One parse is kept at most, so the choice is deterministic.
    if (r1.seencut) {
        if (r1.parses.size() > 1) r1.parses.resize(1);
        return std::move(r1);
    }
    // q runs even when p already has a parse, because its error may be the better one to report.
    // Alternatives that start alike therefore reread the same tokens, which is what makes the memo
    // tables in nested worthwhile.
    ZPR<R> r2 = q();
    // The first parse wins: p's if it has one, otherwise q's first. The order in which
    // alternatives are written thus decides between two readings of the same text.
    if (r1.parses.empty() && !r2.parses.empty()) r1.parses.push_back(std::move(r2.parses.front()));
    if (r1.parses.size() > 1) r1.parses.resize(1);
    // p has no cut at this point, so the flag of q alone decides, even where the parse kept is
    // p's.
    r1.seencut = r2.seencut;
    keepBetter(in, r1.besterror, std::move(r2.besterror));
    return std::move(r1);
}

// fmap.
template <class A, class F>
auto mapR(ZPR<A>&& r, F f) -> ZPR<std::decay_t<decltype(f(std::declval<const A&>()))>> {
    using B = std::decay_t<decltype(f(std::declval<const A&>()))>;
    // Changes the values only: rest positions, attached errors, best error and cut are carried
    // over. f is not called for a failed result, so it may rely on tokens that the parser has
    // checked.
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
    // Copies the whole tail, so a call costs time in proportion to the length of xs.
    std::vector<A> v;
    v.reserve(xs.size() + 1);
    v.push_back(x);
    for (const A& y : xs) v.push_back(y);
    return List<A>(std::move(v));
}

template <class A>
List<A> concatL(const std::vector<List<A>>& xss) {
    // Keeps the order of the lists and of the elements within each; empty lists add nothing.
    std::vector<A> v;
    for (const List<A>& xs : xss)
        for (const A& x : xs) v.push_back(x);
    return List<A>(std::move(v));
}

// Drops the backslashes wherever they stand, not just at the front: \foo\_bar becomes foo_bar.
std::string noBackslashes(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '\\') out += c;
    return out;
}

// Drops braces at any place in the text, so {ab} becomes ab.
std::string noBraces(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '{' && c != '}') out += c;
    return out;
}

const Msg& symMessage(Symbol s) {
    // The table is built once, on the first call, and indexed by the symbol's numeric value. This
    // relies on the values of Symbol running from 0 to kSymbolCount - 1.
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

Msg msg(const char* m) { return permanentText(m); }

const std::string kRangeTail = " is out of range: numbers lie between -2147483648 and 2147483647";

// Both bounds are included: 2147483647 fits and 2147483648 does not.
bool fitsInt32(const BigInt& n) { return n >= BigInt(-2147483648LL) && n <= BigInt(2147483647LL); }

// ---- Failures known in advance -------------------------------------------------------
//
// Where the token in front of a production starts none of its
// alternatives, every alternative fails at that token without a cut, so
// the production's result is known: no parse, no cut, and the error of the
// alternative tried last (at one token the later error wins; at the end of
// the input every error is the end-of-input one). The fast paths below
// give that result directly; each names the message its full run ends
// with.

const LexToken* tokenAt(const ZIn& in, TokenIndex i) { return i < in.size() ? &in.at(i).tokenValue : nullptr; }

// A null token, which tokenAt gives past the end, matches no symbol, so callers need no bounds
// check of their own.
bool symbolIs(const LexToken* t, Symbol s) {
    if (t == nullptr) return false;
    const auto* y = t->get<T::L_SYM>();
    return y && y->sym == s;
}

// The first token from i that is not a line break.
TokenIndex pastBreaks(const ZIn& in, TokenIndex i) {
    while (symbolIs(tokenAt(in, i), Symbol::DBLBACKSLASH)) ++i;
    // May be the position past the last token, since tokenAt gives null there and ends the loop.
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
    // A position means that no operator can match and the caller may fail there at once; nullopt
    // means that one of them is present and the full parser has to run.
    return j;
}

// No parse, no cut, the error m at j (the end-of-input error at the end).
template <class R>
ZPR<R> failedAt(const ZIn& in, TokenIndex j, const Msg& m) {
    ZPR<R> r;
    // At or past the end the given message is replaced by the end-of-input error, just as satm
    // does, so the fast paths and the full rules report alike.
    r.besterror = j >= in.size() ? ErrorPoint{kAtEnd, endOfInputMessage()} : ErrorPoint{j, m};
    return r;
}

// Whether an expression atom can start with the token: a name, number,
// given value, bracket, display, schema name.
bool startsAtom(const LexToken* t) {
    // This test must stay in step with the alternatives of zexprAtomBody. zexpr and zexprAtomBody
    // reject a token on its word alone, so a new alternative whose first token is missing here
    // would never be tried.
    if (t == nullptr) return false;
    switch (t->kind()) {
        case LexToken::kL_WORD:
        case LexToken::kL_NUMBER:
        case LexToken::kL_GIVENVAL: return true;
        case LexToken::kL_SYM: {
            const Symbol y = t->as<T::L_SYM>().sym;
            // The parenthesis opens a tuple, a bracketed expression, an operator name or a lambda;
            // the set and angle brackets open displays and comprehensions; the last two symbols
            // open a schema name.
            return y == Symbol::OPENPAREN || y == Symbol::OPENSET || y == Symbol::LANGLE || y == Symbol::DELTA ||
                   y == Symbol::XI;
        }
        // The remaining kinds are spelled out and there is no default label, so a compiler that
        // checks switches over enumerations can point here when a kind is added.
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

// zword and the fast paths of the expression rules take the text from here, so both ways of
// failing at an atom give the same message.
const Msg& wordMessage() {
    static const Msg m = permanentText("word expected");
    return m;
}

// An infix application is stored as a call of the operator on a pair: a + b becomes ZCall of the
// variable + and the tuple (a, b).
ZExpr opCall(const ZVar& op, const ZExpr& l, const ZExpr& r) {
    return ZExpr::ZCall{ZExpr::ZVar{op}, ZExpr::ZTuple{List<ZExpr>{l, r}}};
}

}  // namespace

// Gives the error printer its way of showing a token, the same text that symMessage uses after
// "expected".
std::string lexTokenText(const LexToken& t) { return showLexToken(t); }

ParseError zParseError(const ZIn& in, const ErrorPoint& e) { return mkParseError(lexTokenText, in, e); }

// ---- Parsers of the productions ---------------------------------------------------

struct ZGrammar::Parsers {
    // These lists are built once per grammar from the element parsers below, so a rule does not
    // set up many or sepby1 again each time it runs.
    P<std::vector<std::string>> strokes;
    P<std::vector<ZVar>> identList;
    P<std::vector<ZExpr>> exprList, atomList, crossMany;
    // The position kept with each element is where it starts. The rules need it afterwards to say
    // which argument or relation took the term past the depth limit.
    P<std::vector<std::pair<TokenIndex, ZExpr>>> substMany;
    P<std::vector<std::pair<TokenIndex, std::pair<ZVar, ZExpr>>>> relMany;
    P<std::string> stroke;
    P<Unit> comma, entrySep, semiSep, vertSep;
    P<ZVar> ident, declName;
    P<ZExpr> expr, exprAtom, exprCross;
    P<std::pair<TokenIndex, ZExpr>> exprSubstAt;
    P<ZReplacement> replacement;
    P<ZBranch> branch;
    P<List<ZGenFilt>> decl;
    P<ZPred> typeFreeComp, predApply;
    P<ZParas> section;
    P<std::vector<ZVar>> hideGroup;
    P<std::pair<TokenIndex, std::pair<ZVar, ZExpr>>> relPair;
    P<ZExpr> crossOperand;
    P<ZExpr> commaExpr;
    // Indexed by priority, with slot 0 unused: slots 1 to 7 are filled here, and 7 stands for
    // application, which has no operator of its own in inFunOp.
    std::array<P<ZExpr>, 8> inFun;
    std::array<P<Fn2<ZExpr>>, 8> inFunOp;
    P<Fn2<ZExpr>> inGenOp;
    // Indexed by precedence level; the constructor fills slots 4 to 8 only, so zpredLevel must not
    // be asked for an operator at another level.
    std::array<P<ZPred>, 13> predLevel;
    std::array<P<Fn2<ZPred>>, 13> predOp;
    // The constructor fills levels 2 to 9 here and operators 2 to 8 in sexprOp; level 9 is the
    // hiding rule, the tightest operand.
    std::array<P<ZSExpr>, 11> sexprLevel;
    std::array<P<Fn2<ZSExpr>>, 11> sexprOp;
};

// Defined here because Parsers is complete at this point, which deleting the object behind p_
// requires.
ZGrammar::~ZGrammar() = default;

ZGrammar::ZGrammar(std::vector<LexTok> tokens)
    : in_{std::make_shared<const std::vector<LexTok>>(std::move(tokens))}, p_(std::make_unique<Parsers>()) {
    // One slot more than there are tokens, because a rule may also be started at the end of the
    // input. With 3 tokens the valid positions are 0 to 3.
    const std::size_t n = in_.size() + 1;
    // A zero in at says that nothing is recorded at that position. Any other value k stands for
    // entry k - 1, so resize alone leaves the tables empty.
    for (auto* m : {&memoPred_, &memoType_, &memoTypeProd_, &memoAtomPred_}) m->at.resize(n);
    for (auto* m : {&memoExpr_, &memoAtomExpr_}) m->at.resize(n);
    for (auto* m : {&memoSExpr_, &memoAtomSExpr_}) m->at.resize(n);
    // The floor belongs to the stack in use now: the large stack's if we run on one, otherwise the
    // ordinary one. A rule run later on a different stack would be compared with the wrong
    // address.
    stackFloor_ = largeStackFloor() != 0 ? largeStackFloor() : stackFloor();

    Parsers& p = *p_;
    // The parsers capture this, so the grammar must stay at its address for as long as they are
    // used. They ignore the input handed to them and read in_.
    auto wrap = [this]<class R>(ZPR<R> (ZGrammar::*f)(TokenIndex)) {
        return P<R>([this, f](const ZIn&, TokenIndex i) { return (this->*f)(i); });
    };
    // The element parsers are set before the combinators made from them. Keep that order when
    // adding one, since a combinator that copies its argument would otherwise copy an empty
    // parser.
    p.stroke = wrap(&ZGrammar::zstroke);
    p.comma = wrap(&ZGrammar::zcomma);
    p.strokes = many(p.stroke);
    // Separates the entries of a section: one line break, one semicolon or one \also symbol.
    // sectionNamed's use of many1 lets several of them stand in a row.
    p.entrySep = P<Unit>([this](const ZIn&, TokenIndex i) {
        auto one = [this](Symbol s, TokenIndex j) { return mapR(sym(s, j), [](const V&) { return Unit{}; }); };
        return alt(in_, alt(in_, one(Symbol::DBLBACKSLASH, i), [&] { return one(Symbol::SEMICOLON, i); }),
                   [&] { return one(Symbol::ALSO, i); });
    });
    // A semicolon with optional line breaks on either side. If no semicolon follows, the breaks
    // are not consumed, because the whole parser fails and its caller goes on from i.
    p.semiSep = P<Unit>([this](const ZIn&, TokenIndex i) {
        return thenR(in_, thenR(in_, zbreaks(i), [&](TokenIndex j) { return sym(Symbol::SEMICOLON, j); }),
                     [&](TokenIndex j) { return zbreaks(j); });
    });
    p.vertSep = P<Unit>([this](const ZIn&, TokenIndex i) {
        return thenR(in_, thenR(in_, zbreaks(i), [&](TokenIndex j) { return sym(Symbol::VERT, j); }),
                     [&](TokenIndex j) { return zbreaks(j); });
    });
    p.ident = wrap(&ZGrammar::zident);
    p.declName = wrap(&ZGrammar::zdeclName);
    p.expr = wrap(&ZGrammar::zexpr);
    p.exprAtom = wrap(&ZGrammar::zexprAtom);
    p.identList = sepby1(p.ident, p.comma);
    p.exprList = sepby1(p.expr, p.comma);
    p.atomList = sepby1(p.exprAtom, p.comma);
    // Pairs the value with i, the start of the argument, which zexprApply passes to chained.
    p.exprSubstAt = P<std::pair<TokenIndex, ZExpr>>([this](const ZIn&, TokenIndex i) {
        return mapR(zexprSubst(i), [i](const ZExpr& e) { return std::pair(i, e); });
    });
    p.replacement = wrap(&ZGrammar::zreplacement);
    p.branch = wrap(&ZGrammar::zbranch);
    p.decl = wrap(&ZGrammar::zdecl);
    p.typeFreeComp = wrap(&ZGrammar::ztypeFreeComp);
    p.predApply = wrap(&ZGrammar::zpredApply);
    p.section = wrap(&ZGrammar::zsection);
    // Reads one hiding step, the hiding symbol and a bracketed list of names, with breaks allowed
    // before and after the symbol but not inside the list by this rule itself; zcomma skips breaks
    // around its commas.
    p.hideGroup = P<std::vector<ZVar>>([this](const ZIn&, TokenIndex i) {
        auto r = thenR(in_, zbreaks(i), [&](TokenIndex j) { return sym(Symbol::HIDE, j); });
        auto r2 = thenR(in_, std::move(r), [&](TokenIndex j) { return zbreaks(j); });
        auto r3 = thenR(in_, std::move(r2), [&](TokenIndex j) { return sym(Symbol::OPENPAREN, j); });
        auto r4 = thenR(in_, std::move(r3), [&](TokenIndex j) { return sepby1(p_->declName, p_->comma).run(in_, j); });
        return bindR(in_, std::move(r4), [&](const std::vector<ZVar>& vs, TokenIndex j) {
            return mapR(sym(Symbol::CLOSEPAREN, j), [&](const V&) { return vs; });
        });
    });
    p.relPair = P<std::pair<TokenIndex, std::pair<ZVar, ZExpr>>>([this](const ZIn&, TokenIndex i) {
        // After a stop the shortcut is skipped, because the full path must answer with stopResult.
        // An ordinary failure without a cut would let other alternatives go on. The other fast
        // paths test stopped_ for the same reason.
        if (!stopped_) {
            // Fails as zinRelWord does when no relation follows the breaks.
            static const Msg inRel = msg("in-rel expected");
            const TokenIndex j = pastBreaks(in_, i);
            const LexToken* t = tokenAt(in_, j);
            if (!(t && t->get<T::L_IN_REL>()))
                return failedAt<std::pair<TokenIndex, std::pair<ZVar, ZExpr>>>(in_, j, inRel);
        }
        // zbreaks has already run when j is taken, so j is the position of the relation token
        // itself and not of a break in front of it. The relation is read without strokes here.
        auto r = thenR(in_, zbreaks(i), [&](TokenIndex j) {
            return mapR(zinRelWord(j), [j](const std::string& w) { return std::pair(j, make_zvar(w, {})); });
        });
        return bindR(in_, std::move(r), [&](const std::pair<TokenIndex, ZVar>& op, TokenIndex j) {
            return thenR(in_, zbreaks(j), [&](TokenIndex k) {
                return mapR(zexpr(k), [&](const ZExpr& e) { return std::pair(op.first, std::pair(op.second, e)); });
            });
        });
    });
    // One further factor of a cross product. Its operand is an infix expression of priority 1 or
    // tighter, so a conditional or an in-gen expression has to be bracketed to be a factor.
    p.crossOperand = P<ZExpr>([this](const ZIn&, TokenIndex i) {
        if (!stopped_) {
            const TokenIndex j = pastBreaks(in_, i);
            if (!symbolIs(tokenAt(in_, j), Symbol::CROSS)) return failedAt<ZExpr>(in_, j, symMessage(Symbol::CROSS));
        }
        auto r = thenR(in_, zbreaks(i), [&](TokenIndex j) { return sym(Symbol::CROSS, j); });
        auto r2 = thenR(in_, std::move(r), [&](TokenIndex j) { return zbreaks(j); });
        return thenR(in_, std::move(r2), [&](TokenIndex j) { return zexprInFun(1, j); });
    });
    p.commaExpr = P<ZExpr>([this](const ZIn&, TokenIndex i) {
        return thenR(in_, zcomma(i), [&](TokenIndex j) { return zexpr(j); });
    });
    // k is captured by value: the parser outlives the loop, and a reference to k would dangle.
    for (std::int32_t k = 1; k <= 7; ++k) {
        p.inFun[static_cast<std::size_t>(k)] =
            P<ZExpr>([this, k](const ZIn&, TokenIndex i) { return zexprInFun(k, i); });
    }
    for (std::int32_t k = 1; k <= 6; ++k) {
        p.inFunOp[static_cast<std::size_t>(k)] = P<Fn2<ZExpr>>([this, k](const ZIn&, TokenIndex i) {
            if (!stopped_) {
                // No operator of this priority (nor, at priority 4, a minus
                // sign) after the breaks: zinFunName fails with its last
                // alternative's error.
                static const Msg syntax = msg("Syntax error");
                const TokenIndex j = pastBreaks(in_, i);
                const LexToken* t = tokenAt(in_, j);
                const auto* f = t ? t->get<T::L_IN_FUN>() : nullptr;
                // The minus sign is a plain symbol and not an in-fun token, so it is let through
                // by hand, and at priority 4 only. zinFunName treats it in the same way.
                const bool minus = k == 4 && symbolIs(t, Symbol::HYPHEN);
                // The message must be the one zinFunName ends with: at priority 4 its last
                // alternative looks for the minus sign, at the others it fails with the syntax
                // error.
                if (!(f && f->priority == k) && !minus)
                    return failedAt<Fn2<ZExpr>>(in_, j, k == 4 ? symMessage(Symbol::HYPHEN) : syntax);
            }
            auto r = thenR(in_, zbreaks(i), [&](TokenIndex j) { return zinFunName(k, j); });
            return bindR(in_, std::move(r), [&](const ZVar& op, TokenIndex j) {
                // zinFunName ends with the strokes, so the breaks that may follow a decorated
                // operator are still to be skipped here.
                return mapR(zbreaks(j), [this, op, i](const Unit&) {
                    return Fn2<ZExpr>([this, op, i](const ZExpr& l, const ZExpr& r) {
                        // The operator is one level above its taller operand. A chain is built in
                        // a loop and not by recursion, so nested does not see it grow: a + b + c +
                        // d makes three calls, each inside the next, and this height is what
                        // limits them.
                        const int h = 1 + std::max(exprHeights_.height(l), exprHeights_.height(r));
                        return chained(exprHeights_, i, opCall(op, l, r), h);
                    });
                });
            });
        });
    }
    p.inGenOp = P<Fn2<ZExpr>>([this](const ZIn&, TokenIndex i) {
        if (!stopped_) {
            static const Msg inGen = msg("in-gen expected");
            const TokenIndex j = pastBreaks(in_, i);
            const LexToken* t = tokenAt(in_, j);
            if (!(t && t->get<T::L_IN_GEN>())) return failedAt<Fn2<ZExpr>>(in_, j, inGen);
        }
        // No breaks are skipped here: zinGenName takes those before the word and those directly
        // after it. this, the operator and the position are captured by value because the function
        // is applied after this call has returned.
        return mapR(zinGenName(i), [this, i](const ZVar& op) {
            return Fn2<ZExpr>([this, op, i](const ZExpr& l, const ZExpr& r) {
                const int h = 1 + std::max(exprHeights_.height(l), exprHeights_.height(r));
                return chained(exprHeights_, i, opCall(op, l, r), h);
            });
        });
    });
    p.exprCross = P<ZExpr>([this](const ZIn&, TokenIndex i) { return zexprCross(i); });
    // Needs at least one further factor, so that a lone expression fails here and zexprCross keeps
    // it as it is, without a product of one.
    p.crossMany = many1(p.crossOperand);
    p.substMany = many(p.exprSubstAt);
    p.relMany = many(p.relPair);

    // Predicate connectives, levels 4 to 8: each operator between optional
    // line breaks.
    struct PredOp {
        // One operator of a level. Several symbols may share a kind and then build the same node.
        Symbol s;
        int kind;  // 0 ZIff, 1 ZImplies, 2 CSeqComp, 3 ZOr, 4 CIntChoice, 5 ZAnd, 6 CExtChoice, 7 CGuard
    };
    auto predOpParser = [this](std::vector<PredOp> ops) {
        // ops is copied into the parser, which outlives the call. The list must not be empty,
        // since its first and last elements are read without a check.
        return P<Fn2<ZPred>>([this, ops](const ZIn&, TokenIndex i) {
            // None of the operators after the breaks: the last one's error.
            if (!stopped_)
                if (const auto j = noneAfterBreaks(in_, i, ops, [](const PredOp& o) { return o.s; }))
                    return failedAt<Fn2<ZPred>>(in_, *j, symMessage(ops.back().s));
            auto one = [&](const PredOp& o) {
                auto r = thenR(in_, zbreaks(i), [&](TokenIndex j) { return sym(o.s, j); });
                auto r2 = thenR(in_, std::move(r), [&](TokenIndex j) { return zbreaks(j); });
                // Copied out of o because the function built below lives longer than this call.
                const int kind = o.kind;
                return mapR(std::move(r2), [this, kind, i](const Unit&) {
                    return Fn2<ZPred>([this, kind, i](const ZPred& a, const ZPred& b) {
                        ZPred node;
                        switch (kind) {
                            case 0: node = ZPred::ZIff{a, b}; break;
                            case 1: node = ZPred::ZImplies{a, b}; break;
                            case 2: node = ZPred::CSeqComp{a, b}; break;
                            case 3: node = ZPred::ZOr{a, b}; break;
                            case 4: node = ZPred::CIntChoice{a, b}; break;
                            case 5: node = ZPred::ZAnd{a, b}; break;
                            case 6: node = ZPred::CExtChoice{a, b}; break;
                            default: node = ZPred::CGuard{a, b}; break;
                        }
                        // Chains of connectives grow in the chain combinator's loop, so their
                        // height is counted here, as it is for infix expressions.
                        const int h = 1 + std::max(predHeights_.height(a), predHeights_.height(b));
                        return chained(predHeights_, i, node, h);
                    });
                });
            };
            // The operators are tried in the order listed. Their symbols differ, so one at most
            // can match, and when none does the last one's message remains, which is the one the
            // fast path gives.
            ZPR<Fn2<ZPred>> r = one(ops.front());
            for (std::size_t k = 1; k < ops.size(); ++k) r = alt(in_, std::move(r), [&] { return one(ops[k]); });
            return r;
        });
    };
    // The levels run from loosest to tightest, so a IMPLIES b LAND c reads as ZImplies{a, ZAnd{b,
    // c}}: level 5 takes its operands from level 6, and these reach down to level 8.
    p.predOp[4] = predOpParser({{Symbol::IFF, 0}});
    p.predOp[5] = predOpParser({{Symbol::IMPLIES, 1}});
    p.predOp[6] = predOpParser({{Symbol::SEQ, 2}});
    p.predOp[7] = predOpParser({{Symbol::LOR, 3}, {Symbol::INTCHOICE, 4}, {Symbol::NDETC, 4}});
    p.predOp[8] = predOpParser({{Symbol::AND, 5}, {Symbol::LAND, 5}, {Symbol::EC, 6}, {Symbol::GUARD, 7}});
    for (int k = 4; k <= 8; ++k) {
        p.predLevel[static_cast<std::size_t>(k)] =
            P<ZPred>([this, k](const ZIn&, TokenIndex i) { return zpredLevel(k, i); });
    }

    // Schema operators, levels 2 to 8.
    auto sexprOpParser = [this](std::vector<std::pair<Symbol, ZS2Op>> ops) {
        // Built like predOpParser, but the node depends only on the ZS2Op, so no switch over kinds
        // is needed.
        return P<Fn2<ZSExpr>>([this, ops](const ZIn&, TokenIndex i) {
            if (!stopped_)
                if (const auto j = noneAfterBreaks(in_, i, ops, [](const auto& o) { return o.first; }))
                    return failedAt<Fn2<ZSExpr>>(in_, *j, symMessage(ops.back().first));
            auto one = [&](const std::pair<Symbol, ZS2Op>& o) {
                auto r = thenR(in_, zbreaks(i), [&](TokenIndex j) { return sym(o.first, j); });
                auto r2 = thenR(in_, std::move(r), [&](TokenIndex j) { return zbreaks(j); });
                const ZS2Op op = o.second;
                return mapR(std::move(r2), [this, op, i](const Unit&) {
                    return Fn2<ZSExpr>([this, op, i](const ZSExpr& a, const ZSExpr& b) {
                        const int h = 1 + std::max(sexprHeights_.height(a), sexprHeights_.height(b));
                        return chained(sexprHeights_, i, ZSExpr(ZSExpr::ZS2{op, a, b}), h);
                    });
                });
            };
            ZPR<Fn2<ZSExpr>> r = one(ops.front());
            for (std::size_t k = 1; k < ops.size(); ++k) r = alt(in_, std::move(r), [&] { return one(ops[k]); });
            return r;
        });
    };
    // From loosest to tightest again, but the numbering differs from that of the predicates:
    // implication is level 6 here and level 5 there, and the chain rules test these numbers.
    p.sexprOp[2] = sexprOpParser({{Symbol::PIPE, ZS2Op::ZSPipe}});
    p.sexprOp[3] = sexprOpParser({{Symbol::SEMICOLON, ZS2Op::ZSSemi}});
    p.sexprOp[4] = sexprOpParser({{Symbol::PROJECT, ZS2Op::ZSProject}});
    p.sexprOp[5] = sexprOpParser({{Symbol::IFF, ZS2Op::ZSIff}});
    p.sexprOp[6] = sexprOpParser({{Symbol::IMPLIES, ZS2Op::ZSImplies}});
    p.sexprOp[7] = sexprOpParser({{Symbol::LOR, ZS2Op::ZSOr}});
    p.sexprOp[8] = sexprOpParser({{Symbol::AND, ZS2Op::ZSAnd}, {Symbol::LAND, ZS2Op::ZSAnd}});
    // Goes one past the last operator level, because level 8 needs level 9 as its operand parser.
    for (int k = 2; k <= 9; ++k) {
        p.sexprLevel[static_cast<std::size_t>(k)] =
            P<ZSExpr>([this, k](const ZIn&, TokenIndex i) { return zsexprLevel(k, i); });
    }
}

// ---- Guards -------------------------------------------------------------------------

template <class R>
ZPR<R> ZGrammar::stopResult() const {
    ZPR<R> r;
    // The cut keeps alt from trying further alternatives, so a stop travels up through the callers
    // at once. stopped_ must be set before this is called, as it is read without a check.
    r.seencut = true;
    r.besterror = *stopped_;
    return r;
}

void ZGrammar::stop(TokenIndex i) {
    static const Msg nesting = permanentText("nesting too deep: terms may be nested at most " +
                                         std::to_string(kMaxTermDepth) + " levels");
    // The first stop is kept, so what is reported is the place where the limit was met and not a
    // later consequence of it.
    if (!stopped_) stopped_ = in_.error(i, nesting);
}

template <class R, class F>
ZPR<R> ZGrammar::nested(Memo<R>& memo, TokenIndex i, bool counts, F body) {
    // Tested before the memo, so that after a stop not even a recorded success is handed out.
    if (stopped_) return stopResult<R>();
    if (const std::uint32_t k = memo.at[i]; k != 0) {
        const typename Memo<R>::Entry& e = memo.entry(k - 1);
        // A recorded result is reused only if its height still fits above the present depth. With
        // a limit of 100, an entry of height 30 is reused at depth 70, while at depth 71 the body
        // runs again.
        if (depth_ + e.height <= kMaxTermDepth) return e.result;
    }
    // A level counts only if the reading has moved on since the last counted one. If zpred counted
    // at token 5, zexpr called below it at token 5 adds nothing, but zexpr at token 7 does. Thus
    // the limit measures nesting in the text and not the length of the rule chain.
    const bool deeper = counts && static_cast<std::int64_t>(i) > lastPos_;
    // The second test holds for uncounted rules as well: it compares the address of this frame
    // with the floor, which suits a stack growing downwards, and stops before recursion runs off
    // the end.
    if ((deeper && depth_ >= kMaxTermDepth) ||
        reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) <= stackFloor_) {
        stop(i);
        return stopResult<R>();
    }
    const int oldDepth = depth_;
    const int oldReached = reached_;
    const std::int64_t oldPos = lastPos_;
    if (deeper) {
        ++depth_;
        lastPos_ = static_cast<std::int64_t>(i);
    }
    // Starts a fresh high mark for this body; the caller's mark is saved above and merged again
    // afterwards.
    reached_ = depth_;
    ZPR<R> r = body();
    // The level added by this call is part of the height, since the saved depth is the one from
    // before. Entered at depth 4 and raised to 9 below, the rule gets height 5.
    const int height = reached_ - oldDepth;
    reached_ = std::max(oldReached, reached_);
    // Depth and position go back to the caller's values, so the next alternative at the same token
    // is counted from the same start.
    depth_ = oldDepth;
    lastPos_ = oldPos;
    // After a stop r may be cut short, so it is not recorded.
    if (!stopped_) {
        // The slot is looked up again because an older entry may be there, turned down above for
        // its height. It is overwritten rather than added a second time.
        if (const std::uint32_t k = memo.at[i]; k != 0) {
            typename Memo<R>::Entry& e = memo.entry(k - 1);
            e.result = r;
            e.height = height;
        } else {
            // One is added because zero is kept for positions without an entry.
            memo.at[i] = memo.add(r, height) + 1;
        }
    }
    return r;
}

template <class H>
H ZGrammar::chained(Heights<H>& hs, TokenIndex at, H node, int height) {
    // The node is still returned after a stop. The function was called from inside a combinator
    // that expects a value, and the stop takes effect at the next token or nested rule.
    if (height > kMaxTermDepth) stop(at);
    // Recorded under the node's id, so that an operator built on top of this node can ask for its
    // height without walking the tree.
    hs.of[node.nodeId()] = std::pair(node, height);
    return node;
}

// ---- Tokens ---------------------------------------------------------------------------

ZPR<LexToken> ZGrammar::satm(const Msg& m, bool ok, TokenIndex i) {
    // Every rule that reads a token ends up here, so this test stops even the rules that do not go
    // through nested.
    if (stopped_) return stopResult<LexToken>();
    ZPR<LexToken> r;
    // At the end of the input the given message is not used; the error is the end-of-input one
    // whatever was expected.
    if (i >= in_.size()) {
        r.besterror = ErrorPoint{kAtEnd, endOfInputMessage()};
    } else if (ok) {
        // The one place where a position moves past a token that the rules accept through satm. ok
        // has to come from a test of this same token, which callers make with a bounds check.
        r.parses.push_back(ParseItem<LexToken>{in_.at(i).tokenValue, {}, i + 1});
    } else {
        r.besterror = ErrorPoint{i, m};
    }
    return r;
}

ZPR<LexToken> ZGrammar::sym(Symbol s, TokenIndex i) {
    // The comparison is made here and the reading in satm, so that position, end of input and stop
    // are treated alike for symbols and for other tokens.
    bool ok = false;
    if (i < in_.size()) {
        const auto* t = in_.at(i).tokenValue.get<T::L_SYM>();
        ok = t && t->sym == s;
    }
    return satm(symMessage(s), ok, i);
}

namespace {

template <class K>
bool isKind(const ZIn& in, TokenIndex i) {
    // The bounds test comes first, so past the end the answer is false and no token is touched.
    return i < in.size() && in.at(i).tokenValue.get<K>() != nullptr;
}

bool isSymbolAt(const ZIn& in, TokenIndex i, Symbol s) {
    if (i >= in.size()) return false;
    const auto* t = in.at(i).tokenValue.get<T::L_SYM>();
    return t && t->sym == s;
}

}  // namespace

// ---- Line breaks --------------------------------------------------------------------

ZPR<Unit> ZGrammar::zbreaks(TokenIndex i) {
    if (stopped_) return stopResult<Unit>();
    // many over the line breaks, without running it: every step reads one
    // break and records nothing, and the step that fails leaves its error
    // at the first other token.
    TokenIndex j = i;
    while (isSymbolAt(in_, j, Symbol::DBLBACKSLASH)) ++j;
    // Succeeds with zero breaks too, so it can stand wherever breaks are optional.
    ZPR<Unit> r = ret(Unit{}, j);
    // The error is recorded beside the success: it marks the first token that is not a break, and
    // a later failure at that token is weighed against it.
    r.besterror = j >= in_.size() ? ErrorPoint{kAtEnd, endOfInputMessage()}
                                  : ErrorPoint{j, symMessage(Symbol::DBLBACKSLASH)};
    return r;
}

// Breaks on both sides belong to the comma. When no comma follows, the parse fails as a whole, so
// the leading breaks are left for the rule that comes next.
ZPR<Unit> ZGrammar::zcomma(TokenIndex i) {
    if (!stopped_) {
        const TokenIndex j = pastBreaks(in_, i);
        if (!symbolIs(tokenAt(in_, j), Symbol::COMMA)) return failedAt<Unit>(in_, j, symMessage(Symbol::COMMA));
    }
    auto r = thenR(in_, zbreaks(i), [&](TokenIndex j) { return sym(Symbol::COMMA, j); });
    return thenR(in_, std::move(r), [&](TokenIndex j) { return zbreaks(j); });
}

// ---- Names and words ------------------------------------------------------------------

namespace {

template <class K>
std::string textOf(const LexToken& t) {
    // Dereferenced without a check: the token must already be known to be of kind K, as it is for
    // one that satm has let through under isKind<K>.
    return t.get<K>()->text;
}

}  // namespace

ZPR<std::string> ZGrammar::zword(TokenIndex i) {
    // Backslashes are taken out here, so a name written as a command and the same name without its
    // backslash give the same word.
    return mapR(satm(wordMessage(), isKind<T::L_WORD>(in_, i), i),
                [](const V& t) { return noBackslashes(textOf<T::L_WORD>(t)); });
}

ZPR<std::string> ZGrammar::zstroke(TokenIndex i) {
    static const Msg m = msg("stroke expected");
    return mapR(satm(m, isKind<T::L_STROKE>(in_, i), i), [](const V& t) { return textOf<T::L_STROKE>(t); });
}

ZPR<List<std::string>> ZGrammar::zstrokes(TokenIndex i) {
    // Most names carry no stroke, so the empty list is given without running many. zstroke is
    // called only for the error it leaves, which the full path would record as well.
    if (!stopped_ && !isKind<T::L_STROKE>(in_, i)) {
        ZPR<List<std::string>> r = ret(List<std::string>{}, i);
        r.besterror = zstroke(i).besterror;
        return r;
    }
    return mapR(p_->strokes.run(in_, i), [](const std::vector<std::string>& v) { return listOf(v); });
}

ZPR<ZVar> ZGrammar::zident(TokenIndex i) {
    // A name is a word and its strokes. Since zstrokes accepts none at all, a word alone is enough
    // for a name.
    return bindR(in_, zword(i), [&](const std::string& w, TokenIndex j) {
        return mapR(zstrokes(j), [&](const List<std::string>& ss) { return make_zvar(w, ss); });
    });
}

ZPR<ZSName> ZGrammar::zschemaName(TokenIndex i) {
    // The prefix symbol and the word must be neighbours: no breaks are skipped between them.
    auto prefixed = [&](Symbol s, bool delta) {
        return thenR(in_, sym(s, i), [&](TokenIndex j) {
            return mapR(zword(j), [delta](const std::string& w) {
                return delta ? ZSName(ZSName::ZSDelta{w}) : ZSName(ZSName::ZSXi{w});
            });
        });
    };
    // The three forms start with different tokens, so one at most succeeds; the order affects only
    // which error remains.
    auto r = alt(in_, prefixed(Symbol::DELTA, true), [&] { return prefixed(Symbol::XI, false); });
    return alt(in_, std::move(r),
               [&] { return mapR(zword(i), [](const std::string& w) { return ZSName(ZSName::ZSPlain{w}); }); });
}

namespace {

// zbreaks, one token of kind K, zbreaks: the token's text.
template <class K, class G>
ZPR<std::string> brokenWord(G& g, const ZIn& in, const Msg& m, TokenIndex i, ZPR<LexToken> (G::*satmF)(const Msg&, bool, TokenIndex)) {
    // The breaks in front are skipped before the kind is tested, so isKind looks at the token
    // after them and the error is placed there.
    auto r = bindR(in, g.zbreaks(i), [&](const Unit&, TokenIndex j) { return (g.*satmF)(m, isKind<K>(in, j), j); });
    return bindR(in, std::move(r), [&](const LexToken& t, TokenIndex j) {
        return mapR(g.zbreaks(j), [&](const Unit&) { return textOf<K>(t); });
    });
}

}  // namespace

ZPR<std::string> ZGrammar::zinRelWord(TokenIndex i) {
    static const Msg m = msg("in-rel expected");
    return brokenWord<T::L_IN_REL>(*this, in_, m, i, &ZGrammar::satm);
}

ZPR<ZVar> ZGrammar::zinRelName(TokenIndex i) {
    // brokenWord also skips the breaks after the word, so strokes are looked for behind those
    // breaks.
    return bindR(in_, zinRelWord(i), [&](const std::string& w, TokenIndex j) {
        return mapR(zstrokes(j), [&](const List<std::string>& ss) { return make_zvar(w, ss); });
    });
}

ZPR<std::string> ZGrammar::zinGenWord(TokenIndex i) {
    static const Msg m = msg("in-gen expected");
    return brokenWord<T::L_IN_GEN>(*this, in_, m, i, &ZGrammar::satm);
}

ZPR<ZVar> ZGrammar::zinGenName(TokenIndex i) {
    return bindR(in_, zinGenWord(i), [&](const std::string& w, TokenIndex j) {
        return mapR(zstrokes(j), [&](const List<std::string>& ss) { return make_zvar(w, ss); });
    });
}

ZPR<ZVar> ZGrammar::zinFunName(std::int32_t priority, TokenIndex i) {
    static const Msg m = msg("in-fun expected");
    static const Msg syntax = msg("Syntax error");
    auto first = bindR(in_, zbreaks(i), [&](const Unit&, TokenIndex j) {
        // Priority 0 accepts an in-fun operator of any priority; another value accepts only that
        // one. This lets zinfixOpName use the same rule to read operator names, where binding
        // strength plays no part.
        bool ok = false;
        if (j < in_.size()) {
            const auto* f = in_.at(j).tokenValue.get<T::L_IN_FUN>();
            ok = f && (priority == 0 || f->priority == priority);
        }
        return satm(m, ok, j);
    });
    auto firstText = bindR(in_, std::move(first), [&](const LexToken& t, TokenIndex j) {
        return mapR(zbreaks(j), [&](const Unit&) { return t.get<T::L_IN_FUN>()->op; });
    });
    auto word = alt(in_, std::move(firstText), [&]() -> ZPR<std::string> {
        // Only priority 4 and the wildcard 0 admit a minus sign. For the others this alternative
        // fails at i, before any breaks, with a general syntax error.
        if (priority != 4 && priority != 0) {
            if (stopped_) return stopResult<std::string>();
            ZPR<std::string> r;
            r.besterror = in_.error(i, syntax);
            return r;
        }
        // Reads the minus sign as an infix operator named "-". The first alternative cannot match
        // it, because its token is a symbol and not an in-fun word.
        auto r = thenR(in_, zbreaks(i), [&](TokenIndex j) { return sym(Symbol::HYPHEN, j); });
        return bindR(in_, std::move(r), [&](const V&, TokenIndex j) {
            return mapR(zbreaks(j), [](const Unit&) { return std::string("-"); });
        });
    });
    return bindR(in_, std::move(word), [&](const std::string& w, TokenIndex j) {
        return mapR(zstrokes(j), [&](const List<std::string>& ss) { return make_zvar(w, ss); });
    });
}

ZPR<ZVar> ZGrammar::zinfixOpName(TokenIndex i) {
    // Infix functions, then generics, then relations. They are different token kinds, so the order
    // does not change which name is read.
    auto r = alt(in_, zinFunName(0, i), [&] { return zinGenName(i); });
    return alt(in_, std::move(r), [&] { return zinRelName(i); });
}

ZPR<std::string> ZGrammar::zpreRelWord(TokenIndex i) {
    static const Msg m = msg("pre-rel expected");
    return mapR(satm(m, isKind<T::L_PRE_REL>(in_, i), i), [](const V& t) { return textOf<T::L_PRE_REL>(t); });
}

ZPR<ZVar> ZGrammar::zpreRelName(TokenIndex i) {
    return bindR(in_, zpreRelWord(i), [&](const std::string& w, TokenIndex j) {
        return mapR(zstrokes(j), [&](const List<std::string>& ss) { return make_zvar(w, ss); });
    });
}

ZPR<std::string> ZGrammar::zpreGenWord(TokenIndex i) {
    static const Msg m = msg("pre-gen expected");
    return mapR(satm(m, isKind<T::L_PRE_GEN>(in_, i), i), [](const V& t) { return textOf<T::L_PRE_GEN>(t); });
}

ZPR<ZVar> ZGrammar::zpreGenName(TokenIndex i) {
    return bindR(in_, zpreGenWord(i), [&](const std::string& w, TokenIndex j) {
        return mapR(zstrokes(j), [&](const List<std::string>& ss) { return make_zvar(w, ss); });
    });
}

// Strokes are part of both kinds of prefix operator, so zopName, which adds the underscore, finds
// them already read.
ZPR<ZVar> ZGrammar::zprefixOp(TokenIndex i) {
    return alt(in_, zpreGenName(i), [&] { return zpreRelName(i); });
}

ZPR<std::string> ZGrammar::zpostFunWord(TokenIndex i) {
    static const Msg m = msg("post-fun expected");
    return mapR(satm(m, isKind<T::L_POST_FUN>(in_, i), i),
                [](const V& t) { return textOf<T::L_POST_FUN>(t); });
}

ZPR<BigInt> ZGrammar::znumber(TokenIndex i) {
    static const Msg m = msg("number expected");
    ZPR<BigInt> r = mapR(satm(m, isKind<T::L_NUMBER>(in_, i), i),
                         [](const V& t) { return t.get<T::L_NUMBER>()->value; });
    // An out-of-range number ends the whole reading and is not an ordinary failure, which alt
    // could have covered with another alternative and another message.
    if (!r.parses.empty() && !fitsInt32(r.parses.front().value)) {
        // Numbers are machine integers: refuse the reading here.
        if (!stopped_) stopped_ = in_.error(i, shareText("number " + r.parses.front().value.toString() + kRangeTail));
        return stopResult<BigInt>();
    }
    return r;
}

ZPR<std::string> ZGrammar::zgivenVal(TokenIndex i) {
    static const Msg m = msg("givenVal expected");
    return mapR(satm(m, isKind<T::L_GIVENVAL>(in_, i), i), [](const V& t) { return textOf<T::L_GIVENVAL>(t); });
}

// ---- Type terms -------------------------------------------------------------------------

ZPR<ZPred> ZGrammar::ztype(TokenIndex i) {
    return nested(memoType_, i, true, [&] {
        // A product, then perhaps an arrow and another type. The right side is ztype again, so
        // arrows group to the right: A FUN B FUN C gives CtFun{A, CtFun{B, C}}.
        return bindR(in_, ztypeProduct(i), [&](const ZPred& t, TokenIndex j) {
            auto arrow = [&](Symbol s, bool fun) {
                return thenR(in_, sym(s, j), [&](TokenIndex k) {
                    return mapR(ztype(k), [&](const ZPred& u) {
                        return fun ? ZPred(ZPred::CtFun{t, u}) : ZPred(ZPred::CtMap{t, u});
                    });
                });
            };
            auto r = alt(in_, arrow(Symbol::FUN, true), [&] { return arrow(Symbol::MAP, false); });
            // Without an arrow the product stands alone, with the position j where the arrows were
            // looked for.
            return alt(in_, std::move(r), [&] { return ret(t, j); });
        });
    });
}

ZPR<ZPred> ZGrammar::ztypeProduct(TokenIndex i) {
    return nested(memoTypeProd_, i, true, [&] { return ztypeProductBody(i); });
}

ZPR<ZPred> ZGrammar::ztypeProductBody(TokenIndex i) {
    return bindR(in_, ztypePrefix(i), [&](const ZPred& t, TokenIndex j) {
        auto more = thenR(in_, sym(Symbol::CROSS, j), [&](TokenIndex k) {
            return mapR(ztypeProduct(k), [&](const ZPred& u) {
                // The recursion reads the factors to the right first, and a product found there is
                // extended rather than nested: for A CROSS B CROSS C the inner call gives
                // CtProd{B, C}, and A put in front gives CtProd{A, B, C}. A bracketed product on
                // the right arrives as a CtProd too and is joined in the same way.
                if (const auto* prod = u.get<ZPred::CtProd>()) return ZPred(ZPred::CtProd{consL(t, prod->factors)});
                return ZPred(ZPred::CtProd{List<ZPred>{t, u}});
            });
        });
        // Without a cross symbol the single type is returned unchanged, so a product has two
        // factors at least.
        return alt(in_, std::move(more), [&] { return ret(t, j); });
    });
}

ZPR<ZPred> ZGrammar::ztypePrefix(TokenIndex i) {
    auto prefixed = [&](Symbol s, bool set) {
        // The operand is a basic type, so a prefix under a prefix needs brackets: SET (SET A) is
        // read and SET SET A is not.
        return thenR(in_, sym(s, i), [&](TokenIndex j) {
            return mapR(ztypeBasic(j),
                        [set](const ZPred& b) { return set ? ZPred(ZPred::CtSet{b}) : ZPred(ZPred::CtSeq{b}); });
        });
    };
    auto r = alt(in_, prefixed(Symbol::SET, true), [&] { return prefixed(Symbol::SEQ, false); });
    return alt(in_, std::move(r), [&] { return ztypeBasic(i); });
}

ZPR<ZPred> ZGrammar::ztypeBasic(TokenIndex i) {
    static const Msg tvar = msg("tvarname expected");
    static const Msg free = msg("freename expected");
    auto basic = [](ZBasicType b) { return ZPred(ZPred::CtBasic{std::move(b)}); };
    // Reads one symbol that stands for a fixed basic type.
    auto fixed = [&](Symbol s, ZBasicType b) { return mapR(sym(s, i), [&](const V&) { return basic(b); }); };
    // A plain word becomes a type variable. The tvarname form below gives the same node once its
    // braces are gone.
    ZPR<ZPred> r = mapR(zword(i), [&](const std::string& w) { return basic(ZBasicType::TVar{w}); });
    r = alt(in_, std::move(r), [&] { return fixed(Symbol::TARB, ZBasicType::TArb{}); });
    r = alt(in_, std::move(r), [&] { return fixed(Symbol::TENV, ZBasicType::TEnv{}); });
    r = alt(in_, std::move(r), [&] { return fixed(Symbol::BOOL, ZBasicType::TBool{}); });
    r = alt(in_, std::move(r), [&] { return fixed(Symbol::INTEGER, ZBasicType::TInteger{}); });
    r = alt(in_, std::move(r), [&] {
        return mapR(satm(tvar, isKind<T::L_TVARNAME>(in_, i), i),
                    [&](const V& t) { return basic(ZBasicType::TVar{noBraces(textOf<T::L_TVARNAME>(t))}); });
    });
    r = alt(in_, std::move(r), [&] {
        // Brackets leave no node behind: the inner type is returned as it is.
        auto open = thenR(in_, sym(Symbol::OPENPAREN, i), [&](TokenIndex j) { return ztype(j); });
        return bindR(in_, std::move(open), [&](const ZPred& t, TokenIndex j) {
            return mapR(sym(Symbol::CLOSEPAREN, j), [&](const V&) { return t; });
        });
    });
    return alt(in_, std::move(r), [&] {
        auto name = satm(free, isKind<T::L_TFREENAME>(in_, i), i);
        return bindR(in_, std::move(name), [&](const V& t, TokenIndex j) {
            // The components have no separator, as each brings its own brackets. many accepts
            // none, so the name and the defining symbol alone already make a type.
            auto rest = thenR(in_, sym(Symbol::COLONCOLONEQUALS, j),
                              [&](TokenIndex k) { return many(p_->typeFreeComp).run(in_, k); });
            return mapR(std::move(rest), [&](const std::vector<ZPred>& cs) {
                return ZPred(ZPred::CtFree{textOf<T::L_TFREENAME>(t), listOf(cs)});
            });
        });
    });
}

ZPR<ZPred> ZGrammar::ztypeFreeComp(TokenIndex i) {
    auto r = thenR(in_, sym(Symbol::OPENPAREN, i), [&](TokenIndex j) { return zident(j); });
    return bindR(in_, std::move(r), [&](const ZVar& v, TokenIndex j) {
        auto ts = thenR(in_, sym(Symbol::COLON, j), [&](TokenIndex k) {
            // The argument types simply follow one another, and zero of them are accepted.
            return many(P<ZPred>([this](const ZIn&, TokenIndex x) { return ztype(x); })).run(in_, k);
        });
        return bindR(in_, std::move(ts), [&](const std::vector<ZPred>& args, TokenIndex k) {
            return mapR(sym(Symbol::CLOSEPAREN, k),
                        [&](const V&) { return ZPred(ZPred::CtFreeComp{v, listOf(args)}); });
        });
    });
}

// ---- Expressions ---------------------------------------------------------------------------

ZPR<ZExpr> ZGrammar::zexpr(TokenIndex i) {
    return nested(memoExpr_, i, true, [&] {
        // No power set sign nor atom here: every operand level fails at i,
        // the atom's error last (the atom's own guard is not needed: it
        // takes no level).
        if (!symbolIs(tokenAt(in_, i), Symbol::SET) && !startsAtom(tokenAt(in_, i)))
            return failedAt<ZExpr>(in_, i, wordMessage());
        return bindR(in_, zexprInGen(i), [&](const ZExpr& e1, TokenIndex j) {
            // The value written first is the one taken when the condition holds: e1 RHD p LHD e2
            // gives ZIf_Then_Else{p, e1, e2}, so the condition changes places with e1.
            auto cond = thenR(in_, sym(Symbol::RHD, j), [&](TokenIndex k) { return zpred(k); });
            auto full = bindR(in_, std::move(cond), [&](const ZPred& p, TokenIndex k) {
                auto r = thenR(in_, sym(Symbol::LHD, k), [&](TokenIndex x) { return zbreaks(x); });
                // The other branch is read by zexprInGen and not by zexpr, so a conditional inside
                // it has to be bracketed. Breaks are skipped in front of this branch only.
                auto e2 = thenR(in_, std::move(r), [&](TokenIndex x) { return zexprInGen(x); });
                return mapR(std::move(e2), [&](const ZExpr& e) { return ZExpr(ZExpr::ZIf_Then_Else{p, e1, e}); });
            });
            // If any part of the conditional is missing, e1 alone is the parse and reading goes on
            // from j. The error of the failed part is kept and may be reported later.
            return alt(in_, std::move(full), [&] { return ret(e1, j); });
        });
    });
}

// Groups to the right: a op b op c becomes op(a, op(b, c)). The operands are cross products, so
// in-gen operators bind more loosely than CROSS.
ZPR<ZExpr> ZGrammar::zexprInGen(TokenIndex i) { return chainr1At(p_->exprCross, p_->inGenOp, in_, i); }

ZPR<ZExpr> ZGrammar::zexprCross(TokenIndex i) {
    return bindR(in_, zexprInFun(1, i), [&](const ZExpr& e, TokenIndex j) {
        auto more = mapR(p_->crossMany.run(in_, j), [&](const std::vector<ZExpr>& es) {
            // The factors go side by side into one node: a CROSS b CROSS c gives a single ZCross
            // of three and not two nested pairs.
            std::vector<ZExpr> all{e};
            all.insert(all.end(), es.begin(), es.end());
            return ZExpr(ZExpr::ZCross{listOf(all)});
        });
        return alt(in_, std::move(more), [&] { return ret(e, j); });
    });
}

ZPR<ZExpr> ZGrammar::zexprInFun(std::int32_t n, TokenIndex i) {
    // Above the operator priorities stands application, the tightest operand.
    if (n >= 7) return zexprApply(i);
    // chainl1, its first operand read directly (one stack frame a level).
    const auto k = static_cast<std::size_t>(n);
    // Each priority takes its operands from the next one, so a higher number binds tighter: with
    // op3 and op4 of priorities 3 and 4, a op3 b op4 c is a op3 (b op4 c). Equal priorities group
    // to the left.
    return bindR(in_, zexprInFun(n + 1, i), [&](const ZExpr& x, TokenIndex j) {
        return chainl1RestAt(p_->inFun[k + 1], p_->inFunOp[k], x, in_, j);
    });
}

ZPR<ZExpr> ZGrammar::zexprApply(TokenIndex i) {
    // The power set sign takes one operand at the substitution level and is stored as a call of
    // the variable \power, so later code meets an ordinary application.
    auto power = thenR(in_, sym(Symbol::SET, i), [&](TokenIndex j) {
        return mapR(zexprSubst(j),
                    [](const ZExpr& s) { return ZExpr(ZExpr::ZCall{ZExpr::ZVar{make_zvar("\\power", {})}, s}); });
    });
    return alt(in_, std::move(power), [&] {
        return bindR(in_, zexprSubst(i), [&](const ZExpr& f, TokenIndex j) {
            // Application is juxtaposition and groups to the left: f a b gives ZCall{ZCall{f, a},
            // b}. With no argument the loop below does nothing and f itself is returned.
            return mapR(p_->substMany.run(in_, j), [&](const std::vector<std::pair<TokenIndex, ZExpr>>& as) {
                ZExpr e = f;
                // Carried along the loop as the height of e, so that each step compares it only
                // with the new argument.
                int h = exprHeights_.height(f);
                for (const auto& [at, a] : as) {
                    h = 1 + std::max(h, exprHeights_.height(a));
                    // If this call passes the limit, the stop is placed at the argument that
                    // caused it.
                    e = chained(exprHeights_, at, ZExpr(ZExpr::ZCall{e, a}), h);
                }
                return e;
            });
        });
    });
}

ZPR<List<ZVar>> ZGrammar::zidentList(TokenIndex i) {
    return mapR(p_->identList.run(in_, i), [](const std::vector<ZVar>& v) { return listOf(v); });
}

ZPR<ZExpr> ZGrammar::zexprSubst(TokenIndex i) {
    return bindR(in_, zexprAtom(i), [&](const ZExpr& a, TokenIndex j) {
        // What stands before the slash is a list of atoms, so a larger expression has to be
        // bracketed there. After the slash come plain names.
        auto open = thenR(in_, sym(Symbol::OPENBRACKET, j),
                          [&](TokenIndex k) { return p_->atomList.run(in_, k); });
        auto full = bindR(in_, std::move(open), [&](const std::vector<ZExpr>& rs, TokenIndex k) {
            auto vs = thenR(in_, sym(Symbol::SLASH, k), [&](TokenIndex x) { return zidentList(x); });
            return bindR(in_, std::move(vs), [&](const List<ZVar>& xs, TokenIndex x) {
                return mapR(sym(Symbol::CLOSEBRACKET, x),
                            [&](const V&) { return ZExpr(ZExpr::CESub{a, listOf(rs), xs}); });
            });
        });
        // A bracket that does not turn out to be a substitution is left unread, and the atom is
        // returned with its own end position.
        return alt(in_, std::move(full), [&] { return ret(a, j); });
    });
}

ZPR<ZExpr> ZGrammar::zexprAtom(TokenIndex i) {
    // Adds no level, as the rules leading here have counted this token already. It still goes
    // through nested for the memo, since several expression alternatives read the same atom again,
    // and for the stack test.
    return nested(memoAtomExpr_, i, false, [&] { return zexprAtomBody(i); });
}

ZPR<ZExpr> ZGrammar::zexprAtomBody(TokenIndex i) {
    // A token that starts no alternative: the last one, the schema
    // reference's word, gives the error.
    if (!stopped_ && !startsAtom(tokenAt(in_, i))) return failedAt<ZExpr>(in_, i, wordMessage());
    // The name comes first, so a plain word is read as a variable. An operator in brackets, such
    // as (_ + _), is a name as well and is tried before the tuples that also open with a bracket.
    ZPR<ZExpr> r = mapR(zexprName(i), [](const ZVar& v) { return ZExpr(ZExpr::ZVar{v}); });
    r = alt(in_, std::move(r), [&] { return mapR(znumber(i), [](const BigInt& n) { return ZExpr(ZExpr::ZInt{n}); }); });
    r = alt(in_, std::move(r),
            [&] { return mapR(zgivenVal(i), [](const std::string& s) { return ZExpr(ZExpr::ZGiven{s}); }); });
    // Displays: open, a list or nothing, close.
    auto display = [&](Symbol open, Symbol close, bool set) {
        // An opening bracket followed by its closing one gives an empty display, since a failed
        // list falls back to no elements.
        auto es = thenR(in_, sym(open, i), [&](TokenIndex j) {
            return alt(in_, zexprList(j), [&] { return ret(List<ZExpr>{}, j); });
        });
        return bindR(in_, std::move(es), [&](const List<ZExpr>& xs, TokenIndex j) {
            return mapR(sym(close, j), [&](const V&) {
                return set ? ZExpr(ZExpr::ZSetDisplay{xs}) : ZExpr(ZExpr::ZSeqDisplay{xs});
            });
        });
    };
    // Comprehensions: open, variables, |, predicate, @, expression, close.
    auto compre = [&](Symbol open, Symbol close, bool set) {
        auto q = thenR(in_, sym(open, i), [&](TokenIndex j) { return zqvarList(j); });
        return bindR(in_, std::move(q), [&](const ZExpr& qv, TokenIndex j) {
            // The bar, the predicate, the @ and the expression are all required; there is no short
            // form with a default.
            auto p = thenR(in_, sym(Symbol::VERT, j), [&](TokenIndex k) { return zpred(k); });
            return bindR(in_, std::move(p), [&](const ZPred& pr, TokenIndex k) {
                auto e = thenR(in_, sym(Symbol::AT, k), [&](TokenIndex x) { return zexpr(x); });
                return bindR(in_, std::move(e), [&](const ZExpr& body, TokenIndex x) {
                    return mapR(sym(close, x), [&](const V&) {
                        return set ? ZExpr(ZExpr::CSetComp{qv, pr, body}) : ZExpr(ZExpr::CSeqCompre{qv, pr, body});
                    });
                });
            });
        });
    };
    // Display and comprehension share their opening bracket and neither cuts after it. On { x | p
    // @ e } the display reads x, fails at the bar, and the comprehension then starts over from i.
    r = alt(in_, std::move(r), [&] { return display(Symbol::OPENSET, Symbol::CLOSESET, true); });
    r = alt(in_, std::move(r), [&] { return compre(Symbol::OPENSET, Symbol::CLOSESET, true); });
    r = alt(in_, std::move(r), [&] { return display(Symbol::LANGLE, Symbol::RANGLE, false); });
    r = alt(in_, std::move(r), [&] { return compre(Symbol::LANGLE, Symbol::RANGLE, false); });
    r = alt(in_, std::move(r), [&] {
        // At least one expression must stand between the brackets.
        auto es = thenR(in_, sym(Symbol::OPENPAREN, i), [&](TokenIndex j) { return zexprList(j); });
        return bindR(in_, std::move(es), [&](const List<ZExpr>& xs, TokenIndex j) {
            return mapR(sym(Symbol::CLOSEPAREN, j),
                        [&](const V&) { return xs.size() == 1 ? xs[0] : ZExpr(ZExpr::ZTuple{xs}); });
        });
    });
    r = alt(in_, std::move(r), [&] {
        // The lambda lives inside its brackets, which are part of the form. Its body is read by
        // zexprInGen, so a conditional there needs brackets of its own.
        auto lam = thenR(in_, sym(Symbol::OPENPAREN, i), [&](TokenIndex j) { return sym(Symbol::LAMBDA, j); });
        auto vs = thenR(in_, std::move(lam), [&](TokenIndex j) { return zidentList(j); });
        return bindR(in_, std::move(vs), [&](const List<ZVar>& xs, TokenIndex j) {
            auto body = thenR(in_, sym(Symbol::AT, j), [&](TokenIndex k) { return zexprInGen(k); });
            return bindR(in_, std::move(body), [&](const ZExpr& e, TokenIndex k) {
                return mapR(sym(Symbol::CLOSEPAREN, k), [&](const V&) { return ZExpr(ZExpr::CEEabs{xs, e}); });
            });
        });
    });
    // The plain form of a schema reference starts with a word, and such a token has already been
    // taken as a variable above. What is decided here are the forms that begin with DELTA or XI.
    return alt(in_, std::move(r),
               [&] { return mapR(zschemaRef(i), [](const ZSExpr& s) { return ZExpr(ZExpr::ZESchema{s}); }); });
}

ZPR<List<ZExpr>> ZGrammar::zexprList(TokenIndex i) {
    return mapR(p_->exprList.run(in_, i), [](const std::vector<ZExpr>& v) { return listOf(v); });
}

ZPR<ZPred> ZGrammar::zrelChain(TokenIndex i) {
    return bindR(in_, zexpr(i), [&](const ZExpr& e0, TokenIndex j) -> ZPR<ZPred> {
        // The pairs start at j and there may be none, in which case the expression alone is the
        // predicate.
        auto pairs = p_->relMany.run(in_, j);
        // many collects the relations in a loop, so nested does not notice a long chain and its
        // length is tested here.
        if (!pairs.parses.empty() && pairs.parses.front().value.size() > static_cast<std::size_t>(kMaxTermDepth)) {
            // The relations become a conjunction as deep as the chain is long.
            stop(pairs.parses.front().value[static_cast<std::size_t>(kMaxTermDepth)].first);
            return stopResult<ZPred>();
        }
        return mapR(std::move(pairs), [&](const std::vector<std::pair<TokenIndex, std::pair<ZVar, ZExpr>>>& ps) {
            // The positions are dropped and each relation stays with its right-hand side: a < b =
            // c gives CObs with a and the pairs (<, b), (=, c).
            std::vector<std::pair<ZVar, ZExpr>> chain;
            chain.reserve(ps.size());
            for (const auto& p : ps) chain.push_back(p.second);
            return ZPred(ZPred::CObs{e0, ZBindings(std::move(chain))});
        });
    });
}

ZPR<ZVar> ZGrammar::zdeclName(TokenIndex i) {
    // The operator form is tried first. The two start with different tokens, so an ordinary name
    // is not hidden by it.
    return alt(in_, zopName(i), [&] { return zident(i); });
}

ZPR<ZVar> ZGrammar::zexprName(TokenIndex i) {
    // An operator is a name in an expression only when bracketed; in a declaration zdeclName
    // accepts it without brackets.
    auto op = thenR(in_, sym(Symbol::OPENPAREN, i), [&](TokenIndex j) { return zopName(j); });
    auto closed = bindR(in_, std::move(op), [&](const ZVar& v, TokenIndex j) {
        return mapR(sym(Symbol::CLOSEPAREN, j), [&](const V&) { return v; });
    });
    return alt(in_, std::move(closed), [&] { return zident(i); });
}

ZPR<ZVar> ZGrammar::zopName(TokenIndex i) {
    // For the forms whose strokes come after the whole name and have not been read by an inner
    // rule.
    auto withStrokes = [&](const std::string& name, TokenIndex j) {
        return mapR(zstrokes(j), [&](const List<std::string>& ss) { return make_zvar(name, ss); });
    };
    // _ infix _
    auto infix = thenR(in_, sym(Symbol::UNDERSCORE, i), [&](TokenIndex j) { return zinfixOpName(j); });
    ZPR<ZVar> r = bindR(in_, std::move(infix), [&](const ZVar& v, TokenIndex j) {
        return mapR(sym(Symbol::UNDERSCORE, j), [&](const V&) { return v; });
    });
    // prefix _
    r = alt(in_, std::move(r), [&] {
        return bindR(in_, zprefixOp(i), [&](const ZVar& v, TokenIndex j) {
            return mapR(sym(Symbol::UNDERSCORE, j), [&](const V&) { return v; });
        });
    });
    // _ postfix
    r = alt(in_, std::move(r), [&] {
        // The same first token as the infix form, but with a postfix operator behind it; nothing
        // cuts, so the infix attempt before it does no harm.
        auto w = thenR(in_, sym(Symbol::UNDERSCORE, i), [&](TokenIndex j) { return zpostFunWord(j); });
        return bindR(in_, std::move(w), [&](const std::string& s, TokenIndex j) { return withStrokes(s, j); });
    });
    // _ \limg _ \rimg
    r = alt(in_, std::move(r), [&] {
        // The relational image has its two brackets around the second operand place. It gets the
        // fixed name \relimg, and strokes may follow the closing bracket.
        auto a = thenR(in_, sym(Symbol::UNDERSCORE, i), [&](TokenIndex j) { return sym(Symbol::LIMG, j); });
        auto b = thenR(in_, std::move(a), [&](TokenIndex j) { return sym(Symbol::UNDERSCORE, j); });
        auto c = thenR(in_, std::move(b), [&](TokenIndex j) { return sym(Symbol::RIMG, j); });
        return bindR(in_, std::move(c), [&](const V&, TokenIndex j) { return withStrokes("\\relimg", j); });
    });
    // -
    return alt(in_, std::move(r), [&] {
        // A minus sign standing alone as a name means negation, stored as \negate, while between
        // underscores it is read by zinFunName and keeps the name "-".
        return bindR(in_, sym(Symbol::HYPHEN, i), [&](const V&, TokenIndex j) { return withStrokes("\\negate", j); });
    });
}

ZPR<ZSExpr> ZGrammar::zschemaRef(TokenIndex i) {
    return bindR(in_, zschemaName(i), [&](const ZSName& n, TokenIndex j) {
        return bindR(in_, zstrokes(j), [&](const List<std::string>& ss, TokenIndex k) {
            // Replacements are optional. If the bracket does not hold a list of them, the list is
            // empty and the bracket stays unread for the caller.
            auto reps = alt(in_, zreplacements(k), [&] { return ret(List<ZReplacement>{}, k); });
            return mapR(std::move(reps),
                        [&](const List<ZReplacement>& rs) { return ZSExpr(ZSExpr::ZSRef{n, ss, rs}); });
        });
    });
}

ZPR<List<ZReplacement>> ZGrammar::zreplacements(TokenIndex i) {
    // An empty pair of brackets is no replacement list: sepby1 wants one element.
    auto rs = thenR(in_, sym(Symbol::OPENBRACKET, i),
                    [&](TokenIndex j) { return sepby1(p_->replacement, p_->comma).run(in_, j); });
    return bindR(in_, std::move(rs), [&](const std::vector<ZReplacement>& v, TokenIndex j) {
        return mapR(sym(Symbol::CLOSEBRACKET, j), [&](const V&) { return listOf(v); });
    });
}

ZPR<ZReplacement> ZGrammar::zreplacement(TokenIndex i) {
    auto rename = bindR(in_, zdeclName(i), [&](const ZVar& x, TokenIndex j) {
        auto y = thenR(in_, sym(Symbol::SLASH, j), [&](TokenIndex k) { return zdeclName(k); });
        // The fields are in the opposite order to the text: a / b gives ZRename{b, a}.
        return mapR(std::move(y), [&](const ZVar& after) { return ZReplacement(ZReplacement::ZRename{after, x}); });
    });
    return alt(in_, std::move(rename), [&] {
        // Reads the same name again, because the renaming form fails only after it, when no slash
        // follows.
        return bindR(in_, zdeclName(i), [&](const ZVar& x, TokenIndex j) {
            auto e = thenR(in_, sym(Symbol::ASSIGN, j), [&](TokenIndex k) { return zexpr(k); });
            return mapR(std::move(e), [&](const ZExpr& v) { return ZReplacement(ZReplacement::ZAssign{x, v}); });
        });
    });
}

// ---- Predicates ------------------------------------------------------------------------------

ZPR<ZExpr> ZGrammar::zqvarList(TokenIndex i) {
    return mapR(zidentList(i), [](const List<ZVar>& vs) { return ZExpr(ZExpr::CQVarlist{vs}); });
}

ZPR<ZPred> ZGrammar::zpred(TokenIndex i) {
    // Predicates and expressions call each other, as in comprehensions and relation chains, so
    // both count levels against the same depth_.
    return nested(memoPred_, i, true, [&] { return zpredBody(i); });
}

ZPR<ZPred> ZGrammar::zpredBody(TokenIndex i) {
    // kind 0 forall, 1 exists, 2 exists1
    auto quant = [&](Symbol s, int kind) {
        auto q = thenR(in_, sym(s, i), [&](TokenIndex j) { return zqvarList(j); });
        return bindR(in_, std::move(q), [&](const ZExpr& qv, TokenIndex j) {
            // The unique quantifier allows no line break between its variables and the @, whereas
            // the other two do. After the @ all three allow them.
            ZPR<Unit> before = kind == 2 ? ret(Unit{}, j) : zbreaks(j);
            auto at = thenR(in_, std::move(before), [&](TokenIndex k) { return sym(Symbol::AT, k); });
            auto after = thenR(in_, std::move(at), [&](TokenIndex k) { return zbreaks(k); });
            // The body is a full predicate, so a quantifier reaches as far to the right as it can:
            // FORALL x @ p LAND q covers both p and q.
            auto body = thenR(in_, std::move(after), [&](TokenIndex k) { return zpred(k); });
            return mapR(std::move(body), [&](const ZPred& p) {
                switch (kind) {
                    case 0: return ZPred(ZPred::ZForall{qv, p});
                    case 1: return ZPred(ZPred::ZExists{qv, p});
                    default: return ZPred(ZPred::ZExists_1{qv, p});
                }
            });
        });
    };
    ZPR<ZPred> r = quant(Symbol::FORALL, 0);
    r = alt(in_, std::move(r), [&] { return quant(Symbol::EXISTS, 1); });
    r = alt(in_, std::move(r), [&] { return quant(Symbol::EXISTS1, 2); });
    r = alt(in_, std::move(r), [&] {
        // Square brackets around a predicate build a CUniv node, unlike round ones, which only
        // group.
        auto p = thenR(in_, sym(Symbol::OPENBRACKET, i), [&](TokenIndex j) { return zpred(j); });
        return bindR(in_, std::move(p), [&](const ZPred& x, TokenIndex j) {
            return mapR(sym(Symbol::CLOSEBRACKET, j), [&](const V&) { return ZPred(ZPred::CUniv{x}); });
        });
    });
    return alt(in_, std::move(r), [&] { return zpredCond(i); });
}

ZPR<ZPred> ZGrammar::zpredCond(TokenIndex i) {
    return bindR(in_, zpredAbs(i), [&](const ZPred& p, TokenIndex j) {
        if (!stopped_) {
            const TokenIndex k = pastBreaks(in_, j);
            // No LHD after the breaks means there is no conditional: p is returned with its end at
            // j, in front of the breaks. The error goes along, as it would from the full path.
            if (!symbolIs(tokenAt(in_, k), Symbol::LHD))
                return alt(in_, failedAt<ZPred>(in_, k, symMessage(Symbol::LHD)), [&] { return ret(p, j); });
        }
        auto a = thenR(in_, zbreaks(j), [&](TokenIndex k) { return sym(Symbol::LHD, k); });
        auto b = thenR(in_, std::move(a), [&](TokenIndex k) { return zbreaks(k); });
        auto c = thenR(in_, std::move(b), [&](TokenIndex k) { return zpredAbs(k); });
        // Here the condition stands in the middle: p LHD c RHD q gives CIfThenElse{c, p, q}. The
        // symbols come in the opposite order to the conditional of expressions.
        auto full = bindR(in_, std::move(c), [&](const ZPred& cond, TokenIndex k) {
            auto d = thenR(in_, zbreaks(k), [&](TokenIndex x) { return sym(Symbol::RHD, x); });
            auto e = thenR(in_, std::move(d), [&](TokenIndex x) { return zbreaks(x); });
            auto q = thenR(in_, std::move(e), [&](TokenIndex x) { return zpredAbs(x); });
            return mapR(std::move(q), [&](const ZPred& other) { return ZPred(ZPred::CIfThenElse{cond, p, other}); });
        });
        // A half-read conditional is given up as a whole, and p remains with the text from j on
        // unread.
        return alt(in_, std::move(full), [&] { return ret(p, j); });
    });
}

ZPR<ZPred> ZGrammar::zpredAbs(TokenIndex i) {
    auto abs = [&](Symbol s, bool expr) {
        // Both abstractions have the same shape, names, @ and a full predicate, and differ in the
        // opening symbol and the node. The body reaches as far right as zpred can read.
        auto vs = thenR(in_, sym(s, i), [&](TokenIndex j) { return zidentList(j); });
        return bindR(in_, std::move(vs), [&](const List<ZVar>& xs, TokenIndex j) {
            auto body = thenR(in_, sym(Symbol::AT, j), [&](TokenIndex k) { return zpred(k); });
            return mapR(std::move(body), [&](const ZPred& p) {
                return expr ? ZPred(ZPred::CEabs{xs, p}) : ZPred(ZPred::CPabs{xs, p});
            });
        });
    };
    ZPR<ZPred> r = abs(Symbol::ELAMBDA, true);
    r = alt(in_, std::move(r), [&] { return abs(Symbol::PLAMBDA, false); });
    return alt(in_, std::move(r), [&] { return zpredLevel(4, i); });
}

ZPR<ZPred> ZGrammar::zpredLevel(int level, TokenIndex i) {
    const auto k = static_cast<std::size_t>(level);
    const P<ZPred>& next = level == 8 ? p_->predApply : p_->predLevel[k + 1];
    // Levels 5 and 6 group to the right, so a IMPLIES b IMPLIES c is ZImplies{a, ZImplies{b, c}}.
    // Levels 4, 7 and 8 group to the left.
    if (level == 5 || level == 6) return chainr1At(next, p_->predOp[k], in_, i);
    // The first operand is read by a direct call, which saves the stack frames of the combinators
    // on every level of nesting; chainl1RestAt then continues from its end.
    ZPR<ZPred> first = level == 8 ? zpredApply(i) : zpredLevel(level + 1, i);
    return bindR(in_, std::move(first), [&](const ZPred& x, TokenIndex j) {
        return chainl1RestAt(next, p_->predOp[k], x, in_, j);
    });
}

ZPR<ZPred> ZGrammar::zpredApply(TokenIndex i) {
    return bindR(in_, zpredSubst(i), [&](const ZPred& p, TokenIndex j) {
        // One atom directly behind a predicate is its argument. The rule does not repeat, so a
        // second argument needs brackets around the first application.
        auto app = mapR(zpredAtom(j), [&](const ZPred& a) { return ZPred(ZPred::CHPred{p, a}); });
        return alt(in_, std::move(app), [&] { return ret(p, j); });
    });
}

ZPR<ZPred> ZGrammar::zpredSubst(TokenIndex i) {
    return bindR(in_, zpredNot(i), [&](const ZPred& p, TokenIndex j) {
        // In contrast to the substitution in expressions, full expressions are read before the
        // slash.
        auto es = thenR(in_, sym(Symbol::OPENBRACKET, j), [&](TokenIndex k) { return zexprList(k); });
        auto full = bindR(in_, std::move(es), [&](const List<ZExpr>& xs, TokenIndex k) {
            auto vs = thenR(in_, sym(Symbol::SLASH, k), [&](TokenIndex x) { return zidentList(x); });
            return bindR(in_, std::move(vs), [&](const List<ZVar>& names, TokenIndex x) {
                return mapR(sym(Symbol::CLOSEBRACKET, x), [&](const V&) { return ZPred(ZPred::CSub{p, xs, names}); });
            });
        });
        return alt(in_, std::move(full), [&] { return ret(p, j); });
    });
}

ZPR<ZPred> ZGrammar::zpredNot(TokenIndex i) {
    // The operand is a whole zpred, so negation covers all that follows: LNOT p LAND q gives
    // ZNot{ZAnd{p, q}}. Bracket the negation to end it earlier.
    auto neg = thenR(in_, sym(Symbol::LNOT, i), [&](TokenIndex j) { return zpred(j); });
    auto r = mapR(std::move(neg), [](const ZPred& p) { return ZPred(ZPred::ZNot{p}); });
    return alt(in_, std::move(r), [&] { return zpredAtom(i); });
}

ZPR<ZPred> ZGrammar::zpredAtom(TokenIndex i) {
    // Memoised without counting a level. The atom at one token is asked for by several
    // alternatives, among them zpredApply when it looks for an argument.
    return nested(memoAtomPred_, i, false, [&] { return zpredAtomBody(i); });
}

ZPR<ZPred> ZGrammar::zpredAtomBody(TokenIndex i) {
    // The relation chain comes first, so (x) is read as a bracketed expression and becomes a CObs
    // without relations. For (a LAND b) the expression fails at LAND, and the bracket alternative
    // at the end reads it.
    ZPR<ZPred> r = zrelChain(i);
    r = alt(in_, std::move(r), [&] { return mapR(sym(Symbol::PTRUE, i), [](const V&) { return ZPred(ZPred::ZTrue{}); }); });
    r = alt(in_, std::move(r),
            [&] { return mapR(sym(Symbol::PFALSE, i), [](const V&) { return ZPred(ZPred::ZFalse{}); }); });
    return alt(in_, std::move(r), [&] {
        auto p = thenR(in_, sym(Symbol::OPENPAREN, i), [&](TokenIndex j) { return zpred(j); });
        return bindR(in_, std::move(p), [&](const ZPred& x, TokenIndex j) {
            return mapR(sym(Symbol::CLOSEPAREN, j), [&](const V&) { return x; });
        });
    });
}

// ---- Schema expressions -------------------------------------------------------------------

ZPR<List<ZGenFilt>> ZGrammar::zdecl(TokenIndex i) {
    auto names = sepby1(p_->declName, p_->comma).run(in_, i);
    auto choose = bindR(in_, std::move(names), [&](const std::vector<ZVar>& xs, TokenIndex j) {
        auto a = thenR(in_, zbreaks(j), [&](TokenIndex k) { return sym(Symbol::COLON, k); });
        auto b = thenR(in_, std::move(a), [&](TokenIndex k) { return zbreaks(k); });
        auto e = thenR(in_, std::move(b), [&](TokenIndex k) { return zexpr(k); });
        return mapR(std::move(e), [&](const ZExpr& set) {
            std::vector<ZGenFilt> out;
            // One declaration per name, in order, each with the same set: x, y : S gives Choose{x,
            // S} and Choose{y, S}.
            for (const ZVar& x : xs) out.push_back(ZGenFilt::Choose{x, set});
            return listOf(out);
        });
    });
    return alt(in_, std::move(choose), [&] {
        // Without a colon the text is taken as a reference to a schema to include. The names read
        // before are read again from i, now as a schema name.
        return mapR(zschemaRef(i), [](const ZSExpr& r) { return List<ZGenFilt>{ZGenFilt(ZGenFilt::Include{r})}; });
    });
}

ZPR<List<ZGenFilt>> ZGrammar::zschemaText(TokenIndex i) {
    auto decls = sepby1(p_->decl, p_->semiSep).run(in_, i);
    return bindR(in_, std::move(decls), [&](const std::vector<List<ZGenFilt>>& ds, TokenIndex j) {
        auto a = thenR(in_, zbreaks(j), [&](TokenIndex k) { return sym(Symbol::VERT, k); });
        auto b = thenR(in_, std::move(a), [&](TokenIndex k) { return zbreaks(k); });
        auto c = thenR(in_, std::move(b), [&](TokenIndex k) { return zpred(k); });
        auto check = mapR(std::move(c), [](const ZPred& p) { return List<ZGenFilt>{ZGenFilt(ZGenFilt::Check{p})}; });
        // Without a bar the result ends at j, before the breaks, so that the closing bracket's
        // rule or the quantifier can treat them as it likes.
        auto opt = alt(in_, std::move(check), [&] { return ret(List<ZGenFilt>{}, j); });
        return mapR(std::move(opt), [&](const List<ZGenFilt>& tail) {
            // The check goes last, after all the declarations whose names it may use.
            std::vector<List<ZGenFilt>> all = ds;
            all.push_back(tail);
            return concatL(all);
        });
    });
}

ZPR<ZSExpr> ZGrammar::zsexpr(TokenIndex i) {
    return nested(memoSExpr_, i, true, [&] {
        auto quant = [&](Symbol s, int kind) {
            // The variables are a full schema text and not a plain list of names as in predicates,
            // so they have sets and may carry a condition.
            auto st = thenR(in_, sym(s, i), [&](TokenIndex j) { return zschemaText(j); });
            return bindR(in_, std::move(st), [&](const List<ZGenFilt>& text, TokenIndex j) {
                auto a = thenR(in_, zbreaks(j), [&](TokenIndex k) { return sym(Symbol::AT, k); });
                auto b = thenR(in_, std::move(a), [&](TokenIndex k) { return zbreaks(k); });
                // The body is a whole schema expression and takes in the operators that follow it.
                auto c = thenR(in_, std::move(b), [&](TokenIndex k) { return zsexpr(k); });
                return mapR(std::move(c), [&](const ZSExpr& body) {
                    switch (kind) {
                        case 0: return ZSExpr(ZSExpr::ZSForall{text, body});
                        case 1: return ZSExpr(ZSExpr::ZSExists{text, body});
                        default: return ZSExpr(ZSExpr::ZSExists_1{text, body});
                    }
                });
            });
        };
        ZPR<ZSExpr> r = quant(Symbol::FORALL, 0);
        r = alt(in_, std::move(r), [&] { return quant(Symbol::EXISTS, 1); });
        r = alt(in_, std::move(r), [&] { return quant(Symbol::EXISTS1, 2); });
        return alt(in_, std::move(r), [&] { return zsexprLevel(2, i); });
    });
}

ZPR<ZSExpr> ZGrammar::zsexprLevel(int level, TokenIndex i) {
    if (level >= 9) return zsexprHide(i);
    const auto k = static_cast<std::size_t>(level);
    // Implication alone groups to the right; the other schema operators group to the left.
    if (level == 6) return chainr1At(p_->sexprLevel[k + 1], p_->sexprOp[k], in_, i);
    return bindR(in_, zsexprLevel(level + 1, i), [&](const ZSExpr& x, TokenIndex j) {
        return chainl1RestAt(p_->sexprLevel[k + 1], p_->sexprOp[k], x, in_, j);
    });
}

ZPR<List<ZVar>> ZGrammar::zhiding(TokenIndex i) {
    // Consecutive hidings are merged into one list: S HIDE (a, b) HIDE (c) gives ZSHide of S with
    // a, b, c. At least one group is needed, so an expression without hiding fails here and is
    // kept by zsexprHide.
    return mapR(many1(p_->hideGroup).run(in_, i), [](const std::vector<std::vector<ZVar>>& gs) {
        std::vector<ZVar> all;
        for (const auto& g : gs) all.insert(all.end(), g.begin(), g.end());
        return listOf(all);
    });
}

ZPR<ZSExpr> ZGrammar::zsexprHide(TokenIndex i) {
    return bindR(in_, zsexprAtom(i), [&](const ZSExpr& s, TokenIndex j) {
        auto hide = mapR(zhiding(j), [&](const List<ZVar>& vs) { return ZSExpr(ZSExpr::ZSHide{s, vs}); });
        return alt(in_, std::move(hide), [&] { return ret(s, j); });
    });
}

ZPR<ZSExpr> ZGrammar::zsexprAtom(TokenIndex i) {
    // Counts a level, unlike the other two atom rules, because the unary operators call this rule
    // directly: LNOT LNOT S nests without passing through zsexpr.
    return nested(memoAtomSExpr_, i, true, [&] { return zsexprAtomBody(i); });
}

ZPR<ZSExpr> ZGrammar::zsexprAtomBody(TokenIndex i) {
    auto text = thenR(in_, sym(Symbol::OPENBRACKET, i), [&](TokenIndex j) { return zschemaText(j); });
    ZPR<ZSExpr> r = bindR(in_, std::move(text), [&](const List<ZGenFilt>& st, TokenIndex j) {
        return mapR(sym(Symbol::CLOSEBRACKET, j), [&](const V&) { return ZSExpr(ZSExpr::ZSchema{st}); });
    });
    auto unary = [&](Symbol s, ZS1Op op) {
        // The operand is an atom, so LNOT S LAND T is (LNOT S) LAND T. Negation of predicates
        // reaches further.
        auto a = thenR(in_, sym(s, i), [&](TokenIndex j) { return zsexprAtom(j); });
        return mapR(std::move(a), [op](const ZSExpr& x) { return ZSExpr(ZSExpr::ZS1{op, x}); });
    };
    r = alt(in_, std::move(r), [&] { return unary(Symbol::LNOT, ZS1Op::ZSNot); });
    r = alt(in_, std::move(r), [&] { return unary(Symbol::PRE, ZS1Op::ZSPre); });
    r = alt(in_, std::move(r), [&] {
        // The brackets leave no node; the inner expression is returned.
        auto s = thenR(in_, sym(Symbol::OPENPAREN, i), [&](TokenIndex j) { return zsexpr(j); });
        return bindR(in_, std::move(s), [&](const ZSExpr& x, TokenIndex j) {
            return mapR(sym(Symbol::CLOSEPAREN, j), [&](const V&) { return x; });
        });
    });
    return alt(in_, std::move(r), [&] { return zschemaRef(i); });
}

// ---- Documents --------------------------------------------------------------------------------

ZPR<ZParas> ZGrammar::zdocument(TokenIndex i) {
    // Zero sections are accepted, and the paragraphs of all sections go into one list in the order
    // of the text.
    return mapR(many(p_->section).run(in_, i), [](const std::vector<ZParas>& ss) { return concatL(ss); });
}

namespace {

// The eight sections in the order they are tried, with their entries.
struct SectionKind {
    const char* env;
    ZPR<ZParas> (ZGrammar::*entry)(TokenIndex);
};

}  // namespace

ZPR<ZParas> ZGrammar::zsection(TokenIndex i) {
    ZPR<ZParas> r = zsectionNamed(0, i);
    // The sections are tried in the order of envs. When one recognises its \begin it cuts, so alt
    // passes over all the later ones.
    for (int k = 1; k < 8; ++k) r = alt(in_, std::move(r), [&] { return zsectionNamed(k, i); });
    return r;
}

ZPR<ZParas> ZGrammar::zsectionNamed(int which, TokenIndex i) {
    // The index ties three things together: this table, the entry rules further down and the test
    // for 7. A new environment must take the same place in each.
    static const std::array<const char*, 8> envs = {"consts", "exprs", "preds",       "typedefs",
                                                    "types",  "laws",  "conjectures", "theoryid"};
    // Built once, because the texts depend only on the environment names.
    static const std::array<std::pair<Msg, Msg>, 8> msgs = [] {
        std::array<std::pair<Msg, Msg>, 8> a;
        for (std::size_t k = 0; k < 8; ++k) {
            const std::string n = envs[k];
            a[k] = {permanentText("\\begin{" + n + "} expected"), permanentText("\\end{" + n + "} expected")};
        }
        return a;
    }();
    const std::string_view name = envs[static_cast<std::size_t>(which)];
    const Msg& beginMsg = msgs[static_cast<std::size_t>(which)].first;
    const Msg& endMsg = msgs[static_cast<std::size_t>(which)].second;
    bool isBegin = false;
    if (i < in_.size()) {
        const auto* b = in_.at(i).tokenValue.get<T::L_BEGIN>();
        isBegin = b && b->text == name;
    }
    // Having read its \begin, the section is committed: an error inside is reported as such and
    // not hidden by seven failures to find another environment.
    auto begun = thenR(in_, satm(beginMsg, isBegin, i), [&](TokenIndex j) { return cutAt(j); });
    auto body = thenR(in_, std::move(begun), [&](TokenIndex j) -> ZPR<ZParas> {
        // The last environment holds one theory id and no list of entries, so it has no place in
        // the table below.
        if (which == 7) {
            return mapR(ztheoryId(j), [](const std::string& id) { return ZParas{ZPara(ZPara::CTheory{id})}; });
        }
        static const std::array<ZPR<ZParas> (ZGrammar::*)(TokenIndex), 7> entries = {
            &ZGrammar::zconstEntry, &ZGrammar::zexprEntry,       &ZGrammar::zpredEntry, &ZGrammar::ztypedefEntry,
            &ZGrammar::ztypeEntry,  &ZGrammar::zlawEntry,        &ZGrammar::zconjectureEntry};
        auto f = entries[static_cast<std::size_t>(which)];
        P<ZParas> entry([this, f](const ZIn&, TokenIndex x) { return (this->*f)(x); });
        // One entry at least, with one or more separators between two entries. Each entry gives a
        // list, since a given-set entry may declare several names, and the lists are joined.
        return mapR(sepby1(entry, many1(p_->entrySep)).run(in_, j),
                    [](const std::vector<ZParas>& es) { return concatL(es); });
    });
    return bindR(in_, std::move(body), [&](const ZParas& paras, TokenIndex j) {
        // Breaks before the \end are skipped, and the \end must name the same environment as the
        // \begin.
        auto end = thenR(in_, zbreaks(j), [&](TokenIndex k) {
            bool isEnd = false;
            if (k < in_.size()) {
                const auto* e = in_.at(k).tokenValue.get<T::L_END>();
                isEnd = e && e->text == name;
            }
            return satm(endMsg, isEnd, k);
        });
        return mapR(std::move(end), [&](const V&) { return paras; });
    });
}

namespace {

// zident n, zbreaks, the defining symbol, cut, zbreaks, then the body.
template <class G, class B, class F>
ZPR<ZParas> definingEntry(G& g, const ZIn& in, TokenIndex i, Symbol s, B body, F build) {
    // Up to the defining symbol the entry may still fail without consequence, which ztypedefEntry
    // uses to tell its forms apart.
    return bindR(in, g.zident(i), [&](const ZVar& n, TokenIndex j) {
        auto a = thenR(in, g.zbreaks(j), [&](TokenIndex k) { return g.sym(s, k); });
        // Behind the symbol the form is settled, so a failure in the body is final and no other
        // alternative is tried.
        auto b = thenR(in, std::move(a), [&](TokenIndex k) { return cutAt(k); });
        auto c = thenR(in, std::move(b), [&](TokenIndex k) { return g.zbreaks(k); });
        auto d = thenR(in, std::move(c), [&](TokenIndex k) { return body(k); });
        return mapR(std::move(d), [&](const auto& x) { return ZParas{build(n, x)}; });
    });
}

}  // namespace

ZPR<ZParas> ZGrammar::zconstEntry(TokenIndex i) {
    return definingEntry(*this, in_, i, Symbol::DEFS, [&](TokenIndex k) { return zexpr(k); },
                         [](const ZVar& n, const ZExpr& e) { return ZPara(ZPara::CNConst{n, e}); });
}

ZPR<ZParas> ZGrammar::zexprEntry(TokenIndex i) {
    return definingEntry(*this, in_, i, Symbol::DEFS, [&](TokenIndex k) { return zexpr(k); },
                         [](const ZVar& n, const ZExpr& e) { return ZPara(ZPara::CNExpr{n, e}); });
}

ZPR<ZParas> ZGrammar::zpredEntry(TokenIndex i) {
    return definingEntry(*this, in_, i, Symbol::DEFS, [&](TokenIndex k) { return zpred(k); },
                         [](const ZVar& n, const ZPred& p) { return ZPara(ZPara::CNPred{n, p}); });
}

ZPR<ZParas> ZGrammar::ztypeEntry(TokenIndex i) {
    // Declares with a colon where the other entries define with DEFS or COLONCOLONEQUALS.
    return definingEntry(*this, in_, i, Symbol::COLON, [&](TokenIndex k) { return ztype(k); },
                         [](const ZVar& n, const ZPred& t) { return ZPara(ZPara::CTypes{n, t}); });
}

ZPR<ZParas> ZGrammar::ztypedefEntry(TokenIndex i) {
    // Given sets.
    auto names = thenR(in_, sym(Symbol::OPENBRACKET, i), [&](TokenIndex j) { return zidentList(j); });
    ZPR<ZParas> r = bindR(in_, std::move(names), [&](const List<ZVar>& xs, TokenIndex j) {
        return mapR(sym(Symbol::CLOSEBRACKET, j), [&](const V&) {
            std::vector<ZPara> out;
            // One paragraph for each name: [A, B] gives two ZGivenSetDecl.
            for (const ZVar& x : xs) out.push_back(ZPara::ZGivenSetDecl{x});
            return listOf(out);
        });
    });
    // A free type.
    r = alt(in_, std::move(r), [&] {
        return definingEntry(*this, in_, i, Symbol::COLONCOLONEQUALS,
                             [&](TokenIndex k) { return sepby1(p_->branch, p_->vertSep).run(in_, k); },
                             [](const ZVar& n, const std::vector<ZBranch>& bs) {
                                 return ZPara(ZPara::ZFreeTypeDef{n, listOf(bs)});
                             });
    });
    // A type definition.
    return alt(in_, std::move(r), [&] {
        // Starts with a name just like the free type; it is reached only if COLONCOLONEQUALS was
        // not found, since definingEntry cuts right after it.
        return definingEntry(*this, in_, i, Symbol::DEFS, [&](TokenIndex k) { return ztype(k); },
                             [](const ZVar& n, const ZPred& t) { return ZPara(ZPara::CTypedef{n, t}); });
    });
}

ZPR<ZParas> ZGrammar::zlawEntry(TokenIndex i) {
    return bindR(in_, zpropName(i), [&](const std::string& s, TokenIndex j) {
        // No cut here, unlike definingEntry, so a failure in the predicate is an ordinary one. The
        // cut made at the section's \begin still holds.
        auto a = thenR(in_, sym(Symbol::NAMES, j), [&](TokenIndex k) { return zbreaks(k); });
        auto p = thenR(in_, std::move(a), [&](TokenIndex k) { return zpred(k); });
        return mapR(std::move(p), [&](const ZPred& x) { return ZParas{ZPara(ZPara::CLaw{make_zvar(s, {}), x})}; });
    });
}

ZPR<ZParas> ZGrammar::zconjectureEntry(TokenIndex i) {
    return bindR(in_, zpropName(i), [&](const std::string& s, TokenIndex j) {
        auto a = thenR(in_, sym(Symbol::NAMES, j), [&](TokenIndex k) { return zbreaks(k); });
        auto p = thenR(in_, std::move(a), [&](TokenIndex k) { return zpred(k); });
        // Same text as a law, but kept as a conjecture; the section it stands in makes the
        // difference.
        return mapR(std::move(p),
                    [&](const ZPred& x) { return ZParas{ZPara(ZPara::CConject{make_zvar(s, {}), x})}; });
    });
}

ZPR<ZBranch> ZGrammar::zbranch(TokenIndex i) {
    // A constructor with arguments may be a bracketed operator, as it is read by zexprName; one
    // without arguments must be a plain name.
    auto con = bindR(in_, zexprName(i), [&](const ZVar& c, TokenIndex j) {
        auto d = thenR(in_, sym(Symbol::LDATA, j), [&](TokenIndex k) { return zexpr(k); });
        return bindR(in_, std::move(d), [&](const ZExpr& dom, TokenIndex k) {
            return mapR(sym(Symbol::RDATA, k), [&](const V&) { return ZBranch(ZBranch::ZBranch1{c, dom}); });
        });
    });
    // The name alone is used when no LDATA follows, and it is then read a second time from i.
    return alt(in_, std::move(con),
               [&] { return mapR(zident(i), [](const ZVar& c) { return ZBranch(ZBranch::ZBranch0{c}); }); });
}

ZPR<std::string> ZGrammar::ztheoryId(TokenIndex i) {
    static const Msg m = msg("theoryid expected");
    ZPR<std::string> r = mapR(satm(m, isKind<T::L_THEORYID>(in_, i), i),
                              [](const V& t) { return textOf<T::L_THEORYID>(t); });
    if (!r.parses.empty()) {
        // The version is a machine integer: the digits after the first "}".
        const std::string& id = r.parses.front().value;
        // The first closing brace ends the name, so digits within the name are not taken for the
        // version.
        const std::size_t close = id.find('}');
        std::string digits;
        // Without a brace no digits are collected and the range test is skipped. Otherwise all
        // digits behind it are joined: for {ab}{12} the text from the brace on is }{12} and gives
        // 12.
        if (close != std::string::npos)
            for (char c : id.substr(close))
                if (c >= '0' && c <= '9') digits += c;
        if (!digits.empty()) {
            // Dereferenced directly, since the text is not empty and holds nothing but decimal
            // digits.
            const BigInt n = *BigInt::fromDecimal(digits);
            if (!fitsInt32(n)) {
                if (!stopped_) stopped_ = in_.error(i, shareText("number " + n.toString() + kRangeTail));
                // As with znumber, a value out of range ends the whole reading.
                return stopResult<std::string>();
            }
        }
    }
    return r;
}

ZPR<std::string> ZGrammar::zpropName(TokenIndex i) {
    static const Msg m = msg("propName expected");
    // The token's text still has its braces, which do not belong to the name.
    return mapR(satm(m, isKind<T::L_PROPNAME>(in_, i), i),
                [](const V& t) { return noBraces(textOf<T::L_PROPNAME>(t)); });
}

// ---- Exported readers -------------------------------------------------------------------------

namespace {

// The grammar over the tokens, on a stack deep enough for the nesting
// limit.
template <class R, class F>
ZResult<R> readWith(std::vector<LexTok> tokens, F rule) {
    // Filled from inside the callback. The optional lets the result be built there without needing
    // an empty ZResult first.
    std::optional<ZResult<R>> out;
    // The grammar is created within the callback so that its constructor finds the large stack's
    // floor. It is also destroyed there, after zrun has turned the raw result into one that can
    // leave.
    runOnLargeStack([&] {
        ZGrammar g(std::move(tokens));
        ZPR<R> r = rule(g);
        // The stop is handed over apart from the raw result, which by itself does not tell a stop
        // from an ordinary failure behind a cut.
        out.emplace(zrun(g.input(), r, g.stopped()));
    });
    // Relies on the callback having finished before runOnLargeStack returns, as do the references
    // it captures.
    return std::move(*out);
}

// Single terms are lexed with zlexz, while whole sections go through zlex, which is why the two
// groups of readers below differ.
std::vector<LexTok> mathTokens(const LaTeXLayout& layout, std::string_view text) {
    return zlexz(layout.ltx2sym, 0, lexstate0(), text);
}

}  // namespace

ZResult<ZParas> parseZspec(const LaTeXLayout& layout, std::string_view text) {
    // The text is lexed on the caller's stack; only the grammar runs on the large one.
    return readWith<ZParas>(zlex(layout.ltx2sym, lexstate0(), text), [](ZGrammar& g) { return g.zdocument(0); });
}

ZResult<ZParas> parseZpara(const LaTeXLayout& layout, std::string_view text) {
    // Reads one section and not a document, so a text without a section fails here, where
    // parseZspec accepts it as zero sections.
    return readWith<ZParas>(zlex(layout.ltx2sym, lexstate0(), text), [](ZGrammar& g) { return g.zsection(0); });
}

RawSection pzp(const LaTeXLayout& layout, std::string_view text) {
    RawSection s;
    std::vector<LexTok> tokens = zlex(layout.ltx2sym, lexstate0(), text);
    runOnLargeStack([&] {
        // The grammar is kept with the raw result, so its tokens stay available to the caller. It
        // sits behind a pointer because its parsers hold its address, which must not change when s
        // is moved.
        s.grammar = std::make_unique<ZGrammar>(std::move(tokens));
        s.result = s.grammar->zsection(0);
    });
    return s;
}

ZResult<ZVar> parseZident(const LaTeXLayout& layout, std::string_view text) {
    // The term readers call their rule at token 0 and leave it to zrun to turn the outcome into a
    // result.
    return readWith<ZVar>(mathTokens(layout, text), [](ZGrammar& g) { return g.zident(0); });
}

ZResult<ZExpr> parseZexpr(const LaTeXLayout& layout, std::string_view text) {
    return readWith<ZExpr>(mathTokens(layout, text), [](ZGrammar& g) { return g.zexpr(0); });
}

ZResult<ZPred> parseZpred(const LaTeXLayout& layout, std::string_view text) {
    return readWith<ZPred>(mathTokens(layout, text), [](ZGrammar& g) { return g.zpred(0); });
}

ZResult<ZSExpr> parseZsexpr(const LaTeXLayout& layout, std::string_view text) {
    return readWith<ZSExpr>(mathTokens(layout, text), [](ZGrammar& g) { return g.zsexpr(0); });
}

}  // namespace pel
