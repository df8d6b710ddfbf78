// The Z grammar: schema expressions.
#include "latex/read/LaTeXParse.h"

#include "latex/read/LaTeXParseRules.h"

namespace pel {

// The parsers of schema expressions: declarations, hiding, operators by level.
void ZGrammar::wireSchemas() {
    Parsers& p = *p_;
    p.decl = memberParser(this, &ZGrammar::zdecl);
    // One hiding group: line breaks, HIDE, line breaks, an opening parenthesis, one or more names
    // with commas between them, a closing parenthesis. Each step starts at the token where the one
    // before it stopped, and runs only if that one gave a parse.
    p.hideGroup = P<std::vector<ZVar>>([this](const ZIn&, TokenIndex i) {
        auto r = thenR(in_, zbreaks(i), [&](TokenIndex j) { return sym(Symbol::HIDE, j); });
        auto r2 = thenR(in_, std::move(r), [&](TokenIndex j) { return zbreaks(j); });
        auto r3 = thenR(in_, std::move(r2), [&](TokenIndex j) { return sym(Symbol::OPENPAREN, j); });
        auto r4 = thenR(in_, std::move(r3), [&](TokenIndex j) { return sepby1(p_->declName, p_->comma).run(in_, j); });
        return bindR(in_, std::move(r4), [&](const std::vector<ZVar>& vs, TokenIndex j) {
            return mapR(sym(Symbol::CLOSEPAREN, j), [&](const V&) { return vs; });
        });
    });
    // Schema operators, levels 2 to 8.
    auto sexprOpParser = [this](std::vector<std::pair<Symbol, ZS2Op>> ops) {
        // ops is captured by value because the parser stored in p.sexprOp runs after wireSchemas
        // has returned.
        return P<Fn2<ZSExpr>>([this, ops](const ZIn&, TokenIndex i) {
            // If the token past the breaks is no operator of this level, each alternative of the
            // full run fails there and the last message wins. The message therefore has to be that
            // of ops.back(), the operator the loop below tries last: at level 8 it names LAND, not
            // AND. With stopped_ set, the full run is made instead.
            if (!stopped_)
                if (const auto j = noneAfterBreaks(in_, i, ops, [](const auto& o) { return o.first; }))
                    return failedAt<Fn2<ZSExpr>>(in_, *j, symMessage(ops.back().first));
            auto one = [&](const std::pair<Symbol, ZS2Op>& o) {
                auto r = thenR(in_, zbreaks(i), [&](TokenIndex j) { return sym(o.first, j); });
                auto r2 = thenR(in_, std::move(r), [&](TokenIndex j) { return zbreaks(j); });
                const ZS2Op op = o.second;
                return mapR(std::move(r2), [this, op, i](const Unit&) {
                    // This function outlives the call of one that built it, so it holds op and i
                    // by value. The new node is one higher than its taller operand: heights 3 and
                    // 1 give 4. chained receives that height along with i, where the parse of the
                    // operator began.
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
    p.sexprOp[2] = sexprOpParser({{Symbol::PIPE, ZS2Op::ZSPipe}});
    p.sexprOp[3] = sexprOpParser({{Symbol::SEMICOLON, ZS2Op::ZSSemi}});
    p.sexprOp[4] = sexprOpParser({{Symbol::PROJECT, ZS2Op::ZSProject}});
    p.sexprOp[5] = sexprOpParser({{Symbol::IFF, ZS2Op::ZSIff}});
    p.sexprOp[6] = sexprOpParser({{Symbol::IMPLIES, ZS2Op::ZSImplies}});
    p.sexprOp[7] = sexprOpParser({{Symbol::LOR, ZS2Op::ZSOr}});
    // Both symbols build a ZSAnd node, so the tree does not tell which of them was written.
    p.sexprOp[8] = sexprOpParser({{Symbol::AND, ZS2Op::ZSAnd}, {Symbol::LAND, ZS2Op::ZSAnd}});
    // Level 9 has no operator of its own, but level 8 needs a parser for its operands; zsexprLevel
    // sends it on to zsexprHide.
    for (int k = 2; k <= 9; ++k) {
        p.sexprLevel[static_cast<std::size_t>(k)] =
            P<ZSExpr>([this, k](const ZIn&, TokenIndex i) { return zsexprLevel(k, i); });
    }
}

// ---- Schema expressions -------------------------------------------------------------------

ZPR<List<ZGenFilt>> ZGrammar::zdecl(TokenIndex i) {
    // The form with a colon is tried first: x, y : S gives Choose x and Choose y, both over the
    // one set S.
    auto names = sepby1(p_->declName, p_->comma).run(in_, i);
    auto choose = bindR(in_, std::move(names), [&](const std::vector<ZVar>& xs, TokenIndex j) {
        auto a = thenR(in_, zbreaks(j), [&](TokenIndex k) { return sym(Symbol::COLON, k); });
        auto b = thenR(in_, std::move(a), [&](TokenIndex k) { return zbreaks(k); });
        auto e = thenR(in_, std::move(b), [&](TokenIndex k) { return zexpr(k); });
        return mapR(std::move(e), [&](const ZExpr& set) {
            std::vector<ZGenFilt> out;
            for (const ZVar& x : xs) out.push_back(ZGenFilt::Choose{x, set});
            return listOf(out);
        });
    });
    // The second form starts again at i, since the first may have read a name already: a lone S is
    // taken as a name, misses its colon, and is offered to zschemaRef from the start. A cut passed
    // in the first form rules this out.
    return alt(in_, std::move(choose), [&] {
        return mapR(zschemaRef(i), [](const ZSExpr& r) { return List<ZGenFilt>{ZGenFilt(ZGenFilt::Include{r})}; });
    });
}

// Joins the lists of the declarations in source order and puts the predicate last: x, y : S; T | p
// gives Choose x, Choose y, Include T, Check p.
ZPR<List<ZGenFilt>> ZGrammar::zschemaText(TokenIndex i) {
    auto decls = sepby1(p_->decl, p_->semiSep).run(in_, i);
    return bindR(in_, std::move(decls), [&](const std::vector<List<ZGenFilt>>& ds, TokenIndex j) {
        auto a = thenR(in_, zbreaks(j), [&](TokenIndex k) { return sym(Symbol::VERT, k); });
        auto b = thenR(in_, std::move(a), [&](TokenIndex k) { return zbreaks(k); });
        auto c = thenR(in_, std::move(b), [&](TokenIndex k) { return zpred(k); });
        auto check = mapR(std::move(c), [](const ZPred& p) { return List<ZGenFilt>{ZGenFilt(ZGenFilt::Check{p})}; });
        // Without a predicate the rest is j, so line breaks tried in front of VERT are not
        // consumed; zsexpr skips them itself before AT.
        auto opt = alt(in_, std::move(check), [&] { return ret(List<ZGenFilt>{}, j); });
        return mapR(std::move(opt), [&](const List<ZGenFilt>& tail) {
            std::vector<List<ZGenFilt>> all = ds;
            all.push_back(tail);
            return concatL(all);
        });
    });
}

// Quantifiers are read here and not at the operator levels, so one that is the right operand of an
// operator needs parentheses, which lead back here through zsexprAtomBody.
ZPR<ZSExpr> ZGrammar::zsexpr(TokenIndex i) {
    return nested(memoSExpr_, i, true, [&] {
        auto quant = [&](Symbol s, int kind) {
            auto st = thenR(in_, sym(s, i), [&](TokenIndex j) { return zschemaText(j); });
            return bindR(in_, std::move(st), [&](const List<ZGenFilt>& text, TokenIndex j) {
                auto a = thenR(in_, zbreaks(j), [&](TokenIndex k) { return sym(Symbol::AT, k); });
                auto b = thenR(in_, std::move(a), [&](TokenIndex k) { return zbreaks(k); });
                // The body is a whole schema expression and reaches as far right as it can: after
                // AT, A LAND B is all body, not just A.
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

// A higher level binds tighter, as each level takes its operands from the next one up. In A LAND B
// LOR C, level 7 gets A LAND B from level 8 as its left operand and then joins C to it.
ZPR<ZSExpr> ZGrammar::zsexprLevel(int level, TokenIndex i) {
    if (level >= 9) return zsexprHide(i);
    const auto k = static_cast<std::size_t>(level);
    // Implication groups to the right, A IMPLIES (B IMPLIES C); the other levels extend x to the
    // left-grouped form, so three operands at level 3 become (A SEMICOLON B) SEMICOLON C.
    if (level == 6) return chainr1At(p_->sexprLevel[k + 1], p_->sexprOp[k], in_, i);
    return bindR(in_, zsexprLevel(level + 1, i), [&](const ZSExpr& x, TokenIndex j) {
        return chainl1RestAt(p_->sexprLevel[k + 1], p_->sexprOp[k], x, in_, j);
    });
}

// Merges successive groups in source order, duplicates kept: (a, b) followed by (c) gives a, b, c
// for a single ZSHide. It fails when there is no group, and zsexprHide relies on that to fall back
// to the bare atom.
ZPR<List<ZVar>> ZGrammar::zhiding(TokenIndex i) {
    return mapR(many1(p_->hideGroup).run(in_, i), [](const std::vector<std::vector<ZVar>>& gs) {
        std::vector<ZVar> all;
        for (const auto& g : gs) all.insert(all.end(), g.begin(), g.end());
        return listOf(all);
    });
}

// Hiding applies to the complete atom, prefix operators included: LNOT S HIDE (x) hides x in LNOT
// S, because the operand of LNOT ends before HIDE.
ZPR<ZSExpr> ZGrammar::zsexprHide(TokenIndex i) {
    return bindR(in_, zsexprAtom(i), [&](const ZSExpr& s, TokenIndex j) {
        auto hide = mapR(zhiding(j), [&](const List<ZVar>& vs) { return ZSExpr(ZSExpr::ZSHide{s, vs}); });
        return alt(in_, std::move(hide), [&] { return ret(s, j); });
    });
}

ZPR<ZSExpr> ZGrammar::zsexprAtom(TokenIndex i) {
    return nested(memoAtomSExpr_, i, true, [&] { return zsexprAtomBody(i); });
}

ZPR<ZSExpr> ZGrammar::zsexprAtomBody(TokenIndex i) {
    auto text = thenR(in_, sym(Symbol::OPENBRACKET, i), [&](TokenIndex j) { return zschemaText(j); });
    ZPR<ZSExpr> r = bindR(in_, std::move(text), [&](const List<ZGenFilt>& st, TokenIndex j) {
        return mapR(sym(Symbol::CLOSEBRACKET, j), [&](const V&) { return ZSExpr(ZSExpr::ZSchema{st}); });
    });
    // The operand is an atom, so LNOT A LAND B is (LNOT A) LAND B, and prefixes can stack, as in
    // LNOT PRE S.
    auto unary = [&](Symbol s, ZS1Op op) {
        auto a = thenR(in_, sym(s, i), [&](TokenIndex j) { return zsexprAtom(j); });
        return mapR(std::move(a), [op](const ZSExpr& x) { return ZSExpr(ZSExpr::ZS1{op, x}); });
    };
    r = alt(in_, std::move(r), [&] { return unary(Symbol::LNOT, ZS1Op::ZSNot); });
    r = alt(in_, std::move(r), [&] { return unary(Symbol::PRE, ZS1Op::ZSPre); });
    r = alt(in_, std::move(r), [&] {
        auto s = thenR(in_, sym(Symbol::OPENPAREN, i), [&](TokenIndex j) { return zsexpr(j); });
        return bindR(in_, std::move(s), [&](const ZSExpr& x, TokenIndex j) {
            // Parentheses leave no node of their own; they only let a full expression stand where
            // an atom is wanted.
            return mapR(sym(Symbol::CLOSEPAREN, j), [&](const V&) { return x; });
        });
    });
    return alt(in_, std::move(r), [&] { return zschemaRef(i); });
}

}  // namespace pel
