// The Z grammar of LaTeX theory documents: documents and sections,
// predicates, expressions, names and type terms, schema expressions.
//
// Each production follows the parser library's semantics exactly (ordered
// choice that still runs its second alternative for that one's error and
// cut, greedy repetition, commit by cut, furthest error), since the texts
// it reports depend on them. Productions are member functions of one
// ZGrammar per reading, over its shared token vector:
//
//     ZGrammar g(tokens);  g.zpred(0)   -- the ParseResult of a predicate
//
// Three guards keep every input cheap and safe:
//   - predicates, expressions, type terms and schema expressions remember
//     their result per token (a production tried again at one token, as
//     ordered choice does, costs nothing the second time);
//   - nesting deeper than kMaxTermDepth, counting operator chains by the
//     depth of the tree they build, or a thread stack nearly used up, stops
//     the whole reading with the one error "nesting too deep: ...";
//   - a number outside the signed 32-bit range stops it the same way.
// A stopped reading reports that error alone.
//
// Design notes:
// - The lexer (`latex/read/LaTeXLexer.h`) is one loop with two modes (outside: whole lines,
//   inside: token by token); columns count code points, an invalid UTF-8 byte inside an
//   environment is an `L_ERROR` token. `L_NUMBER` keeps every digit.
// - The grammar (`latex/read/LaTeXParse.h`) is one `ZGrammar` per reading: productions are
//   member functions over the shared token vector with the library's exact semantics
//   (`bind`, `+++`, cut, best error); repetition and chains use the library's loops.
//   Predicates, expressions, type terms and schema expressions (and their atoms) keep
//   their result per token, so the choice that tries a form again at one token costs
//   nothing.
// - Nesting: a predicate, expression, type term or schema expression that starts at a
//   later token than the one enclosing it opens a level; more than `kMaxTermDepth` levels,
//   an operator chain or juxtaposition whose tree would be deeper, a relation chain of
//   more than `kMaxTermDepth` relations, or a thread stack nearly used up stop the whole
//   reading with "nesting too deep: ..." at that token. A number token outside the signed
//   32-bit range (also the version digits of a theory identifier) stops it with the text
//   reader's range message. A stopped reading reports that one error.
// - Grammar and translation run on a separate 512 MiB stack on the calling thread
//   (`runOnLargeStack`, `core/LargeStack.h`: a context switch, with the address
//   sanitizer's fiber annotations), so the full nesting depth fits in every build; the
//   stack guard of a reading uses that stack's floor (`largeStackFloor`).
// - The theory under construction (`PCP`, `latex/read/FromZContext.h`) keeps its lists as
//   `ConsList`s, newest first. A reading gives `ZSpecResult` = `std::variant<std::string,
//   Theory>` (failure text or theory); the debugging reader gives lines.
//
// Defined in latex/read/LaTeXParse.cpp (names and tokens),
// latex/read/LaTeXParseTypes.cpp, latex/read/LaTeXParseExpressions.cpp,
// latex/read/LaTeXParsePredicates.cpp, latex/read/LaTeXParseSchemas.cpp and
// latex/read/LaTeXParseDocuments.cpp, over the combinators of
// latex/read/LaTeXParseRules.h.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Datatypes.h"
#include "latex/read/EParseLib.h"
#include "latex/LaTeXLayout.h"
#include "latex/read/LaTeXLexer.h"
#include "latex/read/ZParseInput.h"
#include "latex/read/ZResult.h"
#include "latex/read/ZSyntax.h"

namespace pel {

// The printed token of messages ("L_SYM DEFS").
std::string lexTokenText(const LexToken& t);
ParseError zParseError(const ZIn& in, const ErrorPoint& e);

class ZGrammar {
public:
    explicit ZGrammar(std::vector<LexTok> tokens);
    ~ZGrammar();
    ZGrammar(const ZGrammar&) = delete;
    ZGrammar& operator=(const ZGrammar&) = delete;

    const ZIn& input() const { return in_; }
    // The error that stopped the reading, if one did.
    const std::optional<ErrorPoint>& stopped() const { return stopped_; }

