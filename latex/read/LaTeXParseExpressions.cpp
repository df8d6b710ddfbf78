// The Z grammar: expressions.
#include "latex/read/LaTeXParse.h"

#include "latex/read/LaTeXParseRules.h"

namespace pel {

// The parsers of expressions: lists, substitutions, operator chains.
void ZGrammar::wireExpressions() {
    // zexprInFun, zexprCross, zexprApply and zrelChain run the parsers stored here, so they depend
    // on these slots being filled. A slot is set before the sepby1, many1 or many call that takes
    // it, as crossOperand is before crossMany; keep that order when adding one.
    Parsers& p = *p_;
    p.expr = memberParser(this, &ZGrammar::zexpr);
    p.exprAtom = memberParser(this, &ZGrammar::zexprAtom);
    p.exprList = sepby1(p.expr, p.comma);
    p.atomList = sepby1(p.exprAtom, p.comma);
    // Pairs an argument with the index where it starts, because zexprApply passes that index to
    // chained together with the height of the call it builds.
    p.exprSubstAt = P<std::pair<TokenIndex, ZExpr>>([this](const ZIn&, TokenIndex i) {
        return mapR(zexprSubst(i), [i](const ZExpr& e) { return std::pair(i, e); });
    });
    p.replacement = memberParser(this, &ZGrammar::zreplacement);
    // Reads one relation and its right operand. The index kept in the pair is that of the relation
    // word after the breaks, not i; zrelChain uses it to say where an overlong chain is stopped.
    p.relPair = P<std::pair<TokenIndex, std::pair<ZVar, ZExpr>>>([this](const ZIn&, TokenIndex i) {
        if (!stopped_) {
            // Fails as zinRelWord does when no relation follows the breaks.
            static const Msg inRel = msg("in-rel expected");
            const TokenIndex j = pastBreaks(in_, i);
            const LexToken* t = tokenAt(in_, j);
            if (!(t && t->get<T::L_IN_REL>()))
                return failedAt<std::pair<TokenIndex, std::pair<ZVar, ZExpr>>>(in_, j, inRel);
        }
        auto r = thenR(in_, zbreaks(i), [&](TokenIndex j) {
            return mapR(zinRelWord(j), [j](const std::string& w) { return std::pair(j, make_zvar(w, {})); });
        });
        return bindR(in_, std::move(r), [&](const std::pair<TokenIndex, ZVar>& op, TokenIndex j) {
            return thenR(in_, zbreaks(j), [&](TokenIndex k) {
                return mapR(zexpr(k), [&](const ZExpr& e) { return std::pair(op.first, std::pair(op.second, e)); });
            });
        });
    });
    // The right operand is read at function level 1, which lies below the cross level, so it
    // cannot itself be an unparenthesised cross product. Repeated operands are collected side by
    // side by crossMany instead.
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
    // Level 7 gets an operand parser but no operator parser: zexprInFun at level 6 needs inFun[7]
    // for its operands, while level 7 itself goes straight to zexprApply.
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
                // The minus sign is matched as a symbol rather than by a token's priority, and it
                // belongs to level 4 alone.
                const bool minus = k == 4 && symbolIs(t, Symbol::HYPHEN);
                if (!(f && f->priority == k) && !minus)
                    return failedAt<Fn2<ZExpr>>(in_, j, k == 4 ? symMessage(Symbol::HYPHEN) : syntax);
            }
            auto r = thenR(in_, zbreaks(i), [&](TokenIndex j) { return zinFunName(k, j); });
            return bindR(in_, std::move(r), [&](const ZVar& op, TokenIndex j) {
                return mapR(zbreaks(j), [this, op, i](const Unit&) {
                    // op and i are copied because this function is returned inside the parse
                    // result and called later by the chain, when the enclosing lambdas have
                    // finished. The new node is one higher than its taller operand: heights 2 and
                    // 5 give 6.
                    return Fn2<ZExpr>([this, op, i](const ZExpr& l, const ZExpr& r) {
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
        // zinGenName is given i, the position before the breaks, although the guard above looked
        // past them. There is no separate zbreaks step here as there is in inFunOp.
        return mapR(zinGenName(i), [this, i](const ZVar& op) {
            return Fn2<ZExpr>([this, op, i](const ZExpr& l, const ZExpr& r) {
                const int h = 1 + std::max(exprHeights_.height(l), exprHeights_.height(r));
                return chained(exprHeights_, i, opCall(op, l, r), h);
            });
        });
    });
    p.exprCross = P<ZExpr>([this](const ZIn&, TokenIndex i) { return zexprCross(i); });
    // crossMany needs at least one further operand, so its failure tells zexprCross that it has a
    // lone operand. substMany and relMany also accept none and then succeed with an empty vector.
    p.crossMany = many1(p.crossOperand);
    p.substMany = many(p.exprSubstAt);
    p.relMany = many(p.relPair);
}

// ---- Expressions ---------------------------------------------------------------------------

ZPR<ZExpr> ZGrammar::zexpr(TokenIndex i) {
    // Reads a conditional written as value, RHD, condition, LHD, other value; zpredCond has the
    // two signs the other way round. Both values are read by zexprInGen, so a conditional used as
    // one of them needs parentheses. The true argument makes this call take a nesting level,
    // unlike zexprAtom.
    return nested(memoExpr_, i, true, [&] {
        // No power set sign nor atom here: every operand level fails at i,
        // the atom's error last (the atom's own guard is not needed: it
        // takes no level).
        if (!symbolIs(tokenAt(in_, i), Symbol::SET) && !startsAtom(tokenAt(in_, i)))
            return failedAt<ZExpr>(in_, i, wordMessage());
        return bindR(in_, zexprInGen(i), [&](const ZExpr& e1, TokenIndex j) {
            auto cond = thenR(in_, sym(Symbol::RHD, j), [&](TokenIndex k) { return zpred(k); });
            auto full = bindR(in_, std::move(cond), [&](const ZPred& p, TokenIndex k) {
                auto r = thenR(in_, sym(Symbol::LHD, k), [&](TokenIndex x) { return zbreaks(x); });
                auto e2 = thenR(in_, std::move(r), [&](TokenIndex x) { return zexprInGen(x); });
                // The condition comes first in the node although it is written second: a RHD p LHD
                // b becomes {p, a, b}.
                return mapR(std::move(e2), [&](const ZExpr& e) { return ZExpr(ZExpr::ZIf_Then_Else{p, e1, e}); });
            });
            // If the part from RHD onwards does not parse, e1 stands alone and the position goes
            // back to j, leaving RHD unread for the caller.
            return alt(in_, std::move(full), [&] { return ret(e1, j); });
        });
    });
}

// Groups to the right: a op b op c becomes a op (b op c). Its operands are whole cross products,
// so these operators bind more loosely than cross.
ZPR<ZExpr> ZGrammar::zexprInGen(TokenIndex i) { return chainr1At(p_->exprCross, p_->inGenOp, in_, i); }

// Builds one flat node for a run of operands: A cross B cross C gives a ZCross of three. With
// parentheses, (A cross B) cross C gives a ZCross of two whose first member is a ZCross. A lone
// operand is returned without a ZCross around it.
ZPR<ZExpr> ZGrammar::zexprCross(TokenIndex i) {
    return bindR(in_, zexprInFun(1, i), [&](const ZExpr& e, TokenIndex j) {
        auto more = mapR(p_->crossMany.run(in_, j), [&](const std::vector<ZExpr>& es) {
            std::vector<ZExpr> all{e};
            all.insert(all.end(), es.begin(), es.end());
            return ZExpr(ZExpr::ZCross{listOf(all)});
        });
        return alt(in_, std::move(more), [&] { return ret(e, j); });
    });
}

// Level 1 binds loosest and level 6 tightest, since the operands of level n are read at level n +
// 1. Operators of one level group to the left, so a - b - c becomes (a - b) - c. n must be at
// least 1, as no operator parser is set for level 0.
ZPR<ZExpr> ZGrammar::zexprInFun(std::int32_t n, TokenIndex i) {
    if (n >= 7) return zexprApply(i);
    // chainl1, its first operand read directly (one stack frame a level).
    const auto k = static_cast<std::size_t>(n);
    return bindR(in_, zexprInFun(n + 1, i), [&](const ZExpr& x, TokenIndex j) {
        return chainl1RestAt(p_->inFun[k + 1], p_->inFunOp[k], x, in_, j);
    });
}

// A power set sign takes exactly one operand and becomes a call of \power; no further arguments
// are gathered after it. Otherwise the first operand is applied to the arguments that follow it.
ZPR<ZExpr> ZGrammar::zexprApply(TokenIndex i) {
    auto power = thenR(in_, sym(Symbol::SET, i), [&](TokenIndex j) {
        return mapR(zexprSubst(j),
                    [](const ZExpr& s) { return ZExpr(ZExpr::ZCall{ZExpr::ZVar{make_zvar("\\power", {})}, s}); });
    });
    return alt(in_, std::move(power), [&] {
        return bindR(in_, zexprSubst(i), [&](const ZExpr& f, TokenIndex j) {
            return mapR(p_->substMany.run(in_, j), [&](const std::vector<std::pair<TokenIndex, ZExpr>>& as) {
                // Application groups to the left: f a b becomes the call of (f a) with b. h
                // carries the height along the loop, so with heights 1 for f, 3 for a and 1 for b
                // it goes 1, 4, 5. Without arguments f is returned unchanged.
                ZExpr e = f;
                int h = exprHeights_.height(f);
                for (const auto& [at, a] : as) {
                    h = 1 + std::max(h, exprHeights_.height(a));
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

// Reads an atom and at most one bracket of the form [e1, e2 / x1, x2]. The replacing terms are
// atoms, so a compound one needs parentheses, as in a[(b + c)/x]; zpredSubst takes full
// expressions there. If the bracket does not parse, the atom is returned and the bracket stays
// unread.
ZPR<ZExpr> ZGrammar::zexprSubst(TokenIndex i) {
    return bindR(in_, zexprAtom(i), [&](const ZExpr& a, TokenIndex j) {
        auto open = thenR(in_, sym(Symbol::OPENBRACKET, j),
                          [&](TokenIndex k) { return p_->atomList.run(in_, k); });
        auto full = bindR(in_, std::move(open), [&](const std::vector<ZExpr>& rs, TokenIndex k) {
            auto vs = thenR(in_, sym(Symbol::SLASH, k), [&](TokenIndex x) { return zidentList(x); });
            return bindR(in_, std::move(vs), [&](const List<ZVar>& xs, TokenIndex x) {
                return mapR(sym(Symbol::CLOSEBRACKET, x),
                            [&](const V&) { return ZExpr(ZExpr::CESub{a, listOf(rs), xs}); });
            });
        });
        return alt(in_, std::move(full), [&] { return ret(a, j); });
    });
}

ZPR<ZExpr> ZGrammar::zexprAtom(TokenIndex i) {
    return nested(memoAtomExpr_, i, false, [&] { return zexprAtomBody(i); });
}

ZPR<ZExpr> ZGrammar::zexprAtomBody(TokenIndex i) {
    // A token that starts no alternative: the last one, the schema
    // reference's word, gives the error.
    if (!stopped_ && !startsAtom(tokenAt(in_, i))) return failedAt<ZExpr>(in_, i, wordMessage());
    // The alternatives below all start again at i, and their order matters. A name comes first, so
    // a word that zexprName accepts becomes a ZVar before zschemaRef is tried.
    ZPR<ZExpr> r = mapR(zexprName(i), [](const ZVar& v) { return ZExpr(ZExpr::ZVar{v}); });
    r = alt(in_, std::move(r), [&] { return mapR(znumber(i), [](const BigInt& n) { return ZExpr(ZExpr::ZInt{n}); }); });
    r = alt(in_, std::move(r),
            [&] { return mapR(zgivenVal(i), [](const std::string& s) { return ZExpr(ZExpr::ZGiven{s}); }); });
    // Displays: open, a list or nothing, close.
    auto display = [&](Symbol open, Symbol close, bool set) {
        // An empty list is accepted, so an opening sign directly followed by its closing sign
        // gives an empty display. If the list is followed by something else, as in a
        // comprehension, the display fails at the closing sign and compre reads again from the
        // opening one.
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
        // The predicate and the expression after AT are both required; a form that ends after the
        // predicate is not read here.
        auto q = thenR(in_, sym(open, i), [&](TokenIndex j) { return zqvarList(j); });
        return bindR(in_, std::move(q), [&](const ZExpr& qv, TokenIndex j) {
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
    r = alt(in_, std::move(r), [&] { return display(Symbol::OPENSET, Symbol::CLOSESET, true); });
    r = alt(in_, std::move(r), [&] { return compre(Symbol::OPENSET, Symbol::CLOSESET, true); });
    r = alt(in_, std::move(r), [&] { return display(Symbol::LANGLE, Symbol::RANGLE, false); });
    r = alt(in_, std::move(r), [&] { return compre(Symbol::LANGLE, Symbol::RANGLE, false); });
    // Parentheses around one expression leave no trace in the tree: (a) gives a, while (a, b)
    // gives a ZTuple of two. zexprList needs at least one member, so an empty pair fails here.
    r = alt(in_, std::move(r), [&] {
        auto es = thenR(in_, sym(Symbol::OPENPAREN, i), [&](TokenIndex j) { return zexprList(j); });
        return bindR(in_, std::move(es), [&](const List<ZExpr>& xs, TokenIndex j) {
            return mapR(sym(Symbol::CLOSEPAREN, j),
                        [&](const V&) { return xs.size() == 1 ? xs[0] : ZExpr(ZExpr::ZTuple{xs}); });
        });
    });
    // The parentheses are part of the lambda form, so a lambda without them is not an expression.
    // The body is read by zexprInGen, which means a conditional body needs parentheses of its own.
    r = alt(in_, std::move(r), [&] {
        auto lam = thenR(in_, sym(Symbol::OPENPAREN, i), [&](TokenIndex j) { return sym(Symbol::LAMBDA, j); });
        auto vs = thenR(in_, std::move(lam), [&](TokenIndex j) { return zidentList(j); });
        return bindR(in_, std::move(vs), [&](const List<ZVar>& xs, TokenIndex j) {
            auto body = thenR(in_, sym(Symbol::AT, j), [&](TokenIndex k) { return zexprInGen(k); });
            return bindR(in_, std::move(body), [&](const ZExpr& e, TokenIndex k) {
                return mapR(sym(Symbol::CLOSEPAREN, k), [&](const V&) { return ZExpr(ZExpr::CEEabs{xs, e}); });
            });
        });
    });
    return alt(in_, std::move(r),
               [&] { return mapR(zschemaRef(i), [](const ZSExpr& s) { return ZExpr(ZExpr::ZESchema{s}); }); });
}

ZPR<List<ZExpr>> ZGrammar::zexprList(TokenIndex i) {
    return mapR(p_->exprList.run(in_, i), [](const std::vector<ZExpr>& v) { return listOf(v); });
}

// An expression with no relation after it also succeeds, as a CObs with an empty chain.
// zpredAtomBody relies on this to accept a bare expression as a predicate.
ZPR<ZPred> ZGrammar::zrelChain(TokenIndex i) {
    return bindR(in_, zexpr(i), [&](const ZExpr& e0, TokenIndex j) -> ZPR<ZPred> {
        auto pairs = p_->relMany.run(in_, j);
        // The pair at index kMaxTermDepth is the first one beyond the limit: with a limit of 3, a
        // chain of four relations stops at the fourth relation word. This check must come before
        // pairs is moved into mapR.
        if (!pairs.parses.empty() && pairs.parses.front().value.size() > static_cast<std::size_t>(kMaxTermDepth)) {
            // The relations become a conjunction as deep as the chain is long.
            stop(pairs.parses.front().value[static_cast<std::size_t>(kMaxTermDepth)].first);
            return stopResult<ZPred>();
        }
        return mapR(std::move(pairs), [&](const std::vector<std::pair<TokenIndex, std::pair<ZVar, ZExpr>>>& ps) {
            std::vector<std::pair<ZVar, ZExpr>> chain;
            chain.reserve(ps.size());
            // The positions served the length check above and are dropped here.
            for (const auto& p : ps) chain.push_back(p.second);
            return ZPred(ZPred::CObs{e0, ZBindings(std::move(chain))});
        });
    });
}

ZPR<ZVar> ZGrammar::zdeclName(TokenIndex i) {
    return alt(in_, zopName(i), [&] { return zident(i); });
}

// Inside an expression an operator name must stand in parentheses, as in (_ op _), whereas
// zdeclName takes it bare. If the parentheses hold no operator name, zident is tried at i, and
// zexprAtomBody can still read them as a tuple or a grouped expression.
ZPR<ZVar> ZGrammar::zexprName(TokenIndex i) {
    auto op = thenR(in_, sym(Symbol::OPENPAREN, i), [&](TokenIndex j) { return zopName(j); });
    auto closed = bindR(in_, std::move(op), [&](const ZVar& v, TokenIndex j) {
        return mapR(sym(Symbol::CLOSEPAREN, j), [&](const V&) { return v; });
    });
    return alt(in_, std::move(closed), [&] { return zident(i); });
}

ZPR<ZVar> ZGrammar::zopName(TokenIndex i) {
    // For the postfix, relational image and minus forms, which yield a plain string, this reads
    // the strokes and builds the variable. The infix and prefix forms get a finished ZVar from
    // their own parsers.
    auto withStrokes = [&](const std::string& name, TokenIndex j) {
        return mapR(zstrokes(j), [&](const List<std::string>& ss) { return make_zvar(name, ss); });
    };
    // _ infix _
    auto infix = thenR(in_, sym(Symbol::UNDERSCORE, i), [&](TokenIndex j) { return zinfixOpName(j); });
    // Three forms begin with UNDERSCORE, so a failed one must go back to i. The infix form
    // requires a second UNDERSCORE after the operator, which keeps it from accepting a postfix
    // name.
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
        auto w = thenR(in_, sym(Symbol::UNDERSCORE, i), [&](TokenIndex j) { return zpostFunWord(j); });
        return bindR(in_, std::move(w), [&](const std::string& s, TokenIndex j) { return withStrokes(s, j); });
    });
    // _ \limg _ \rimg
    r = alt(in_, std::move(r), [&] {
        auto a = thenR(in_, sym(Symbol::UNDERSCORE, i), [&](TokenIndex j) { return sym(Symbol::LIMG, j); });
        auto b = thenR(in_, std::move(a), [&](TokenIndex j) { return sym(Symbol::UNDERSCORE, j); });
        auto c = thenR(in_, std::move(b), [&](TokenIndex j) { return sym(Symbol::RIMG, j); });
        return bindR(in_, std::move(c), [&](const V&, TokenIndex j) { return withStrokes("\\relimg", j); });
    });
    // -
    return alt(in_, std::move(r), [&] {
        // A HYPHEN with no placeholder around it names the negation, not the subtraction.
        return bindR(in_, sym(Symbol::HYPHEN, i), [&](const V&, TokenIndex j) { return withStrokes("\\negate", j); });
    });
}

ZPR<ZSExpr> ZGrammar::zschemaRef(TokenIndex i) {
    return bindR(in_, zschemaName(i), [&](const ZSName& n, TokenIndex j) {
        return bindR(in_, zstrokes(j), [&](const List<std::string>& ss, TokenIndex k) {
            // The bracket is optional: when zreplacements fails, the reference gets an empty list
            // and ends at k, before the bracket.
            auto reps = alt(in_, zreplacements(k), [&] { return ret(List<ZReplacement>{}, k); });
            return mapR(std::move(reps),
                        [&](const List<ZReplacement>& rs) { return ZSExpr(ZSExpr::ZSRef{n, ss, rs}); });
        });
    });
}

ZPR<List<ZReplacement>> ZGrammar::zreplacements(TokenIndex i) {
    auto rs = thenR(in_, sym(Symbol::OPENBRACKET, i),
                    [&](TokenIndex j) { return sepby1(p_->replacement, p_->comma).run(in_, j); });
    return bindR(in_, std::move(rs), [&](const std::vector<ZReplacement>& v, TokenIndex j) {
        return mapR(sym(Symbol::CLOSEBRACKET, j), [&](const V&) { return listOf(v); });
    });
}

ZPR<ZReplacement> ZGrammar::zreplacement(TokenIndex i) {
    auto rename = bindR(in_, zdeclName(i), [&](const ZVar& x, TokenIndex j) {
        auto y = thenR(in_, sym(Symbol::SLASH, j), [&](TokenIndex k) { return zdeclName(k); });
        // The name after the slash is stored first: a/b becomes ZRename{b, a}.
        return mapR(std::move(y), [&](const ZVar& after) { return ZReplacement(ZReplacement::ZRename{after, x}); });
    });
    // Both forms start with a declared name, so the assignment form reads that name again from i
    // once the slash is found missing.
    return alt(in_, std::move(rename), [&] {
        return bindR(in_, zdeclName(i), [&](const ZVar& x, TokenIndex j) {
            auto e = thenR(in_, sym(Symbol::ASSIGN, j), [&](TokenIndex k) { return zexpr(k); });
            return mapR(std::move(e), [&](const ZExpr& v) { return ZReplacement(ZReplacement::ZAssign{x, v}); });
        });
    });
}

}  // namespace pel
