// The Z grammar: predicates.
#include "latex/read/LaTeXParse.h"

#include "latex/read/LaTeXParseRules.h"

namespace pel {

// The parsers of predicates: application and the connectives by level.
void ZGrammar::wirePredicates() {
    Parsers& p = *p_;
    p.predApply = memberParser(this, &ZGrammar::zpredApply);
    // Predicate connectives, levels 4 to 8: each operator between optional
    // line breaks.
    struct PredOp {
        Symbol s;
        int kind;  // 0 ZIff, 1 ZImplies, 2 CSeqComp, 3 ZOr, 4 CIntChoice, 5 ZAnd, 6 CExtChoice, 7 CGuard
    };
    // ops is copied into the parser because the parser is stored in p_ and runs after
    // wirePredicates has returned. The list must not be empty, since front and back are used, and
    // its last entry decides which symbol the error names.
    auto predOpParser = [this](std::vector<PredOp> ops) {
        return P<Fn2<ZPred>>([this, ops](const ZIn&, TokenIndex i) {
            // None of the operators after the breaks: the last one's error.
            if (!stopped_)
                if (const auto j = noneAfterBreaks(in_, i, ops, [](const PredOp& o) { return o.s; }))
                    return failedAt<Fn2<ZPred>>(in_, *j, symMessage(ops.back().s));
            auto one = [&](const PredOp& o) {
                auto r = thenR(in_, zbreaks(i), [&](TokenIndex j) { return sym(o.s, j); });
                auto r2 = thenR(in_, std::move(r), [&](TokenIndex j) { return zbreaks(j); });
                // kind is copied out so that the function returned below keeps no reference to o.
                const int kind = o.kind;
                return mapR(std::move(r2), [this, kind, i](const Unit&) {
                    return Fn2<ZPred>([this, kind, i](const ZPred& a, const ZPred& b) {
                        ZPred node;
                        // A new kind needs its own case, as an unlisted number falls into default
                        // and becomes a CGuard.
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
                        const int h = 1 + std::max(predHeights_.height(a), predHeights_.height(b));
                        return chained(predHeights_, i, node, h);
                    });
                });
            };
            ZPR<Fn2<ZPred>> r = one(ops.front());
            for (std::size_t k = 1; k < ops.size(); ++k) r = alt(in_, std::move(r), [&] { return one(ops[k]); });
            return r;
        });
    };
    // A higher level binds tighter, so p IFF q IMPLIES r becomes ZIff{p, ZImplies{q, r}}.
    // Operators in one list share a level and mix from the left: p LOR q INTCHOICE r becomes
    // CIntChoice{ZOr{p, q}, r}. Two symbols may share a kind, as AND and LAND do.
    p.predOp[4] = predOpParser({{Symbol::IFF, 0}});
    p.predOp[5] = predOpParser({{Symbol::IMPLIES, 1}});
    p.predOp[6] = predOpParser({{Symbol::SEQ, 2}});
    p.predOp[7] = predOpParser({{Symbol::LOR, 3}, {Symbol::INTCHOICE, 4}, {Symbol::NDETC, 4}});
    p.predOp[8] = predOpParser({{Symbol::AND, 5}, {Symbol::LAND, 5}, {Symbol::EC, 6}, {Symbol::GUARD, 7}});
    for (int k = 4; k <= 8; ++k) {
        p.predLevel[static_cast<std::size_t>(k)] =
            P<ZPred>([this, k](const ZIn&, TokenIndex i) { return zpredLevel(k, i); });
    }
}

// ---- Predicates ------------------------------------------------------------------------------

ZPR<ZExpr> ZGrammar::zqvarList(TokenIndex i) {
    return mapR(zidentList(i), [](const List<ZVar>& vs) { return ZExpr(ZExpr::CQVarlist{vs}); });
}

ZPR<ZPred> ZGrammar::zpred(TokenIndex i) {
    // Takes a nesting level, unlike zpredAtom, so quantifier bodies, bracketed predicates and
    // negated predicates each count as one step deeper.
    return nested(memoPred_, i, true, [&] { return zpredBody(i); });
}

ZPR<ZPred> ZGrammar::zpredBody(TokenIndex i) {
    // kind 0 forall, 1 exists, 2 exists1
    auto quant = [&](Symbol s, int kind) {
        // The body after AT is a full zpred and reaches as far right as it can: FORALL x @ p LAND
        // q quantifies over both p and q. In turn, a quantifier used as an operand of a connective
        // needs parentheses, because the connective levels never try this form.
        auto q = thenR(in_, sym(s, i), [&](TokenIndex j) { return zqvarList(j); });
        return bindR(in_, std::move(q), [&](const ZExpr& qv, TokenIndex j) {
            // Line breaks before AT are accepted for FORALL and EXISTS but not for EXISTS1; after
            // AT they are accepted for all three.
            ZPR<Unit> before = kind == 2 ? ret(Unit{}, j) : zbreaks(j);
            auto at = thenR(in_, std::move(before), [&](TokenIndex k) { return sym(Symbol::AT, k); });
            auto after = thenR(in_, std::move(at), [&](TokenIndex k) { return zbreaks(k); });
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
        auto p = thenR(in_, sym(Symbol::OPENBRACKET, i), [&](TokenIndex j) { return zpred(j); });
        return bindR(in_, std::move(p), [&](const ZPred& x, TokenIndex j) {
            return mapR(sym(Symbol::CLOSEBRACKET, j), [&](const V&) { return ZPred(ZPred::CUniv{x}); });
        });
    });
    return alt(in_, std::move(r), [&] { return zpredCond(i); });
}

ZPR<ZPred> ZGrammar::zpredCond(TokenIndex i) {
    // Reads p LHD cond RHD other, with optional breaks around both signs, and stores the condition
    // first. All three parts are read by zpredAbs, so a conditional inside another needs
    // parentheses.
    return bindR(in_, zpredAbs(i), [&](const ZPred& p, TokenIndex j) {
        if (!stopped_) {
            const TokenIndex k = pastBreaks(in_, j);
            if (!symbolIs(tokenAt(in_, k), Symbol::LHD))
                return alt(in_, failedAt<ZPred>(in_, k, symMessage(Symbol::LHD)), [&] { return ret(p, j); });
        }
        auto a = thenR(in_, zbreaks(j), [&](TokenIndex k) { return sym(Symbol::LHD, k); });
        auto b = thenR(in_, std::move(a), [&](TokenIndex k) { return zbreaks(k); });
        auto c = thenR(in_, std::move(b), [&](TokenIndex k) { return zpredAbs(k); });
        auto full = bindR(in_, std::move(c), [&](const ZPred& cond, TokenIndex k) {
            auto d = thenR(in_, zbreaks(k), [&](TokenIndex x) { return sym(Symbol::RHD, x); });
            auto e = thenR(in_, std::move(d), [&](TokenIndex x) { return zbreaks(x); });
            auto q = thenR(in_, std::move(e), [&](TokenIndex x) { return zpredAbs(x); });
            return mapR(std::move(q), [&](const ZPred& other) { return ZPred(ZPred::CIfThenElse{cond, p, other}); });
        });
        return alt(in_, std::move(full), [&] { return ret(p, j); });
    });
}

// The body of either abstraction is a full zpred, so it takes in the connectives that follow.
// Without an abstraction sign, parsing enters the connectives at level 4, the loosest.
ZPR<ZPred> ZGrammar::zpredAbs(TokenIndex i) {
    auto abs = [&](Symbol s, bool expr) {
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
    // Levels 5 and 6 group to the right, so p IMPLIES q IMPLIES r becomes p IMPLIES (q IMPLIES r).
    // The others group to the left, so p IFF q IFF r becomes (p IFF q) IFF r.
    if (level == 5 || level == 6) return chainr1At(next, p_->predOp[k], in_, i);
    // The first operand is read by a direct call, and it must use the same level as next, which
    // reads the later ones.
    ZPR<ZPred> first = level == 8 ? zpredApply(i) : zpredLevel(level + 1, i);
    return bindR(in_, std::move(first), [&](const ZPred& x, TokenIndex j) {
        return chainl1RestAt(next, p_->predOp[k], x, in_, j);
    });
}

// Juxtaposition applies a predicate to one atom at most: after p a, a further atom is left unread,
// unlike the repeated arguments in zexprApply.
ZPR<ZPred> ZGrammar::zpredApply(TokenIndex i) {
    return bindR(in_, zpredSubst(i), [&](const ZPred& p, TokenIndex j) {
        auto app = mapR(zpredAtom(j), [&](const ZPred& a) { return ZPred(ZPred::CHPred{p, a}); });
        return alt(in_, std::move(app), [&] { return ret(p, j); });
    });
}

ZPR<ZPred> ZGrammar::zpredSubst(TokenIndex i) {
    return bindR(in_, zpredNot(i), [&](const ZPred& p, TokenIndex j) {
        // The replacing terms are full expressions here, not atoms as in zexprSubst. A bracket
        // right after a bare expression has already been offered to zexprSubst by the time this
        // one is tried.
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
    // The operand is a full zpred, so it may begin with a quantifier or another LNOT without
    // parentheses, and a run of negations goes one nesting level deeper at each sign.
    auto neg = thenR(in_, sym(Symbol::LNOT, i), [&](TokenIndex j) { return zpred(j); });
    auto r = mapR(std::move(neg), [](const ZPred& p) { return ZPred(ZPred::ZNot{p}); });
    return alt(in_, std::move(r), [&] { return zpredAtom(i); });
}

ZPR<ZPred> ZGrammar::zpredAtom(TokenIndex i) {
    return nested(memoAtomPred_, i, false, [&] { return zpredAtomBody(i); });
}

ZPR<ZPred> ZGrammar::zpredAtomBody(TokenIndex i) {
    // The relation chain is tried before the parenthesised predicate because an expression may
    // start with a parenthesis too. In the other order (a) R b would be read as the predicate (a),
    // with R b left over.
    ZPR<ZPred> r = zrelChain(i);
    r = alt(in_, std::move(r), [&] { return mapR(sym(Symbol::PTRUE, i), [](const V&) { return ZPred(ZPred::ZTrue{}); }); });
    r = alt(in_, std::move(r),
            [&] { return mapR(sym(Symbol::PFALSE, i), [](const V&) { return ZPred(ZPred::ZFalse{}); }); });
    return alt(in_, std::move(r), [&] {
        // Reached when the parentheses do not hold an expression, for example around a connective
        // or a quantifier. The inner predicate is returned as it is, with no node for the
        // parentheses.
        auto p = thenR(in_, sym(Symbol::OPENPAREN, i), [&](TokenIndex j) { return zpred(j); });
        return bindR(in_, std::move(p), [&](const ZPred& x, TokenIndex j) {
            return mapR(sym(Symbol::CLOSEPAREN, j), [&](const V&) { return x; });
        });
    });
}

}  // namespace pel