    // One symbol token; one token that passed a test (m otherwise).
    ZPR<LexToken> sym(Symbol s, TokenIndex i);
    ZPR<LexToken> satm(const std::shared_ptr<const std::string>& m, bool ok, TokenIndex i);

    // Line breaks and commas.
    ZPR<Unit> zbreaks(TokenIndex i);
    ZPR<Unit> zcomma(TokenIndex i);

    // Names, operator words, literals, type terms.
    ZPR<std::string> zword(TokenIndex i);
    ZPR<std::string> zstroke(TokenIndex i);
    ZPR<List<std::string>> zstrokes(TokenIndex i);
    ZPR<ZVar> zident(TokenIndex i);
    ZPR<ZSName> zschemaName(TokenIndex i);
    ZPR<std::string> zinRelWord(TokenIndex i);
    ZPR<ZVar> zinRelName(TokenIndex i);
    ZPR<std::string> zinGenWord(TokenIndex i);
    ZPR<ZVar> zinGenName(TokenIndex i);
    ZPR<ZVar> zinFunName(std::int32_t priority, TokenIndex i);
    ZPR<ZVar> zinfixOpName(TokenIndex i);
    ZPR<std::string> zpreRelWord(TokenIndex i);
    ZPR<ZVar> zpreRelName(TokenIndex i);
    ZPR<std::string> zpreGenWord(TokenIndex i);
    ZPR<ZVar> zpreGenName(TokenIndex i);
    ZPR<ZVar> zprefixOp(TokenIndex i);
    ZPR<std::string> zpostFunWord(TokenIndex i);
    ZPR<BigInt> znumber(TokenIndex i);
    ZPR<std::string> zgivenVal(TokenIndex i);
    ZPR<ZPred> ztype(TokenIndex i);

    // Expressions.
    ZPR<ZExpr> zexpr(TokenIndex i);
    ZPR<List<ZExpr>> zexprList(TokenIndex i);
    ZPR<ZPred> zrelChain(TokenIndex i);
    ZPR<ZVar> zdeclName(TokenIndex i);
    ZPR<ZSExpr> zschemaRef(TokenIndex i);
    ZPR<List<ZReplacement>> zreplacements(TokenIndex i);
    ZPR<ZVar> zexprName(TokenIndex i);
    ZPR<ZVar> zopName(TokenIndex i);
    ZPR<ZExpr> zexprAtom(TokenIndex i);

    // Predicates.
    ZPR<ZPred> zpred(TokenIndex i);
    ZPR<ZExpr> zqvarList(TokenIndex i);

    // Schema expressions.
    ZPR<ZSExpr> zsexpr(TokenIndex i);
    ZPR<List<ZGenFilt>> zschemaText(TokenIndex i);

    // Documents.
    ZPR<ZParas> zdocument(TokenIndex i);
    ZPR<ZParas> zsection(TokenIndex i);

private:
    // Results kept per token: a small index per token into the entries
    // actually made, so an unused production costs four bytes a token.
    // The entries sit in a deque: adding one never moves or copies the
    // others.
    template <class R>
    struct Memo {
        struct Entry {
            ZPR<R> result;
            int height = 0;
        };
        std::vector<std::uint32_t> at;  // 1 + the entry's index, 0 for none
        std::deque<Entry> entries;

        Entry& entry(std::uint32_t k) { return entries[k]; }
        // A new entry holding the result; its index.
        std::uint32_t add(const ZPR<R>& result, int height) {
            entries.push_back(Entry{result, height});
            return static_cast<std::uint32_t>(entries.size() - 1);
        }
    };
    // Heights of the trees that operator chains build, by node.
    template <class H>
    struct Heights {
        std::unordered_map<const void*, std::pair<H, int>> of;
        int height(const H& h) const {
            auto it = of.find(h.nodeId());
            return it == of.end() ? 0 : it->second.second;
        }
    };

    ZIn in_;
    std::optional<ErrorPoint> stopped_;
    int depth_ = 0;
    int reached_ = 0;
    std::int64_t lastPos_ = -1;
    std::uintptr_t stackFloor_ = 0;
    Memo<ZPred> memoPred_, memoType_, memoTypeProd_, memoAtomPred_;
    Memo<ZExpr> memoExpr_, memoAtomExpr_;
    Memo<ZSExpr> memoSExpr_, memoAtomSExpr_;
    Heights<ZPred> predHeights_;
    Heights<ZExpr> exprHeights_;
    Heights<ZSExpr> sexprHeights_;

