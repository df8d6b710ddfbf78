// The Z grammar: documents, sections and their entries, and the exported
// readers.
#include "latex/read/LaTeXParse.h"

#include "core/LargeStack.h"
#include "latex/read/LaTeXParseRules.h"

namespace pel {

// The parsers of documents: sections and branches.
void ZGrammar::wireDocuments() {
    Parsers& p = *p_;
    // These wrap member functions and copy no other parser, so their order does not matter; the
    // grammar must outlive them because they hold its address.
    p.branch = memberParser(this, &ZGrammar::zbranch);
    p.section = memberParser(this, &ZGrammar::zsection);
}

// ---- Documents --------------------------------------------------------------------------------

ZPR<ZParas> ZGrammar::zdocument(TokenIndex i) {
    // Zero sections are accepted, giving an empty list. Tokens that start no section are left
    // unread, and zrun turns them into an error.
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
    // The environment names differ, so at most one alternative passes its \begin test. The others
    // still run and contribute their errors, which is how a wrong name gets its message.
    ZPR<ZParas> r = zsectionNamed(0, i);
    for (int k = 1; k < 8; ++k) r = alt(in_, std::move(r), [&] { return zsectionNamed(k, i); });
    return r;
}

ZPR<ZParas> ZGrammar::zsectionNamed(int which, TokenIndex i) {
    // The position in this list is the value of which, and it must agree with the order of the
    // entries table below: 0 to 6 pick an entry production, 7 is the theory identifier.
    static const std::array<const char*, 8> envs = {"consts", "exprs", "preds",       "typedefs",
                                                    "types",  "laws",  "conjectures", "theoryid"};
    // Built once on first use, since the texts depend only on the fixed names and are shared by
    // every reading.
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
    // The cut after \begin commits the reading to this section: a mistake in the body is reported
    // as such instead of being retried as another section.
    auto begun = thenR(in_, satm(beginMsg, isBegin, i), [&](TokenIndex j) { return cutAt(j); });
    auto body = thenR(in_, std::move(begun), [&](TokenIndex j) -> ZPR<ZParas> {
        // Handled before the table is indexed, because entries has only 7 elements. This section
        // holds a single identifier and no separated entries.
        if (which == 7) {
            return mapR(ztheoryId(j), [](const std::string& id) { return ZParas{ZPara(ZPara::CTheory{id})}; });
        }
        static const std::array<ZPR<ZParas> (ZGrammar::*)(TokenIndex), 7> entries = {
            &ZGrammar::zconstEntry, &ZGrammar::zexprEntry,       &ZGrammar::zpredEntry, &ZGrammar::ztypedefEntry,
            &ZGrammar::ztypeEntry,  &ZGrammar::zlawEntry,        &ZGrammar::zconjectureEntry};
        auto f = entries[static_cast<std::size_t>(which)];
        P<ZParas> entry([this, f](const ZIn&, TokenIndex x) { return (this->*f)(x); });
        // At least one entry is required, so an empty section is an error. Between entries a run
        // of separators counts as one, so a break followed by a semicolon is fine.
        return mapR(sepby1(entry, many1(p_->entrySep)).run(in_, j),
                    [](const std::vector<ZParas>& es) { return concatL(es); });
    });
    return bindR(in_, std::move(body), [&](const ZParas& paras, TokenIndex j) {
        // Only line breaks may stand between the last entry and \end; a semicolon there is not
        // accepted. The \end must carry the same name as the \begin.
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
    // The name must stand at i itself, since breaks are read only around the symbol. The cut sits
    // after the symbol: before it another form can still be tried, after it an error in the body
    // is final.
    return bindR(in, g.zident(i), [&](const ZVar& n, TokenIndex j) {
        auto a = thenR(in, g.zbreaks(j), [&](TokenIndex k) { return g.sym(s, k); });
        auto b = thenR(in, std::move(a), [&](TokenIndex k) { return cutAt(k); });
        auto c = thenR(in, std::move(b), [&](TokenIndex k) { return g.zbreaks(k); });
        auto d = thenR(in, std::move(c), [&](TokenIndex k) { return body(k); });
        return mapR(std::move(d), [&](const auto& x) { return ZParas{build(n, x)}; });
    });
}

}  // namespace

ZPR<ZParas> ZGrammar::zconstEntry(TokenIndex i) {
    // Constants and expressions share one syntax, name DEFS expression; only the enclosing section
    // decides whether a CNConst or a CNExpr results.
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
    // Declares with COLON where a type definition uses DEFS, and the body is read by ztype in both
    // cases.
    return definingEntry(*this, in_, i, Symbol::COLON, [&](TokenIndex k) { return ztype(k); },
                         [](const ZVar& n, const ZPred& t) { return ZPara(ZPara::CTypes{n, t}); });
}

ZPR<ZParas> ZGrammar::ztypedefEntry(TokenIndex i) {
    // Given sets.
    auto names = thenR(in_, sym(Symbol::OPENBRACKET, i), [&](TokenIndex j) { return zidentList(j); });
    // Each name becomes a paragraph of its own, in source order: a bracketed list of A and B gives
    // two ZGivenSetDecl paragraphs. The other entry forms give exactly one.
    ZPR<ZParas> r = bindR(in_, std::move(names), [&](const List<ZVar>& xs, TokenIndex j) {
        return mapR(sym(Symbol::CLOSEBRACKET, j), [&](const V&) {
            std::vector<ZPara> out;
            for (const ZVar& x : xs) out.push_back(ZPara::ZGivenSetDecl{x});
            return listOf(out);
        });
    });
    // A free type.
    r = alt(in_, std::move(r), [&] {
        // Free types and type definitions both begin with a name, so this form may fail after
        // reading it. Since definingEntry cuts only after the symbol, a name followed by DEFS
        // fails here without commitment and reaches the last alternative.
        return definingEntry(*this, in_, i, Symbol::COLONCOLONEQUALS,
                             [&](TokenIndex k) { return sepby1(p_->branch, p_->vertSep).run(in_, k); },
                             [](const ZVar& n, const std::vector<ZBranch>& bs) {
                                 return ZPara(ZPara::ZFreeTypeDef{n, listOf(bs)});
                             });
    });
    // A type definition.
    return alt(in_, std::move(r), [&] {
        return definingEntry(*this, in_, i, Symbol::DEFS, [&](TokenIndex k) { return ztype(k); },
                             [](const ZVar& n, const ZPred& t) { return ZPara(ZPara::CTypedef{n, t}); });
    });
}

ZPR<ZParas> ZGrammar::zlawEntry(TokenIndex i) {
    // No cut is set and no break is read before NAMES, so the symbol must directly follow the
    // property name; breaks are allowed only after it.
    return bindR(in_, zpropName(i), [&](const std::string& s, TokenIndex j) {
        auto a = thenR(in_, sym(Symbol::NAMES, j), [&](TokenIndex k) { return zbreaks(k); });
        auto p = thenR(in_, std::move(a), [&](TokenIndex k) { return zpred(k); });
        // The property name becomes a variable with an empty stroke list, whatever characters the
        // name holds.
        return mapR(std::move(p), [&](const ZPred& x) { return ZParas{ZPara(ZPara::CLaw{make_zvar(s, {}), x})}; });
    });
}

ZPR<ZParas> ZGrammar::zconjectureEntry(TokenIndex i) {
    // Same shape as a law entry; the separate constructor keeps an unproved statement
    // distinguishable from a law in the result.
    return bindR(in_, zpropName(i), [&](const std::string& s, TokenIndex j) {
        auto a = thenR(in_, sym(Symbol::NAMES, j), [&](TokenIndex k) { return zbreaks(k); });
        auto p = thenR(in_, std::move(a), [&](TokenIndex k) { return zpred(k); });
        return mapR(std::move(p),
                    [&](const ZPred& x) { return ZParas{ZPara(ZPara::CConject{make_zvar(s, {}), x})}; });
    });
}

ZPR<ZBranch> ZGrammar::zbranch(TokenIndex i) {
    // The form with an argument must come first. A plain name would also match its beginning, and
    // ordered choice would then settle on the name and leave LDATA unread. So c LDATA e RDATA
    // gives ZBranch1 with c and e, and a lone c falls through to ZBranch0.
    auto con = bindR(in_, zexprName(i), [&](const ZVar& c, TokenIndex j) {
        auto d = thenR(in_, sym(Symbol::LDATA, j), [&](TokenIndex k) { return zexpr(k); });
        return bindR(in_, std::move(d), [&](const ZExpr& dom, TokenIndex k) {
            return mapR(sym(Symbol::RDATA, k), [&](const V&) { return ZBranch(ZBranch::ZBranch1{c, dom}); });
        });
    });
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
        // Digits in the part before the first "}" belong to the name and are ignored. From there
        // on every digit is joined and other characters are skipped: "{T1}{12}" gives "12".
        // Without a brace or without digits there is nothing to check.
        const std::size_t close = id.find('}');
        std::string digits;
        if (close != std::string::npos)
            for (char c : id.substr(close))
                if (c >= '0' && c <= '9') digits += c;
        if (!digits.empty()) {
            // The dereference relies on digits being non-empty and made of 0 to 9 only. Going
            // through BigInt lets a version of any length be compared with the range without
            // overflowing.
            const BigInt n = *BigInt::fromDecimal(digits);
            if (!fitsInt32(n)) {
                if (!stopped_) stopped_ = in_.error(i, shareText("number " + shownToken(n.toString()) + kRangeTail));
                return stopResult<std::string>();
            }
        }
    }
    // The identifier is returned with its text unchanged; the digits were collected only for the
    // range check.
    return r;
}

ZPR<std::string> ZGrammar::zpropName(TokenIndex i) {
    static const Msg m = msg("propName expected");
    // The braces are removed here, so laws and conjectures store the bare name.
    return mapR(satm(m, isKind<T::L_PROPNAME>(in_, i), i),
                [](const V& t) { return noBraces(textOf<T::L_PROPNAME>(t)); });
}

// ---- Exported readers -------------------------------------------------------------------------

namespace {

// The grammar over the tokens, on a stack deep enough for the nesting
// limit.
template <class R, class F>
ZResult<R> readWith(std::vector<LexTok> tokens, F rule) {
    std::optional<ZResult<R>> out;
    // The grammar is built inside the callback because its constructor picks up the floor of the
    // stack it runs on. The result goes out through the optional, and zrun also runs inside, while
    // the grammar and the tokens its messages need still exist.
    runOnLargeStack([&] {
        ZGrammar g(std::move(tokens));
        ZPR<R> r = rule(g);
        // The stop is read after the rule has finished; when it is set, zrun reports it alone and
        // ignores r.
        out.emplace(zrun(g.input(), r, g.stopped()));
    });
    return std::move(*out);
}

std::vector<LexTok> mathTokens(const LaTeXLayout& layout, std::string_view text) {
    return zlexz(layout.ltx2sym, 0, lexstate0(), text);
}

}  // namespace

ZResult<ZParas> parseZspec(const LaTeXLayout& layout, std::string_view text) {
    // Text without a known environment yields no tokens, which zdocument accepts as an empty
    // document.
    return readWith<ZParas>(zlex(layout.ltx2sym, lexstate0(), text), [](ZGrammar& g) { return g.zdocument(0); });
}

ZResult<ZParas> parseZpara(const LaTeXLayout& layout, std::string_view text) {
    // Takes exactly one section: an empty text is an error, and so is a second section, whose
    // tokens remain unread.
    return readWith<ZParas>(zlex(layout.ltx2sym, lexstate0(), text), [](ZGrammar& g) { return g.zsection(0); });
}

RawSection pzp(const LaTeXLayout& layout, std::string_view text) {
    RawSection s;
    std::vector<LexTok> tokens = zlex(layout.ltx2sym, lexstate0(), text);
    runOnLargeStack([&] {
        // The grammar is kept with the result because error positions are indices into its tokens.
        // No runner is applied, so the caller has to look at stopped() and at unread tokens
        // itself.
        s.grammar = std::make_unique<ZGrammar>(std::move(tokens));
        s.result = s.grammar->zsection(0);
    });
    return s;
}

ZResult<ZVar> parseZident(const LaTeXLayout& layout, std::string_view text) {
    // The whole text must be one name with its strokes; any token after it makes the reading fail.
    return readWith<ZVar>(mathTokens(layout, text), [](ZGrammar& g) { return g.zident(0); });
}

ZResult<ZExpr> parseZexpr(const LaTeXLayout& layout, std::string_view text) {
    return readWith<ZExpr>(mathTokens(layout, text), [](ZGrammar& g) { return g.zexpr(0); });
}

ZResult<ZPred> parseZpred(const LaTeXLayout& layout, std::string_view text) {
    return readWith<ZPred>(mathTokens(layout, text), [](ZGrammar& g) { return g.zpred(0); });
}

ZResult<ZSExpr> parseZsexpr(const LaTeXLayout& layout, std::string_view text) {
    // As with the other math readers, lexing happens on the caller's stack and only the grammar
    // runs on the large one.
    return readWith<ZSExpr>(mathTokens(layout, text), [](ZGrammar& g) { return g.zsexpr(0); });
}

}  // namespace pel
