/*
 * Sets up one reading of a token vector and reads its smallest pieces: single tokens, line breaks,
 * commas, strokes, names, operator words and numbers. A production takes a token index and returns
 * the value with the index of the next unread token, or the error it met. Single-token readers go
 * through satm, so the end of input and a stopped reading are handled in one place; names then
 * pass the index after their word on to zstrokes. The constructor wires the parsers in p_ first,
 * because productions such as zstrokes run them.
 */
#include "latex/read/LaTeXParse.h"

#include "core/LargeStack.h"
#include "latex/read/LaTeXParseRules.h"

namespace pel {

std::string lexTokenText(const LexToken& t) { return showLexToken(t); }

ParseError zParseError(const ZIn& in, const ErrorPoint& e) { return mkParseError(lexTokenText, in, e); }

// Defined out of line, where Parsers is a complete type, because the unique_ptr in p_ needs that
// to delete it.
ZGrammar::~ZGrammar() = default;

// The tokens move into a shared constant vector. The parsers wired below capture this, so a
// grammar has to stay at one address; the deleted copy operations keep it there.
ZGrammar::ZGrammar(std::vector<LexTok> tokens)
    : in_{std::make_shared<const std::vector<LexTok>>(std::move(tokens))}, p_(std::make_unique<Parsers>()) {
    // One slot more than there are tokens, because a production may be tried at the index just
    // past the last one: with 5 tokens the valid indices are 0 to 5. nested reads at[i] without a
    // range check.
    const std::size_t n = in_.size() + 1;
    for (auto* m : {&memoPred_, &memoType_, &memoTypeProd_, &memoAtomPred_}) m->at.resize(n);
    for (auto* m : {&memoExpr_, &memoAtomExpr_}) m->at.resize(n);
    for (auto* m : {&memoSExpr_, &memoAtomSExpr_}) m->at.resize(n);
    // A nonzero large-stack floor means construction runs inside runOnLargeStack, and the guard in
    // nested must then compare frame addresses with that stack. Productions therefore have to run
    // on the same stack the grammar was built on.
    stackFloor_ = largeStackFloor() != 0 ? largeStackFloor() : stackFloor();

    // Each section of the grammar wires its own parsers; a derived parser
    // copies the parsers it runs, so these run in this order.
    wireTokens();
    wireExpressions();
    wireTypes();
    wirePredicates();
    wireSchemas();
    wireDocuments();
}

// Strokes, commas, separators, identifiers.
void ZGrammar::wireTokens() {
    Parsers& p = *p_;
    p.stroke = memberParser(this, &ZGrammar::zstroke);
    p.comma = memberParser(this, &ZGrammar::zcomma);
    p.strokes = many(p.stroke);
    // Reads exactly one separator; zsectionNamed wraps it in many1 to accept a run of them. The
    // symbol's value is dropped to Unit because only its presence matters.
    p.entrySep = P<Unit>([this](const ZIn&, TokenIndex i) {
        auto one = [this](Symbol s, TokenIndex j) { return mapR(sym(s, j), [](const V&) { return Unit{}; }); };
        return alt(in_, alt(in_, one(Symbol::DBLBACKSLASH, i), [&] { return one(Symbol::SEMICOLON, i); }),
                   [&] { return one(Symbol::ALSO, i); });
    });
    // Breaks are read on both sides, so a list may be split over lines before or after the
    // semicolon. vertSep does the same for the bar.
    p.semiSep = P<Unit>([this](const ZIn&, TokenIndex i) {
        return thenR(in_, thenR(in_, zbreaks(i), [&](TokenIndex j) { return sym(Symbol::SEMICOLON, j); }),
                     [&](TokenIndex j) { return zbreaks(j); });
    });
    p.vertSep = P<Unit>([this](const ZIn&, TokenIndex i) {
        return thenR(in_, thenR(in_, zbreaks(i), [&](TokenIndex j) { return sym(Symbol::VERT, j); }),
                     [&](TokenIndex j) { return zbreaks(j); });
    });
    p.ident = memberParser(this, &ZGrammar::zident);
    p.declName = memberParser(this, &ZGrammar::zdeclName);
    // Comes last because sepby1 takes the ident and comma parsers as they are now; they must
    // already be assigned.
    p.identList = sepby1(p.ident, p.comma);
}

// ---- Guards -------------------------------------------------------------------------

void ZGrammar::stop(TokenIndex i) {
    static const Msg nesting = permanentText("nesting too deep: terms may be nested at most " +
                                         std::to_string(kMaxTermDepth) + " levels");
    // Only the first stop is kept, so a guard that fires again while the productions unwind cannot
    // move the reported position.
    if (!stopped_) stopped_ = in_.error(i, nesting);
}

// ---- Tokens ---------------------------------------------------------------------------

ZPR<LexToken> ZGrammar::satm(const Msg& m, bool ok, TokenIndex i) {
    // A stopped reading fails here with its cut set, so no token is accepted after the stop.
    if (stopped_) return stopResult<LexToken>();
    ZPR<LexToken> r;
    // The end is tested before ok, because the success branch reads the token at i. The caller's
    // message is not used at the end; the end-of-input message replaces it.
    if (i >= in_.size()) {
        r.besterror = ErrorPoint{kAtEnd, endOfInputMessage()};
    } else if (ok) {
        // Exactly one token is consumed: a match at index 3 leaves 4 as the next index.
        r.parses.push_back(ParseItem<LexToken>{in_.at(i).tokenValue, {}, i + 1});
    } else {
        r.besterror = ErrorPoint{i, m};
    }
    return r;
}

ZPR<LexToken> ZGrammar::sym(Symbol s, TokenIndex i) {
    bool ok = false;
    // The range test guards in_.at only; past the end ok stays false and satm supplies the error.
    if (i < in_.size()) {
        const auto* t = in_.at(i).tokenValue.get<T::L_SYM>();
        ok = t && t->sym == s;
    }
    return satm(symMessage(s), ok, i);
}

// ---- Line breaks --------------------------------------------------------------------

ZPR<Unit> ZGrammar::zbreaks(TokenIndex i) {
    if (stopped_) return stopResult<Unit>();
    // many over the line breaks, without running it: every step reads one
    // break and records nothing, and the step that fails leaves its error
    // at the first other token.
    TokenIndex j = i;
    while (isSymbolAt(in_, j, Symbol::DBLBACKSLASH)) ++j;
    // Succeeds even with no break at all. With breaks at 4 and 5 and a comma at 6, it returns 6 as
    // the rest and still records "no further break" at 6, so a later failure can report it.
    ZPR<Unit> r = ret(Unit{}, j);
    r.besterror = j >= in_.size() ? ErrorPoint{kAtEnd, endOfInputMessage()}
                                  : ErrorPoint{j, symMessage(Symbol::DBLBACKSLASH)};
    return r;
}

ZPR<Unit> ZGrammar::zcomma(TokenIndex i) {
    if (!stopped_) {
        // Shortcut for the common miss: when the first token after the breaks is not a comma, it
        // fails there directly without running the sequence below. A stopped reading skips the
        // shortcut, and zbreaks then returns the stopping error.
        const TokenIndex j = pastBreaks(in_, i);
        if (!symbolIs(tokenAt(in_, j), Symbol::COMMA)) return failedAt<Unit>(in_, j, symMessage(Symbol::COMMA));
    }
    auto r = thenR(in_, zbreaks(i), [&](TokenIndex j) { return sym(Symbol::COMMA, j); });
    return thenR(in_, std::move(r), [&](TokenIndex j) { return zbreaks(j); });
}

// ---- Names and words ------------------------------------------------------------------

ZPR<std::string> ZGrammar::zword(TokenIndex i) {
    return mapR(satm(wordMessage(), isKind<T::L_WORD>(in_, i), i),
                [](const V& t) { return noBackslashes(textOf<T::L_WORD>(t)); });
}

ZPR<std::string> ZGrammar::zstroke(TokenIndex i) {
    static const Msg m = msg("stroke expected");
    return mapR(satm(m, isKind<T::L_STROKE>(in_, i), i), [](const V& t) { return textOf<T::L_STROKE>(t); });
}

ZPR<List<std::string>> ZGrammar::zstrokes(TokenIndex i) {
    // With no stroke at i the answer is the empty list and nothing is consumed. The error of the
    // failed stroke is still copied in, as a running repetition would leave it, so messages do not
    // depend on the shortcut.
    if (!stopped_ && !isKind<T::L_STROKE>(in_, i)) {
        ZPR<List<std::string>> r = ret(List<std::string>{}, i);
        r.besterror = zstroke(i).besterror;
        return r;
    }
    return mapR(p_->strokes.run(in_, i), [](const std::vector<std::string>& v) { return listOf(v); });
}

ZPR<ZVar> ZGrammar::zident(TokenIndex i) {
    // The word is followed by as many strokes as stand directly after it: the tokens "x" and "_1"
    // give the word "x" with the stroke list holding "_1".
    return bindR(in_, zword(i), [&](const std::string& w, TokenIndex j) {
        return mapR(zstrokes(j), [&](const List<std::string>& ss) { return make_zvar(w, ss); });
    });
}

ZPR<ZSName> ZGrammar::zschemaName(TokenIndex i) {
    // The mark and the word must be adjacent tokens, and no strokes are read, so a stroke after
    // the name is left to the caller.
    auto prefixed = [&](Symbol s, bool delta) {
        return thenR(in_, sym(s, i), [&](TokenIndex j) {
            return mapR(zword(j), [delta](const std::string& w) {
                return delta ? ZSName(ZSName::ZSDelta{w}) : ZSName(ZSName::ZSXi{w});
            });
        });
    };
    auto r = alt(in_, prefixed(Symbol::DELTA, true), [&] { return prefixed(Symbol::XI, false); });
    return alt(in_, std::move(r),
               [&] { return mapR(zword(i), [](const std::string& w) { return ZSName(ZSName::ZSPlain{w}); }); });
}

namespace {

// zbreaks, one token of kind K, zbreaks: the token's text.
template <class K, class G>
ZPR<std::string> brokenWord(G& g, const ZIn& in, const Msg& m, TokenIndex i, ZPR<LexToken> (G::*satmF)(const Msg&, bool, TokenIndex)) {
    // isKind tests the token at j, the index after the leading breaks, not the one at i. The text
    // is extracted only after satm accepted a token of kind K, which textOf relies on.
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
    // zinRelWord has already read the breaks after the operator, so strokes on the next line still
    // belong to its name. The in-gen and in-fun names behave the same way.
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

// Reads an infix function operator of the given priority; 0 accepts any priority. For example,
// with priority 3 an L_IN_FUN token of priority 4 is refused, while with 4 or 0 it is accepted.
ZPR<ZVar> ZGrammar::zinFunName(std::int32_t priority, TokenIndex i) {
    static const Msg m = msg("in-fun expected");
    static const Msg syntax = msg("Syntax error");
    auto first = bindR(in_, zbreaks(i), [&](const Unit&, TokenIndex j) {
        bool ok = false;
        if (j < in_.size()) {
            const auto* f = in_.at(j).tokenValue.get<T::L_IN_FUN>();
            ok = f && (priority == 0 || f->priority == priority);
        }
        return satm(m, ok, j);
    });
    auto firstText = bindR(in_, std::move(first), [&](const LexToken& t, TokenIndex j) {
        // The dereference holds because satm lets through only a token for which the L_IN_FUN
        // lookup above succeeded.
        return mapR(zbreaks(j), [&](const Unit&) { return t.get<T::L_IN_FUN>()->op; });
    });
    auto word = alt(in_, std::move(firstText), [&]() -> ZPR<std::string> {
        // The hyphen arrives as a symbol, not as L_IN_FUN, and counts as an operator of priority
        // 4. At other priorities this alternative must fail, or a minus would also bind at the
        // wrong level; it records its error at i, before any breaks.
        if (priority != 4 && priority != 0) {
            if (stopped_) return stopResult<std::string>();
            ZPR<std::string> r;
            r.besterror = in_.error(i, syntax);
            return r;
        }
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
    // Priority 0 lets any infix function through, the hyphen included. The result does not tell
    // which of the three kinds matched.
    auto r = alt(in_, zinFunName(0, i), [&] { return zinGenName(i); });
    return alt(in_, std::move(r), [&] { return zinRelName(i); });
}

ZPR<std::string> ZGrammar::zpreRelWord(TokenIndex i) {
    static const Msg m = msg("pre-rel expected");
    return mapR(satm(m, isKind<T::L_PRE_REL>(in_, i), i), [](const V& t) { return textOf<T::L_PRE_REL>(t); });
}

ZPR<ZVar> ZGrammar::zpreRelName(TokenIndex i) {
    // Unlike the infix words, a prefix word reads no breaks around itself, so its strokes must
    // follow it directly.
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

ZPR<ZVar> ZGrammar::zprefixOp(TokenIndex i) {
    return alt(in_, zpreGenName(i), [&] { return zpreRelName(i); });
}

ZPR<std::string> ZGrammar::zpostFunWord(TokenIndex i) {
    static const Msg m = msg("post-fun expected");
    // Returns the bare operator text; strokes after it stay unread.
    return mapR(satm(m, isKind<T::L_POST_FUN>(in_, i), i),
                [](const V& t) { return textOf<T::L_POST_FUN>(t); });
}

ZPR<BigInt> ZGrammar::znumber(TokenIndex i) {
    static const Msg m = msg("number expected");
    ZPR<BigInt> r = mapR(satm(m, isKind<T::L_NUMBER>(in_, i), i),
                         [](const V& t) { return t.get<T::L_NUMBER>()->value; });
    // The token holds all its digits, so the range is checked on the BigInt before anything
    // narrows it: 2147483647 passes, 2147483648 stops the reading. Stopping, rather than failing,
    // prevents another alternative from hiding the range error.
    if (!r.parses.empty() && !fitsInt32(r.parses.front().value)) {
        // Numbers are machine integers: refuse the reading here.
        if (!stopped_) stopped_ = in_.error(i, shareText("number " + shownToken(r.parses.front().value.toString()) + kRangeTail));
        return stopResult<BigInt>();
    }
    return r;
}

ZPR<std::string> ZGrammar::zgivenVal(TokenIndex i) {
    static const Msg m = msg("givenVal expected");
    return mapR(satm(m, isKind<T::L_GIVENVAL>(in_, i), i), [](const V& t) { return textOf<T::L_GIVENVAL>(t); });
}

}  // namespace pel