    // Parsers of the productions, for the library's derived forms; each
    // section of the grammar wires its own (LaTeXParse*.cpp).
    struct Parsers;
    std::unique_ptr<Parsers> p_;
    void wireTokens();
    void wireExpressions();
    void wireTypes();
    void wirePredicates();
    void wireSchemas();
    void wireDocuments();

    template <class R>
    ZPR<R> stopResult() const;
    void stop(TokenIndex i);
    template <class R, class F>
    ZPR<R> nested(Memo<R>& memo, TokenIndex i, bool counts, F body);
    template <class H>
    H chained(Heights<H>& hs, TokenIndex at, H node, int height);


    ZPR<ZPred> ztypeProduct(TokenIndex i);
    ZPR<ZPred> ztypePrefix(TokenIndex i);
    ZPR<ZPred> ztypeBasic(TokenIndex i);
    ZPR<ZPred> ztypeFreeComp(TokenIndex i);

    ZPR<ZExpr> zexprInGen(TokenIndex i);
    ZPR<ZExpr> zexprCross(TokenIndex i);
    ZPR<ZExpr> zexprInFun(std::int32_t n, TokenIndex i);
    ZPR<ZExpr> zexprApply(TokenIndex i);
    ZPR<ZExpr> zexprSubst(TokenIndex i);
    ZPR<ZExpr> zexprAtomBody(TokenIndex i);
    ZPR<ZReplacement> zreplacement(TokenIndex i);
    ZPR<List<ZVar>> zidentList(TokenIndex i);

    ZPR<ZPred> zpredBody(TokenIndex i);
    ZPR<ZPred> zpredCond(TokenIndex i);
    ZPR<ZPred> zpredAbs(TokenIndex i);
    ZPR<ZPred> zpredLevel(int level, TokenIndex i);
    ZPR<ZPred> zpredApply(TokenIndex i);
    ZPR<ZPred> zpredSubst(TokenIndex i);
    ZPR<ZPred> zpredNot(TokenIndex i);
    ZPR<ZPred> zpredAtom(TokenIndex i);

    ZPR<ZSExpr> zsexprLevel(int level, TokenIndex i);
    ZPR<ZSExpr> zsexprHide(TokenIndex i);
    ZPR<ZSExpr> zsexprAtom(TokenIndex i);
    ZPR<ZSExpr> zsexprAtomBody(TokenIndex i);
    ZPR<ZPred> ztypeProductBody(TokenIndex i);
    ZPR<ZPred> zpredAtomBody(TokenIndex i);
    ZPR<ZParas> zsectionNamed(int which, TokenIndex i);
    ZPR<List<ZGenFilt>> zdecl(TokenIndex i);
    ZPR<List<ZVar>> zhiding(TokenIndex i);

    ZPR<ZParas> zconstEntry(TokenIndex i);
    ZPR<ZParas> zexprEntry(TokenIndex i);
    ZPR<ZParas> zpredEntry(TokenIndex i);
    ZPR<ZParas> ztypedefEntry(TokenIndex i);
    ZPR<ZParas> ztypeEntry(TokenIndex i);
    ZPR<ZParas> zlawEntry(TokenIndex i);
    ZPR<ZParas> zconjectureEntry(TokenIndex i);
    ZPR<std::string> ztheoryId(TokenIndex i);
    ZPR<std::string> zpropName(TokenIndex i);
    ZPR<ZBranch> zbranch(TokenIndex i);

};

// ---- Parsers of the productions and guards (the grammar's sources only) ----------

struct ZGrammar::Parsers {
    template <class R>
    using P = zparse::P<R>;
    template <class A>
    using Fn2 = zparse::Fn2<A>;

