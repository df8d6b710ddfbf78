// The Z grammar: type terms.
#include "latex/read/LaTeXParse.h"

#include "latex/read/LaTeXParseRules.h"

namespace pel {

// The parsers of type terms.
void ZGrammar::wireTypes() {
    Parsers& p = *p_;
    // Stored as a parser because many, in ztypeBasic, repeats parser objects rather than methods.
    p.typeFreeComp = memberParser(this, &ZGrammar::ztypeFreeComp);
}

// ---- Type terms -------------------------------------------------------------------------

ZPR<ZPred> ZGrammar::ztype(TokenIndex i) {
    // Arrows group to the right, since the part after the arrow is again a full type: A FUN B FUN
    // C is CtFun of A and CtFun of B and C. The left side is only a product, so an arrow type
    // there needs parentheses.
    return nested(memoType_, i, true, [&] {
        return bindR(in_, ztypeProduct(i), [&](const ZPred& t, TokenIndex j) {
            auto arrow = [&](Symbol s, bool fun) {
                return thenR(in_, sym(s, j), [&](TokenIndex k) {
                    return mapR(ztype(k), [&](const ZPred& u) {
                        return fun ? ZPred(ZPred::CtFun{t, u}) : ZPred(ZPred::CtMap{t, u});
                    });
                });
            };
            auto r = alt(in_, arrow(Symbol::FUN, true), [&] { return arrow(Symbol::MAP, false); });
            // No arrow, or an arrow whose right side fails without a cut: the product alone is the
            // result, and the rest stays at j, in front of the arrow.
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
                // The recursion builds the product from the right, and a product found there is
                // extended rather than nested: for A CROSS B CROSS C the inner call gives the
                // factors B, C, and this step makes them A, B, C.
                if (const auto* prod = u.get<ZPred::CtProd>()) return ZPred(ZPred::CtProd{consL(t, prod->factors)});
                return ZPred(ZPred::CtProd{List<ZPred>{t, u}});
            });
        });
        return alt(in_, std::move(more), [&] { return ret(t, j); });
    });
}

// SET and SEQ take a basic type, so they bind tighter than CROSS: SET A CROSS B is the product of
// SET A and B. A prefix directly under another, as in SET SET A, needs parentheses around the
// inner one.
ZPR<ZPred> ZGrammar::ztypePrefix(TokenIndex i) {
    auto prefixed = [&](Symbol s, bool set) {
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
    auto fixed = [&](Symbol s, ZBasicType b) { return mapR(sym(s, i), [&](const V&) { return basic(b); }); };
    // A plain word and, further down, an L_TVARNAME token both become a TVar; the latter loses its
    // braces first, so {t} and t name the same variable.
    ZPR<ZPred> r = mapR(zword(i), [&](const std::string& w) { return basic(ZBasicType::TVar{w}); });
    r = alt(in_, std::move(r), [&] { return fixed(Symbol::TARB, ZBasicType::TArb{}); });
    r = alt(in_, std::move(r), [&] { return fixed(Symbol::TENV, ZBasicType::TEnv{}); });
    r = alt(in_, std::move(r), [&] { return fixed(Symbol::BOOL, ZBasicType::TBool{}); });
    r = alt(in_, std::move(r), [&] { return fixed(Symbol::INTEGER, ZBasicType::TInteger{}); });
    r = alt(in_, std::move(r), [&] {
        // textOf dereferences the result of get without a test, so it may run only on a parse,
        // which the isKind test passed to satm has to allow first.
        return mapR(satm(tvar, isKind<T::L_TVARNAME>(in_, i), i),
                    [&](const V& t) { return basic(ZBasicType::TVar{noBraces(textOf<T::L_TVARNAME>(t))}); });
    });
    r = alt(in_, std::move(r), [&] {
        auto open = thenR(in_, sym(Symbol::OPENPAREN, i), [&](TokenIndex j) { return ztype(j); });
        return bindR(in_, std::move(open), [&](const ZPred& t, TokenIndex j) {
            return mapR(sym(Symbol::CLOSEPAREN, j), [&](const V&) { return t; });
        });
    });
    // Tried last, so where all alternatives fail at the same token, the message kept is the one
    // for a free name.
    return alt(in_, std::move(r), [&] {
        auto name = satm(free, isKind<T::L_TFREENAME>(in_, i), i);
        return bindR(in_, std::move(name), [&](const V& t, TokenIndex j) {
            // The components follow one another without a separator, and many accepts none at all,
            // which gives a CtFree with an empty list.
            auto rest = thenR(in_, sym(Symbol::COLONCOLONEQUALS, j),
                              [&](TokenIndex k) { return many(p_->typeFreeComp).run(in_, k); });
            return mapR(std::move(rest), [&](const std::vector<ZPred>& cs) {
                return ZPred(ZPred::CtFree{textOf<T::L_TFREENAME>(t), listOf(cs)});
            });
        });
    });
}

// One component is a parenthesised name, a colon and its argument types. The colon is required
// even without arguments: (c :) gives a CtFreeComp with an empty list.
ZPR<ZPred> ZGrammar::ztypeFreeComp(TokenIndex i) {
    auto r = thenR(in_, sym(Symbol::OPENPAREN, i), [&](TokenIndex j) { return zident(j); });
    return bindR(in_, std::move(r), [&](const ZVar& v, TokenIndex j) {
        auto ts = thenR(in_, sym(Symbol::COLON, j), [&](TokenIndex k) {
            // Argument types stand side by side, each taking as much as it can: A FUN B C is read
            // as two arguments, A FUN B and C.
            return many(P<ZPred>([this](const ZIn&, TokenIndex x) { return ztype(x); })).run(in_, k);
        });
        return bindR(in_, std::move(ts), [&](const std::vector<ZPred>& args, TokenIndex k) {
            return mapR(sym(Symbol::CLOSEPAREN, k),
                        [&](const V&) { return ZPred(ZPred::CtFreeComp{v, listOf(args)}); });
        });
    });
}

}  // namespace pel