    P<std::vector<std::string>> strokes;
    P<std::vector<ZVar>> identList;
    P<std::vector<ZExpr>> exprList, atomList, crossMany;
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
    std::array<P<ZExpr>, 8> inFun;
    std::array<P<Fn2<ZExpr>>, 8> inFunOp;
    P<Fn2<ZExpr>> inGenOp;
    std::array<P<ZPred>, 13> predLevel;
    std::array<P<Fn2<ZPred>>, 13> predOp;
    std::array<P<ZSExpr>, 11> sexprLevel;
    std::array<P<Fn2<ZSExpr>>, 11> sexprOp;
};

// The parser that runs the production f of the grammar g.
template <class R>
zparse::P<R> memberParser(ZGrammar* g, ZPR<R> (ZGrammar::*f)(TokenIndex)) {
    return zparse::P<R>([g, f](const ZIn&, TokenIndex i) { return (g->*f)(i); });
}

// ---- Guards -------------------------------------------------------------------------

template <class R>
ZPR<R> ZGrammar::stopResult() const {
    ZPR<R> r;
    r.seencut = true;
    r.besterror = *stopped_;
    return r;
}

template <class R, class F>
ZPR<R> ZGrammar::nested(Memo<R>& memo, TokenIndex i, bool counts, F body) {
    if (stopped_) return stopResult<R>();
    if (const std::uint32_t k = memo.at[i]; k != 0) {
        const typename Memo<R>::Entry& e = memo.entry(k - 1);
        if (depth_ + e.height <= kMaxTermDepth) return e.result;
    }
    const bool deeper = counts && static_cast<std::int64_t>(i) > lastPos_;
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
    reached_ = depth_;
    ZPR<R> r = body();
    const int height = reached_ - oldDepth;
    reached_ = std::max(oldReached, reached_);
    depth_ = oldDepth;
    lastPos_ = oldPos;
    if (!stopped_) {
        if (const std::uint32_t k = memo.at[i]; k != 0) {
            typename Memo<R>::Entry& e = memo.entry(k - 1);
            e.result = r;
            e.height = height;
        } else {
            memo.at[i] = memo.add(r, height) + 1;
        }
    }
    return r;
}

template <class H>
H ZGrammar::chained(Heights<H>& hs, TokenIndex at, H node, int height) {
    if (height > kMaxTermDepth) stop(at);
    hs.of[node.nodeId()] = std::pair(node, height);
    return node;
}

// The runner: Ok for one parse that read every token, SyntaxErrors
// otherwise; the stopping error alone when a grammar stopped the reading.
template <class R>
ZResult<R> zrun(const ZIn& in, const ZPR<R>& r, const std::optional<ErrorPoint>& stopped = std::nullopt) {
    if (stopped) return ZError::SyntaxErrors{List<ParseError>{zParseError(in, *stopped)}};
    if (r.parses.empty()) return ZError::SyntaxErrors{List<ParseError>{zParseError(in, r.besterror)}};
    if (r.parses.size() == 1) {
        const ParseItem<R>& p = r.parses.front();
        const bool done = p.rest >= in.size();
        if (p.errors.empty() && done) return Ok(p.value);
        if (done) return ZError::SyntaxErrors{List<ParseError>(p.errors.begin(), p.errors.end())};
        if (p.errors.empty()) {
            return ZError::SyntaxErrors{List<ParseError>{
                zParseError(in, in.error(p.rest, shareText("valid syntax upto here"))),
                zParseError(in, r.besterror)}};
        }
    }
    return ZError::SyntaxErrors{List<ParseError>{ParseError{0, 0, "ambiguous parse!"}}};
}

// The exported readers.
ZResult<ZParas> parseZspec(const LaTeXLayout& layout, std::string_view text);
ZResult<ZParas> parseZpara(const LaTeXLayout& layout, std::string_view text);
ZResult<ZVar> parseZident(const LaTeXLayout& layout, std::string_view text);
ZResult<ZExpr> parseZexpr(const LaTeXLayout& layout, std::string_view text);
ZResult<ZPred> parseZpred(const LaTeXLayout& layout, std::string_view text);
ZResult<ZSExpr> parseZsexpr(const LaTeXLayout& layout, std::string_view text);

// One section without the runner: the grammar (holding the tokens) and
// the raw parse result.
struct RawSection {
    std::unique_ptr<ZGrammar> grammar;
    ZPR<ZParas> result;
};
RawSection pzp(const LaTeXLayout& layout, std::string_view text);

}  // namespace pel
