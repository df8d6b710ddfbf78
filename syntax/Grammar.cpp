/*
 * Reads a list of tokens into a TEP tree by recursive descent, with one grammar for types and one
 * for terms. A term goes from grammar::term through infixTerm, factor and grammar::base, whose
 * bracket forms and quantifiers call grammar::term again; a type goes from grammar::funType
 * through prodType, preType, postType and baseType in the same way. The rules share one
 * TokenState, which holds the position, the labels of what was expected, the nesting count and the
 * memo of base items. Inside the grammar a tree travels as a SizedTEP, so that grammar::node can
 * refuse one that grows too deep, and the public wrappers drop that depth. The fixed-token parsers
 * take the white space after their token, so a rule can expect to start on a token that matters.
 */
#include "syntax/Grammar.h"

#include <charconv>
#include <limits>

#include "syntax/Lexicon.h"

namespace pel {

namespace {

using K = TokKind;

// Accepts a token of kind k and gives its text.
std::optional<std::string> textOfKind(TokenState& st, K k, std::string_view lbl) {
    // The lambda decides by returning a value or nullopt, and lbl is the name under which the
    // token is listed as expected when it is refused.
    return st.token(
        [k](const PosToken& t) -> std::optional<std::string> {
            if (t.tok.kind == k) return t.tok.text;
            return std::nullopt;
        },
        "", lbl);
}

std::optional<Unit> unitOfKind(TokenState& st, K k, std::string_view lbl) {
    // Works as textOfKind does, for tokens whose kind says everything, so that no text is copied.
    return st.token(
        [k](const PosToken& t) -> std::optional<Unit> {
            if (t.tok.kind == k) return Unit{};
            return std::nullopt;
        },
        "", lbl);
}

// Accepts a token of one of the kinds (a bit set) with exactly the text.
std::optional<Unit> exactText(TokenState& st, unsigned kinds, std::string_view text, const char* prefix) {
    return st.token(
        [&](const PosToken& t) -> std::optional<Unit> {
            // The shift binds tighter than the &, so this tests the bit numbered by the token's
            // kind. Kind and text must both match: a string token spelling "(" is not taken for
            // the bracket.
            if ((kinds >> static_cast<unsigned>(t.tok.kind) & 1u) && t.tok.text == text) return Unit{};
            return std::nullopt;
        },
        prefix, text);
}

// A kind's number is its bit position, so each TokKind value used here must be smaller than the
// bit width of unsigned; a larger shift is undefined.
constexpr unsigned bit(K k) { return 1u << static_cast<unsigned>(k); }
// Names, keywords, symbols and key symbols, but not strings or numbers. The type parsers use this
// set, so the text of a type sign matters and not which of the four kinds the scanner gave it.
constexpr unsigned kNameSymKinds = bit(K::TName) | bit(K::TKey) | bit(K::TSym) | bit(K::TKSym);

// White space is skipped only after a success. After a failure the state stays as the primitive
// left it, so the error position and labels are those of the refused token.
std::optional<Unit> skipped(TokenState& st, std::optional<Unit> r) {
    if (r) skipWhite(st);
    return r;
}

// Nesting guard for the recursive rules.
class Nest {
public:
    // The guard holds one level of nesting for as long as the rule's frame lives. When enter
    // refuses, ok_ is false and the rule must return nullopt at once.
    explicit Nest(TokenState& st) : st_(st), ok_(st.enter(kMaxTermDepth, kNestingMessage)) {}
    ~Nest() {
        // Only a level that was entered is given back; leaving after a refused enter would make
        // the count too low for the rules still running.
        if (ok_) st_.leave();
    }
    // A copy would call leave a second time for the same level.
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;
    explicit operator bool() const { return ok_; }

private:
    TokenState& st_;
    bool ok_;
};

// Drops the depth for callers outside the grammar, who want just the tree or the failure.
std::optional<TEP> unsized(std::optional<SizedTEP> r) {
    if (!r) return std::nullopt;
    return std::move(r->tep);
}

}  // namespace

// ---- Parse context -------------------------------------------------------------------------

SyntaxCtxt::SyntaxCtxt(PrecTable precs, LPTree lpt)
    : precs_(std::move(precs)), lpt_(std::move(lpt)), ops_(std::make_shared<const InfixTable>(tepOperators(precs_))) {}

// ---- Token primitives -----------------------------------------------------------------------

std::optional<std::string> p_string(TokenState& st) { return textOfKind(st, K::TStr, "string"); }

// Gives back the text alone, so the caller can no longer tell a name from a keyword or a symbol
// with the same spelling.
std::optional<std::string> p_namesym(TokenState& st) {
    return st.token(
        [](const PosToken& t) -> std::optional<std::string> {
            if (kNameSymKinds >> static_cast<unsigned>(t.tok.kind) & 1u) return t.tok.text;
            return std::nullopt;
        },
        "", "name or symbol");
}

std::optional<std::string> p_name(TokenState& st) { return textOfKind(st, K::TName, "name"); }

std::optional<Unit> p_lquote(TokenState& st) { return unitOfKind(st, K::TLQt, "lquote"); }

// Reads an optional "-" and then decimal digits only. An empty text, a lone "-", a "+" sign or any
// other character gives nullopt, and so does a value outside 32 bits.
std::optional<std::int32_t> readNumText(std::string_view text) {
    bool neg = false;
    if (!text.empty() && text.front() == '-') {
        neg = true;
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        // Checked after each digit, so v is at most 2147483648 before the next multiplication and
        // cannot overflow 64 bits however long the text is. The limit itself must pass, since
        // "-2147483648" reaches it before the sign is applied.
        if (v > std::int64_t{1} << 31) return std::nullopt;
    }
    if (neg) v = -v;
    // Decides the boundary the loop lets through: "2147483648" is refused here, while
    // "-2147483648" is the smallest value allowed.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

// Written out rather than through st.token because a number token can fail in two ways: it is no
// number at all, which lists "number" as expected, or it is one that does not fit, which gets its
// own message. The token is consumed only when its value is good.
std::optional<std::int32_t> p_num(TokenState& st) {
    if (!st.atEnd() && st.peek().tok.kind == K::TNum) {
        const std::string& text = st.peek().tok.text;
        if (auto v = readNumText(text)) {
            st.consume();
            return v;
        }
        st.unexpectedHere();
        st.message("number " + shownToken(text) + " is out of range: numbers lie between -2147483648 and 2147483647");
        return std::nullopt;
    }
    st.unexpectedHere();
    st.expect("", "number");
    return std::nullopt;
}

std::optional<std::string> p_asym(TokenState& st) {
    return st.token(
        [](const PosToken& t) -> std::optional<std::string> {
            if (t.tok.kind == K::TSym || t.tok.kind == K::TKSym) return t.tok.text;
            return std::nullopt;
        },
        "", "any-symbol");
}

std::optional<Unit> eofile(TokenState& st) { return unitOfKind(st, K::TEOF, "end-of-file"); }
std::optional<Unit> whitesp(TokenState& st) { return unitOfKind(st, K::TWht, "whitespace"); }
std::optional<Unit> defn_sep(TokenState& st) { return unitOfKind(st, K::TSep, "defn-sep."); }

// ---- Lexical parsers ------------------------------------------------------------------------

std::optional<Unit> skipWhite(TokenState& st) {
    // Takes at most one token, white space or end of file, and succeeds even when there is
    // neither, so callers may ignore the result. The end-of-file token counts too, so a token read
    // just before the end also consumes that.
    if (!st.atEnd()) {
        const K k = st.peek().tok.kind;
        if (k == K::TWht || k == K::TEOF) {
            st.consume();
            return Unit{};
        }
    }
    // Both alternatives failed here; their labels stay attached.
    static const ParseLabel kLabels[] = {{ParseLabel::Expect, "", "whitespace"},
                                         {ParseLabel::Expect, "", "end-of-file"}};
    st.unexpectedHere();
    st.expectGroup(kLabels);
    return Unit{};
}

std::optional<std::string> nametxt(TokenState& st) { return lexify(st, p_name); }

std::optional<TEP> name(TokenState& st) {
    auto r = nametxt(st);
    if (!r) return std::nullopt;
    return TEP(TEP::TEPname{std::move(*r)});
}

// A string gives the same TEPname node as a name; from the tree alone the two cannot be told
// apart.
std::optional<TEP> strng(TokenState& st) {
    auto r = lexify(st, p_string);
    if (!r) return std::nullopt;
    return TEP(TEP::TEPname{std::move(*r)});
}

std::optional<TEP> nameOrKey(TokenState& st) {
    auto r = lexify(st, p_namesym);
    if (!r) return std::nullopt;
    return TEP(TEP::TEPname{std::move(*r)});
}

std::optional<TEP> asym(TokenState& st) {
    auto r = lexify(st, p_asym);
    if (!r) return std::nullopt;
    return TEP(TEP::TEPname{std::move(*r)});
}

std::optional<Unit> lquote(TokenState& st) { return lexify(st, p_lquote); }

std::optional<TEP> num(TokenState& st) {
    auto r = lexify(st, p_num);
    if (!r) return std::nullopt;
    return TEP(TEP::TEPnum{*r});
}

// ---- Fixed tokens --------------------------------------------------------------------------

std::optional<Unit> p_ksym(TokenState& st, std::string_view t) { return exactText(st, bit(K::TKSym), t, "keysymbol."); }
std::optional<Unit> keysym(TokenState& st, std::string_view t) { return skipped(st, p_ksym(st, t)); }
std::optional<Unit> p_sym(TokenState& st, std::string_view t) { return exactText(st, bit(K::TSym), t, "symbol."); }
std::optional<Unit> sym(TokenState& st, std::string_view t) { return skipped(st, p_sym(st, t)); }
// Brackets are key-symbol tokens like those p_ksym reads. The separate functions exist for the
// prefix, which lists an opening or closing bracket as such among the expected items.
std::optional<Unit> p_lbr(TokenState& st, std::string_view t) { return exactText(st, bit(K::TKSym), t, "left-br."); }
std::optional<Unit> lbracket(TokenState& st, std::string_view t) { return skipped(st, p_lbr(st, t)); }
std::optional<Unit> p_rbr(TokenState& st, std::string_view t) { return exactText(st, bit(K::TKSym), t, "right-br."); }
std::optional<Unit> rbracket(TokenState& st, std::string_view t) { return skipped(st, p_rbr(st, t)); }
std::optional<Unit> p_keyword(TokenState& st, std::string_view t) { return exactText(st, bit(K::TKey), t, "keyword."); }
std::optional<Unit> keyword(TokenState& st, std::string_view t) { return skipped(st, p_keyword(st, t)); }
std::optional<Unit> p_thename(TokenState& st, std::string_view t) { return exactText(st, bit(K::TName), t, "name."); }
std::optional<Unit> thename(TokenState& st, std::string_view t) { return skipped(st, p_thename(st, t)); }
// The prefix differs from those of p_keyword and p_sym because the token may be of any of the four
// kinds in kNameSymKinds.
std::optional<Unit> p_thenamesym(TokenState& st, std::string_view t) {
    return exactText(st, kNameSymKinds, t, "the-token:");
}
std::optional<Unit> thenamesym(TokenState& st, std::string_view t) { return skipped(st, p_thenamesym(st, t)); }
std::optional<Unit> defnsep(TokenState& st) { return skipped(st, defn_sep(st)); }

std::optional<Unit> colon(TokenState& st) { return keysym(st, ":"); }
std::optional<Unit> cmma(TokenState& st) { return keysym(st, ","); }
std::optional<Unit> dot(TokenState& st) { return keysym(st, "."); }
std::optional<Unit> atsign(TokenState& st) { return keysym(st, "@"); }
std::optional<Unit> esubsep(TokenState& st) { return keysym(st, ksymESUB); }
std::optional<Unit> psubsep(TokenState& st) { return keysym(st, ksymPSUB); }
std::optional<Unit> pipesign(TokenState& st) { return keysym(st, "|"); }
std::optional<Unit> lcond(TokenState& st) { return keysym(st, "<|"); }
std::optional<Unit> rcond(TokenState& st) { return keysym(st, "|>"); }
std::optional<Unit> maplet(TokenState& st) { return keysym(st, ksymMAPLET); }

std::optional<Unit> lbr(TokenState& st) { return lbracket(st, "("); }
std::optional<Unit> rbr(TokenState& st) { return rbracket(st, ")"); }
std::optional<Unit> lsqbr(TokenState& st) { return lbracket(st, "["); }
std::optional<Unit> rsqbr(TokenState& st) { return rbracket(st, "]"); }
std::optional<Unit> lcbr(TokenState& st) { return lbracket(st, "{"); }
std::optional<Unit> rcbr(TokenState& st) { return rbracket(st, "}"); }
std::optional<Unit> ldsqbr(TokenState& st) { return lbracket(st, keyDLSQBR); }
std::optional<Unit> rdsqbr(TokenState& st) { return rbracket(st, keyDRSQBR); }
std::optional<Unit> ldcbr(TokenState& st) { return lbracket(st, keyDLCBR); }
std::optional<Unit> rdcbr(TokenState& st) { return rbracket(st, keyDRCBR); }
std::optional<Unit> starttype(TokenState& st) { return lbracket(st, keySTRTYP); }
std::optional<Unit> endtype(TokenState& st) { return rbracket(st, keyENDTYP); }

std::optional<Unit> keyForall(TokenState& st) { return keyword(st, keyFORALL); }
std::optional<Unit> keyExists(TokenState& st) { return keyword(st, keyEXISTS); }
std::optional<Unit> keyExists1(TokenState& st) { return keyword(st, keyEXISTS1); }
std::optional<Unit> keyPforall(TokenState& st) { return keyword(st, keyPFORALL); }
std::optional<Unit> keyPexists(TokenState& st) { return keyword(st, keyPEXISTS); }
std::optional<Unit> keyFun(TokenState& st) { return keyword(st, keyFUN); }
std::optional<Unit> keyRec(TokenState& st) { return keyword(st, keyREC); }

std::optional<Unit> tbool(TokenState& st) { return thenamesym(st, tkeyBOOL); }
std::optional<Unit> tint(TokenState& st) { return thenamesym(st, tkeyINT); }
std::optional<Unit> tenv(TokenState& st) { return thenamesym(st, tkeyENV); }
std::optional<Unit> tpower(TokenState& st) { return thenamesym(st, tkeyPOWER); }
std::optional<Unit> tprod(TokenState& st) { return thenamesym(st, tkeyPROD); }
std::optional<Unit> tarb(TokenState& st) { return thenamesym(st, tksymARB); }
std::optional<Unit> tfunc(TokenState& st) { return thenamesym(st, tksymFUN); }
std::optional<Unit> tpfunc(TokenState& st) { return thenamesym(st, tksymPFUN); }
std::optional<Unit> tmapsym(TokenState& st) { return thenamesym(st, tksymMAP); }
std::optional<Unit> tseqm(TokenState& st) { return thenamesym(st, tksymSEQ); }
std::optional<Unit> tseqpp(TokenState& st) { return thenamesym(st, tksymSEQP); }
std::optional<Unit> tcolon(TokenState& st) { return thenamesym(st, tksymHASTYPE); }
std::optional<Unit> tat(TokenState& st) { return thenamesym(st, tksymAT); }
std::optional<Unit> talt(TokenState& st) { return thenamesym(st, tksymALT); }
std::optional<Unit> tdot(TokenState& st) { return thenamesym(st, tksymDOT); }
std::optional<Unit> tlbr(TokenState& st) { return thenamesym(st, tksymLBR); }
std::optional<Unit> trbr(TokenState& st) { return thenamesym(st, tksymRBR); }

std::optional<Unit> semicolon(TokenState& st) { return sym(st, compName); }
std::optional<Unit> lnot(TokenState& st) { return thename(st, notName); }

// ---- Compound token parsers -------------------------------------------------------------------

std::optional<std::string> quant(TokenState& st) {
    static constexpr std::string_view kQuants[] = {keyFORALL, keyEXISTS, keyEXISTS1, keyPFORALL,
                                                   keyPEXISTS, keyFUN,    keyREC};
    // One look at the current token replaces seven attempts, one for each keyword. A keyword that
    // is not in kQuants falls through to the failure below.
    if (!st.atEnd() && st.peek().tok.kind == K::TKey) {
        const std::string& text = st.peek().tok.text;
        for (std::string_view q : kQuants)
            if (text == q) {
                // The text is copied while the token is still the current one, since text only
                // refers to it.
                std::string r = text;
                st.consume();
                skipWhite(st);
                return r;
            }
    }
    // The same keywords as kQuants, in the same order. A quantifier added to one list must be
    // added to the other, and to baseAltOf and kBaseLabels, or it is read without being offered or
    // never reached.
    static const ParseLabel kLabels[] = {
        {ParseLabel::Expect, "keyword.", keyFORALL},  {ParseLabel::Expect, "keyword.", keyEXISTS},
        {ParseLabel::Expect, "keyword.", keyEXISTS1}, {ParseLabel::Expect, "keyword.", keyPFORALL},
        {ParseLabel::Expect, "keyword.", keyPEXISTS}, {ParseLabel::Expect, "keyword.", keyFUN},
        {ParseLabel::Expect, "keyword.", keyREC}};
    st.unexpectedHere();
    st.expectGroup(kLabels);
    return std::nullopt;
}

std::optional<std::vector<std::string>> parseQVS(TokenState& st) { return sepBy1(st, nametxt, cmma); }

// Once the semicolon is read at least one name must follow. parseQVars runs this under attempt, so
// a semicolon without names is handed back unread.
std::optional<std::vector<std::string>> parseQVRest(TokenState& st) {
    if (!semicolon(st)) return std::nullopt;
    return parseQVS(st);
}

std::optional<TEP> parseQVars(TokenState& st, const SyntaxCtxt&) {
    // Both halves are optional, so this rule succeeds even when it reads nothing, and its callers
    // use the result without a check. Names x, y, then a semicolon and zs give the lists {x, y}
    // and {zs}; with the semicolon first, the first list is empty.
    auto vs = attempt(st, parseQVS);
    auto ls = attempt(st, parseQVRest);
    return TEP(TEP::TEPqvars{vs ? Names(std::move(*vs)) : Names(), ls ? Names(std::move(*ls)) : Names()});
}

std::optional<PostTCons> tepPostTCons(TokenState& st) {
    // Each sign is tried under attempt, so nullopt means that no postfix sign stands here and that
    // the position has not moved.
    if (attempt(st, tseqm)) return PostTCons::Seq;
    if (attempt(st, tseqpp)) return PostTCons::SeqP;
    return std::nullopt;
}

InfixTable::Op tepOperator(const std::string& name, const Precs& precs) {
    // Whatever is neither left nor right associative becomes None.
    const OpAssoc a = precs.assoc == Assoc::AssocLeft    ? OpAssoc::Left
                      : precs.assoc == Assoc::AssocRight ? OpAssoc::Right
                                                         : OpAssoc::None;
    return InfixTable::Op{name, a, name, 0, precs.prec};
}

InfixTable tepOperators(const PrecTable& precs) {
    std::vector<std::vector<InfixTable::Op>> levels;
    // The levels keep the order in which precLevels gives them, and the operators of one level
    // stay together in one inner list.
    for (const List<PrecEntry>& level : precLevels(precs)) {
        std::vector<InfixTable::Op> ops;
        for (const PrecEntry& e : level) ops.push_back(tepOperator(e.first, e.second));
        levels.push_back(std::move(ops));
    }
    return InfixTable(std::move(levels));
}

// ---- Depth-aware building -----------------------------------------------------------------------

std::optional<SizedTEP> grammar::node(TokenState& st, TEP t, std::int32_t childDepth) {
    // childDepth is the depth of the deepest child, where a leaf counts 1. Refusing at the limit
    // keeps each node built here at kMaxTermDepth or less: a child one below the limit still gets
    // a parent, a child at the limit does not.
    if (childDepth >= kMaxTermDepth) {
        st.refuseNesting(kNestingMessage);
        return std::nullopt;
    }
    return SizedTEP{std::move(t), childDepth + 1};
}

// ---- Type grammar --------------------------------------------------------------------------------

namespace {

using Sized = std::optional<SizedTEP>;

// A leaf has depth 1, the number from which each parent's depth is counted.
Sized leaf(TEP t) { return SizedTEP{std::move(t), 1}; }

Sized prodType(TokenState& st);
Sized funTypeRest(TokenState& st, SizedTEP l);

template <class Ctor>
Sized funTypeArrow(TokenState& st, std::optional<Unit> (*arrow)(TokenState&), const SizedTEP& l) {
    // The right side is read by the whole funType rule, so arrows group to the right: A, arrow, B,
    // arrow, C becomes A to (B to C). The left side comes by const reference because the next kind
    // of arrow may still need it when this one fails.
    if (!arrow(st)) return std::nullopt;
    auto r = grammar::funType(st);
    if (!r) return std::nullopt;
    return grammar::node(st, Ctor{l.tep, r->tep}, std::max(l.depth, r->depth));
}

Sized funTypeRest(TokenState& st, SizedTEP l) {
    // At most one of the three arrows can match. If none does, or the type after an arrow fails,
    // the attempt is undone and l stands as the whole type, with the arrow left unread for the
    // caller.
    if (auto r = attempt(st, [&](TokenState& s) { return funTypeArrow<TEP::TEPtfun>(s, tfunc, l); })) return r;
    if (auto r = attempt(st, [&](TokenState& s) { return funTypeArrow<TEP::TEPtpfun>(s, tpfunc, l); })) return r;
    if (auto r = attempt(st, [&](TokenState& s) { return funTypeArrow<TEP::TEPtmap>(s, tmapsym, l); })) return r;
    return l;
}

Sized baseType(TokenState& st);

Sized postType(TokenState& st) {
    auto t = baseType(st);
    if (!t) return std::nullopt;
    SizedTEP cur = std::move(*t);
    for (;;) {
        // The index tells two kinds of failure apart: when nothing was consumed the type simply
        // ends here, when something was consumed the whole rule fails.
        const std::size_t i0 = st.index();
        auto sign = tepPostTCons(st);
        if (!sign) {
            if (st.index() != i0) return std::nullopt;
            return cur;
        }
        // Each sign wraps what has been read so far, so the sign nearest the base type ends up
        // innermost. A plain name followed by two signs has depth 3.
        TEP wrapped = *sign == PostTCons::Seq ? TEP(TEP::TEPtseq{cur.tep}) : TEP(TEP::TEPtseqp{cur.tep});
        auto n = grammar::node(st, std::move(wrapped), cur.depth);
        if (!n) return std::nullopt;
        cur = std::move(*n);
    }
}

Sized preType(TokenState& st) {
    // The power signs are only counted here, since their operand has not been read yet, and are
    // wrapped around it afterwards. All signs build the same node, so their order does not matter.
    // The postfix signs are read by postType first and so bind tighter than a power.
    std::size_t powers = 0;
    if (!manyEach(st, tpower, [&](Unit) { ++powers; })) return std::nullopt;
    auto t = postType(st);
    if (!t) return std::nullopt;
    SizedTEP cur = std::move(*t);
    for (std::size_t k = 0; k < powers; ++k) {
        auto n = grammar::node(st, TEP::TEPtset{cur.tep}, cur.depth);
        if (!n) return std::nullopt;
        cur = std::move(*n);
    }
    return cur;
}

Sized prodType(TokenState& st) {
    std::vector<TEP> comps;
    std::int32_t depth = 0;
    auto first = preType(st);
    if (!first) return std::nullopt;
    if (!manyEach(
            st,
            [&](TokenState& s) -> Sized {
                if (!tprod(s)) return std::nullopt;
                return preType(s);
            },
            [&](SizedTEP t) {
                // The first component joins the list only when a second one arrives. first is
                // copied, not moved, because it is also the result when no product sign follows.
                if (comps.empty()) {
                    depth = first->depth;
                    comps.push_back(first->tep);
                }
                depth = std::max(depth, t.depth);
                comps.push_back(std::move(t.tep));
            }))
        return std::nullopt;
    // A type without a product sign passes through unchanged and gains no level. A product of
    // three gives one TEPtprod with three components, not a pair inside a pair.
    if (comps.empty()) return first;
    return grammar::node(st, TEP::TEPtprod{TEPs(std::move(comps))}, depth);
}

Sized freeType(TokenState& st);

Sized baseType(TokenState& st) {
    // The returned lambda outlives this call, so it captures p and text by value. The node takes
    // the constant's text rather than the token's.
    auto keyType = [](std::optional<Unit> (*p)(TokenState&), std::string_view text) {
        return [p, text](TokenState& s) -> Sized {
            if (!p(s)) return std::nullopt;
            return leaf(TEP::TEPname{std::string(text)});
        };
    };
    // The fixed type names must come before freeType. They may be ordinary name tokens, and
    // freeType accepts any name, so tried first it would take them and perhaps go on to look for
    // clauses after them.
    return choice(st, [&](TokenState& s) { return attempt(s, keyType(tarb, tksymARB)); },
                  [&](TokenState& s) { return attempt(s, keyType(tbool, tkeyBOOL)); },
                  [&](TokenState& s) { return attempt(s, keyType(tint, tkeyINT)); },
                  [&](TokenState& s) { return attempt(s, keyType(tenv, tkeyENV)); },
                  [&](TokenState& s) {
                      // Brackets only group: the inner type is returned with its own depth and
                      // without a node. Their nesting is limited by the guard in funType instead.
                      return attempt(s, [](TokenState& s2) -> Sized {
                          if (!tlbr(s2)) return std::nullopt;
                          auto t = grammar::funType(s2);
                          if (!t || !trbr(s2)) return std::nullopt;
                          return t;
                      });
                  },
                  [&](TokenState& s) { return attempt(s, freeType); });
}

std::optional<std::pair<FreeClause, std::int32_t>> freeClause(TokenState& st) {
    auto cname = nametxt(st);
    if (!cname) return std::nullopt;
    std::vector<TEP> comps;
    std::int32_t depth = 0;
    // Components follow the name with no separator, and there may be none at all; the depth is
    // then 0, the maximum over an empty list.
    if (!manyEach(st, grammar::funType, [&](SizedTEP t) {
            depth = std::max(depth, t.depth);
            comps.push_back(std::move(t.tep));
        }))
        return std::nullopt;
    return std::pair<FreeClause, std::int32_t>{FreeClause{std::move(*cname), TEPs(std::move(comps))}, depth};
}

std::optional<std::pair<List<FreeClause>, std::int32_t>> freeClauses(TokenState& st) {
    // The whole list is one unit with its sign: without tat the type is a bare name. The depth
    // returned is the greatest found in any clause.
    if (!tat(st)) return std::nullopt;
    auto cs = sepBy(st, freeClause, talt);
    if (!cs) return std::nullopt;
    std::vector<FreeClause> out;
    std::int32_t depth = 0;
    for (auto& c : *cs) {
        depth = std::max(depth, c.second);
        out.push_back(std::move(c.first));
    }
    return std::pair<List<FreeClause>, std::int32_t>{List<FreeClause>(std::move(out)), depth};
}

Sized freeType(TokenState& st) {
    auto n = nametxt(st);
    if (!n) return std::nullopt;
    // maybe has three outcomes: an outer nullopt is a real failure, an empty inner value means no
    // clause list stood here, and otherwise the clauses are in the inner value. The closing dot
    // belongs to the list, so clauses without it do not count.
    auto cs = maybe(st, [](TokenState& s) -> std::optional<std::pair<List<FreeClause>, std::int32_t>> {
        auto r = freeClauses(s);
        if (!r || !tdot(s)) return std::nullopt;
        return r;
    });
    if (!cs) return std::nullopt;
    // A bare name is a leaf. With clauses the depth grows by two in all: one component of depth 1
    // makes childDepth 2 and the whole type depth 3, and clauses without components give depth 2.
    if (!*cs) return leaf(TEP::TEPname{std::move(*n)});
    // A clause list is one level, its component lists another.
    return grammar::node(st, TEP::TEPtfree{std::move(*n), std::move((*cs)->first)}, (*cs)->second + 1);
}

}  // namespace

// Each nested type, in brackets, after an arrow or as a clause's component, comes back through
// here, so one guard bounds the recursion for all of them. The depth check in node would not be
// enough, because brackets recurse without building a node.
std::optional<SizedTEP> grammar::funType(TokenState& st) {
    Nest nest(st);
    if (!nest) return std::nullopt;
    auto l = prodType(st);
    if (!l) return std::nullopt;
    return funTypeRest(st, std::move(*l));
}

std::optional<TEP> tepType(TokenState& st) { return unsized(grammar::funType(st)); }
std::optional<TEP> tepFunType(TokenState& st) { return unsized(grammar::funType(st)); }
std::optional<TEP> tepFunTypeRest(TokenState& st, const TEP& l) { return unsized(funTypeRest(st, SizedTEP{l, 1})); }
std::optional<TEP> tepProdType(TokenState& st) { return unsized(prodType(st)); }
std::optional<TEP> tepPreType(TokenState& st) { return unsized(preType(st)); }
std::optional<TEP> tepPostType(TokenState& st) { return unsized(postType(st)); }
std::optional<TEP> tepBaseType(TokenState& st) { return unsized(baseType(st)); }
std::optional<TEP> tepFreeType(TokenState& st) { return unsized(freeType(st)); }
// Gives the clauses without their depth, for callers outside the sized grammar.
std::optional<List<FreeClause>> tepFreeClauses(TokenState& st) {
    auto r = freeClauses(st);
    if (!r) return std::nullopt;
    return std::move(r->first);
}
std::optional<TEP> tepFunTypeArrow(TokenState& st, std::optional<Unit> (*arrow)(TokenState&), TEP (*ctor)(TEP, TEP),
                                   const TEP& l) {
    if (!arrow(st)) return std::nullopt;
    auto r = grammar::funType(st);
    if (!r) return std::nullopt;
    return ctor(l, std::move(r->tep));
}

std::optional<FreeClause> tepFreeClause(TokenState& st) {
    auto r = freeClause(st);
    if (!r) return std::nullopt;
    return std::move(r->first);
}

// ---- Terms ----------------------------------------------------------------------------------------
//
// The rules on the recursive paths (bracket forms, quantifiers, constructs)
// are written out with explicit backtracking regions rather than through
// the combinator templates: every nesting level then costs only a few
// stack frames, also in unoptimised builds.

namespace {

// Runs one rule under backtracking.
template <class F>
Sized attempted(TokenState& st, F&& rule) {
    // Each beginAttempt needs its endAttempt on the way out, whether the rule succeeded or not.
    // The second argument says that the rule failed and its reading is to be undone.
    auto mark = st.beginAttempt();
    Sized r = rule();
    st.endAttempt(mark, !r);
    return r;
}

// Tests for a closing bracket or a separator: true means it has been read, false that the position
// is back where it was and the next possibility can be tried.
bool attemptUnit(TokenState& st, std::optional<Unit> (*p)(TokenState&)) {
    auto mark = st.beginAttempt();
    const bool ok = p(st).has_value();
    st.endAttempt(mark, !ok);
    return ok;
}

// Node builders kept out of the recursive rules, whose frames stay small.
Sized factorNode(TokenState& st, std::vector<TEP> items, std::int32_t depth) {
    return grammar::node(st, mkTEPfactor(std::move(items)), depth);
}
Sized prodNode(TokenState& st, std::vector<TEP> items, std::int32_t depth) {
    // Brackets around one term only group: "(x)" is x itself with its depth unchanged, while "(x,
    // y)" is a TEPprod of depth 2. brExprs gives at least one item, so front() exists.
    if (items.size() == 1) return SizedTEP{std::move(items.front()), depth};
    return grammar::node(st, TEP::TEPprod{TEPs(std::move(items))}, depth);
}
// qv must hold a TEPqvars, as parseQVars makes it. A missing range becomes the name keyTRUE, just
// as if it had been written out, whereas a missing term becomes TEPnull and stays visible as
// missing.
Sized setcNode(TokenState& st, const TEP& qv, Sized rng, Sized trm) {
    const auto& q = qv.as<TEP::TEPqvars>();
    SizedTEP r = rng ? std::move(*rng) : SizedTEP{TEP::TEPname{std::string(keyTRUE)}, 1};
    SizedTEP t = trm ? std::move(*trm) : SizedTEP{TEP::TEPnull{}, 1};
    return grammar::node(st, TEP::TEPsetc{q.vars, q.lvars, r.tep, t.tep}, std::max(r.depth, t.depth));
}
// Unlike in a set, a missing range is kept as TEPnull here, so a quantifier without a range
// differs from one whose range is true.
Sized bindNode(TokenState& st, std::string q, const TEP& qv, Sized rng, SizedTEP body) {
    const auto& vs = qv.as<TEP::TEPqvars>();
    SizedTEP r = rng ? std::move(*rng) : SizedTEP{TEP::TEPnull{}, 1};
    return grammar::node(st, TEP::TEPbind{std::move(q), vs.vars, vs.lvars, r.tep, body.tep},
                         std::max(r.depth, body.depth));
}

// Unary minus: a lone "-" symbol where a factor starts is the name "-",
// the function of the application the rest of the factor makes ("- x" is
// App "-" x). It is a printed form read back and adds no expected item;
// elsewhere a "-" is an infix operator ("a - b"), and "-x" the name "neg"
// applied to x (the scanner's reading).
std::optional<SizedTEP> unaryMinus(TokenState& st) {
    if (st.atEnd() || st.peek().tok.kind != K::TSym || st.peek().tok.text != symUMINUS) return std::nullopt;
    st.consume();
    skipWhite(st);
    return leaf(TEP::TEPname{std::string(symUMINUS)});
}

Sized factor(TokenState& st, const SyntaxCtxt& ctx) {
    // After a minus the operand has not been read yet, so the minus is kept as the first item and
    // the loop must find at least one more.
    auto first = unaryMinus(st);
    const bool minus = first.has_value();
    if (!minus) first = grammar::base(st, ctx);
    if (!first) return std::nullopt;
    std::vector<TEP> items;
    std::int32_t depth = first->depth;
    for (;;) {
        // Arguments simply follow each other, so the factor ends at the first token that starts no
        // base item. Failing without having moved is that normal end; failing after moving is an
        // error.
        const std::size_t i0 = st.index();
        auto next = grammar::base(st, ctx);
        if (!next) {
            // The minus applies to something, or the factor fails there.
            if (st.index() != i0 || (minus && items.empty())) return std::nullopt;
            break;
        }
        // first is moved into the list only when a second item follows. While items is empty first
        // is still whole and can be returned as it is.
        if (items.empty()) items.push_back(std::move(first->tep));
        depth = std::max(depth, next->depth);
        items.push_back(std::move(next->tep));
    }
    if (items.empty()) return first;
    // All items of an application go into one node: "f x y" hands over the three items f, x, y and
    // has depth 2.
    return factorNode(st, std::move(items), depth);
}

// "(" terms ")", the terms separated by "," with the label "expressions".
Sized brExprs(TokenState& st, const SyntaxCtxt& ctx) {
    if (!lbr(st)) return std::nullopt;
    // Taken after the bracket, so that the relabelling covers what the terms inside expected and
    // leaves the "(" label alone.
    const auto mark = st.mark();
    std::vector<TEP> items;
    std::int32_t depth = 0;
    for (;;) {
        Sized t = grammar::term(st, ctx);
        if (!t) {
            st.relabel(mark, "", "expressions");
            return std::nullopt;
        }
        depth = std::max(depth, t->depth);
        items.push_back(std::move(t->tep));
        const std::size_t i0 = st.index();
        if (!cmma(st)) {
            // No comma here ends the list, but only if nothing was consumed while looking for one.
            if (st.index() != i0) return std::nullopt;
            break;
        }
    }
    st.relabel(mark, "", "expressions");
    // Read after the relabelling, so that a missing ")" is listed under its own label and not
    // hidden under "expressions".
    if (!rbr(st)) return std::nullopt;
    return prodNode(st, std::move(items), depth);
}

Sized univ(TokenState& st, const SyntaxCtxt& ctx) {
    if (!ldsqbr(st)) return std::nullopt;
    auto t = grammar::term(st, ctx);
    if (!t || !rdsqbr(st)) return std::nullopt;
    return grammar::node(st, TEP::TEPuniv{t->tep}, t->depth);
}

Sized rangeSized(TokenState& st, const SyntaxCtxt& ctx) {
    if (!pipesign(st)) return std::nullopt;
    return grammar::term(st, ctx);
}

Sized atTerm(TokenState& st, const SyntaxCtxt& ctx) {
    if (!atsign(st)) return std::nullopt;
    return grammar::term(st, ctx);
}

// Enumeration after "{" e: ("," term)+ "}".
Sized setEnum(TokenState& st, const SyntaxCtxt& ctx, const SizedTEP& e) {
    std::vector<TEP> items{e.tep};
    std::int32_t depth = e.depth;
    for (;;) {
        // At least one comma is required, since setAfterTerm has already dealt with "{e}". A term
        // must follow each comma, so "{1, 2}" gives the items 1 and 2 while "{1, }" fails. The
        // first element is copied from e because setMap may still need it.
        if (!cmma(st)) return std::nullopt;
        auto t = grammar::term(st, ctx);
        if (!t) return std::nullopt;
        depth = std::max(depth, t->depth);
        items.push_back(std::move(t->tep));
        if (attemptUnit(st, rcbr)) break;
    }
    return grammar::node(st, TEP::TEPset{TEPs(std::move(items))}, depth);
}

// Map after "{" e: "|->" term ("," term "|->" term)* "}".
Sized setMap(TokenState& st, const SyntaxCtxt& ctx, const SizedTEP& e) {
    if (!maplet(st)) return std::nullopt;
    auto r = grammar::term(st, ctx);
    if (!r) return std::nullopt;
    std::vector<std::pair<TEP, TEP>> pairs{{e.tep, r->tep}};
    // The deepest side of any pair counts. For "{x |-> y}" this is 1, the pair makes it 2, and the
    // TEPmap node has depth 3.
    std::int32_t depth = std::max(e.depth, r->depth);
    for (;;) {
        // Tested after each complete pair, so a map has at least one pair, and a comma must be
        // followed by another whole one.
        if (attemptUnit(st, rcbr)) break;
        if (!cmma(st)) return std::nullopt;
        auto l = grammar::term(st, ctx);
        if (!l || !maplet(st)) return std::nullopt;
        auto r2 = grammar::term(st, ctx);
        if (!r2) return std::nullopt;
        depth = std::max({depth, l->depth, r2->depth});
        pairs.emplace_back(std::move(l->tep), std::move(r2->tep));
    }
    // A maplet is a pair: one level more.
    return grammar::node(st, TEP::TEPmap{List<std::pair<TEP, TEP>>(std::move(pairs))}, depth + 1);
}

// After "{": a term, then "}", an enumeration or a map.
Sized setAfterTerm(TokenState& st, const SyntaxCtxt& ctx) {
    auto e = grammar::term(st, ctx);
    if (!e) return std::nullopt;
    // A closing bracket right after the term makes a set of one element. This also settles "{x}",
    // which could be read as a comprehension over x with neither range nor term.
    if (attemptUnit(st, rcbr)) return grammar::node(st, TEP::TEPset{TEPs{e->tep}}, e->depth);
    // Both forms start after the same term e, which is read once and passed to each. If the
    // enumeration fails, the position returns to just after e before the map is tried.
    if (Sized en = attempted(st, [&] { return setEnum(st, ctx, *e); })) return en;
    return attempted(st, [&] { return setMap(st, ctx, *e); });
}

Sized setComprehension(TokenState& st, const SyntaxCtxt& ctx) {
    // parseQVars cannot fail, so qv is set when setcNode reads it. The range and the term are both
    // optional but must come in this order.
    const std::optional<TEP> qv = parseQVars(st, ctx);
    auto mark = st.beginAttempt();
    Sized rng = rangeSized(st, ctx);
    st.endAttempt(mark, !rng);
    mark = st.beginAttempt();
    Sized trm = atTerm(st, ctx);
    st.endAttempt(mark, !trm);
    if (!rcbr(st)) return std::nullopt;
    return setcNode(st, *qv, std::move(rng), std::move(trm));
}

Sized setMapForm(TokenState& st, const SyntaxCtxt& ctx) {
    if (!lcbr(st)) return std::nullopt;
    // Must be tested first: a comprehension with all its parts left out would match "{}" too and
    // give a TEPsetc instead of the empty set.
    if (attemptUnit(st, rcbr)) return leaf(TEP::TEPset{TEPs()});
    // Elements are tried before a comprehension because both may begin with names and commas. In
    // "{x, y | p}" the enumeration reads x and y, fails at "|", and everything after "{" is read
    // again with x and y as bound names.
    auto mark = st.beginAttempt();
    Sized r = setAfterTerm(st, ctx);
    st.endAttempt(mark, !r);
    if (r) return r;
    mark = st.beginAttempt();
    r = setComprehension(st, ctx);
    st.endAttempt(mark, !r);
    return r;
}

// After "[" and the first terms: the substitution's names.
Sized subNames(TokenState& st, std::vector<TEP> repl, std::int32_t depth) {
    std::vector<std::string> names;
    for (;;) {
        // A name must come first and after each comma, so the list after the separator is never
        // empty. Names are not trees and add nothing to the depth, which comes from the
        // replacements alone.
        auto n = nametxt(st);
        if (!n) return std::nullopt;
        names.push_back(std::move(*n));
        if (attemptUnit(st, rsqbr)) break;
        if (!cmma(st)) return std::nullopt;
    }
    return grammar::node(st, TEP::TEPsub{TEPs(std::move(repl)), Names(std::move(names))}, depth);
}

// After "[": terms, then "]" or "//" and names.
Sized listTerms(TokenState& st, const SyntaxCtxt& ctx) {
    std::vector<TEP> items;
    std::int32_t depth = 0;
    for (;;) {
        auto t = grammar::term(st, ctx);
        if (!t) return std::nullopt;
        depth = std::max(depth, t->depth);
        items.push_back(std::move(t->tep));
        // A sequence and a substitution begin alike, so the terms are read once and the token
        // after them decides: "[e, f]" is a TEPseq of two, "[e, f // x, y]" a TEPsub with the
        // replacements e, f and the names x, y.
        if (attemptUnit(st, rsqbr)) return grammar::node(st, TEP::TEPseq{TEPs(std::move(items))}, depth);
        if (attemptUnit(st, esubsep)) return subNames(st, std::move(items), depth);
        if (!attemptUnit(st, cmma)) return std::nullopt;
    }
}

Sized listSubs(TokenState& st, const SyntaxCtxt& ctx) {
    if (!lsqbr(st)) return std::nullopt;
    // The empty sequence is settled here because listTerms needs at least one term.
    if (attemptUnit(st, rsqbr)) return leaf(TEP::TEPseq{TEPs()});
    return attempted(st, [&] { return listTerms(st, ctx); });
}

Sized quantForm(TokenState& st, const SyntaxCtxt& ctx) {
    std::optional<std::string> q = quant(st);
    if (!q) return std::nullopt;
    const std::optional<TEP> qv = parseQVars(st, ctx);
    // The range may be missing, so its failure is undone and the "@" is then looked for right
    // after the variables. The "@" itself is required.
    const auto mark = st.beginAttempt();
    Sized rng = rangeSized(st, ctx);
    st.endAttempt(mark, !rng);
    if (!atsign(st)) return std::nullopt;
    // The body is a whole term and so reaches as far right as it can: an operator after it belongs
    // to the body, unless brackets close the quantifier first.
    Sized body = grammar::term(st, ctx);
    if (!body) return std::nullopt;
    return bindNode(st, std::move(*q), *qv, std::move(rng), std::move(*body));
}

// "!\\" or "!!", a name, "@", then the body, a whole term as a quantifier's
// is: TEPbind with the symbol as its keyword, the one variable, no range.
Sized abstractionForm(TokenState& st, const SyntaxCtxt& ctx) {
    // Only the kind is checked here. That the symbol is one of the two abstraction signs was
    // settled by baseAltOf; a call from elsewhere would take any symbol as the keyword.
    if (st.atEnd() || st.peek().tok.kind != K::TSym) return std::nullopt;
    std::string q = st.peek().tok.text;
    st.consume();
    skipWhite(st);
    auto v = nametxt(st);
    if (!v || !atsign(st)) return std::nullopt;
    Sized body = grammar::term(st, ctx);
    if (!body) return std::nullopt;
    return grammar::node(st, TEP::TEPbind{std::move(q), Names{std::move(*v)}, Names(), TEP::TEPnull{}, body->tep},
                         body->depth);
}

Sized typeForm(TokenState& st) {
    if (!starttype(st)) return std::nullopt;
    auto t = grammar::funType(st);
    if (!t || !endtype(st)) return std::nullopt;
    // The type's depth counts on into the term, so a deep type inside a deep term still meets the
    // one limit.
    return grammar::node(st, TEP::TEPtype{t->tep}, t->depth);
}

// The alternatives of a base item, in the order they are tried. Each
// begins with its own kind of token, so at most one of them can get past
// its first token; the others fail there with the labels below.
// The abstractions come last and add no label: they are printed forms,
// read back, not offered as expected items.
enum BaseAlt { kAltLang, kAltBr, kAltUniv, kAltSet, kAltList, kAltQuant, kAltType, kAltName, kAltNum, kAltAbs, kAltNone };

// The labels stand in the order of BaseAlt, and kBaseLabelStart holds the first index of each
// alternative. The seven quantifier keywords fill 5 to 11, so kAltType starts at 12. A new
// alternative changes the enum, this table and the start table together.
const ParseLabel kBaseLabels[] = {
    {ParseLabel::Expect, "", "invalid lang. syntax"}, {ParseLabel::Expect, "left-br.", "("},
    {ParseLabel::Expect, "left-br.", keyDLSQBR},      {ParseLabel::Expect, "left-br.", "{"},
    {ParseLabel::Expect, "left-br.", "["},            {ParseLabel::Expect, "keyword.", keyFORALL},
    {ParseLabel::Expect, "keyword.", keyEXISTS},      {ParseLabel::Expect, "keyword.", keyEXISTS1},
    {ParseLabel::Expect, "keyword.", keyPFORALL},     {ParseLabel::Expect, "keyword.", keyPEXISTS},
    {ParseLabel::Expect, "keyword.", keyFUN},         {ParseLabel::Expect, "keyword.", keyREC},
    {ParseLabel::Expect, "left-br.", keySTRTYP},      {ParseLabel::Expect, "", "name"},
    {ParseLabel::Expect, "", "number"}};
// Where each alternative's labels begin in kBaseLabels (the last entry: the end).
constexpr std::size_t kBaseLabelStart[] = {0, 1, 2, 3, 4, 5, 12, 13, 14, 15, 15};

BaseAlt baseAltOf(const TextToken& t) {
    // There is no default, so each kind is listed by hand and a kind that is not ends in the fatal
    // call below.
    switch (t.kind) {
        case K::TLQt: return kAltLang;
        case K::TName: return kAltName;
        case K::TNum: return kAltNum;
        case K::TKSym:
            if (t.text == "(") return kAltBr;
            if (t.text == keyDLSQBR) return kAltUniv;
            if (t.text == "{") return kAltSet;
            if (t.text == "[") return kAltList;
            if (t.text == keySTRTYP) return kAltType;
            // Closing brackets, commas, "|" and "@" end up here. Finding no alternative for them
            // is what ends the list of arguments in factor.
            return kAltNone;
        case K::TKey:
            if (t.text == keyFORALL || t.text == keyEXISTS || t.text == keyEXISTS1 || t.text == keyPFORALL ||
                t.text == keyPEXISTS || t.text == keyFUN || t.text == keyREC)
                return kAltQuant;
            return kAltNone;
        // Other symbols, "-" among them, start no base item. This leaves them to the infix rule; a
        // "-" at the start of a factor is taken by unaryMinus before base is asked.
        case K::TSym:
            if (t.text == symEABS || t.text == symPABS) return kAltAbs;
            return kAltNone;
        case K::TEOF:
        case K::TStr:
        case K::TWht:
        case K::TSep: return kAltNone;
    }
    fatal("baseAltOf: unknown token kind");
}

Sized nameLeaf(TokenState& st) {
    auto n = name(st);
    if (!n) return std::nullopt;
    return leaf(std::move(*n));
}

Sized numLeaf(TokenState& st) {
    auto n = num(st);
    if (!n) return std::nullopt;
    return leaf(std::move(*n));
}

Sized runBaseAlt(TokenState& st, const SyntaxCtxt& ctx, BaseAlt alt) {
    switch (alt) {
        // The construct rules come with the context, so what can follow the opening quote depends
        // on ctx and not on this grammar alone.
        case kAltLang: return grammar::lang(st, ctx, ctx.lpt());
        case kAltBr: return brExprs(st, ctx);
        case kAltUniv: return univ(st, ctx);
        case kAltSet: return setMapForm(st, ctx);
        case kAltList: return listSubs(st, ctx);
        case kAltQuant: return quantForm(st, ctx);
        case kAltType: return typeForm(st);
        case kAltName: return nameLeaf(st);
        case kAltNum: return numLeaf(st);
        case kAltAbs: return abstractionForm(st, ctx);
        case kAltNone: break;
    }
    return std::nullopt;
}

// One base item whose alternative is known: the labels of the
// alternatives before and after it, and the alternative under backtracking.
Sized baseOf(TokenState& st, const SyntaxCtxt& ctx, BaseAlt alt) {
    // The labels of the untried alternatives are added so that an error lists the same items as if
    // each had been tried in turn. For kAltQuant the first five entries are added before it runs
    // and, if it fails, those from index 12 on; its own seven are left to quant.
    const std::span<const ParseLabel> labels(kBaseLabels);
    // The alternatives before this one fail at its first token...
    if (alt > kAltLang) {
        st.unexpectedHere();
        st.expectGroup(labels.first(kBaseLabelStart[alt]));
    }
    // A failed form is undone completely, so factor sees an unmoved position and can treat the
    // failure as the end of its arguments.
    auto mark = st.beginAttempt();
    Sized r = runBaseAlt(st, ctx, alt);
    st.endAttempt(mark, !r);
    if (r) return r;
    // ...and so do the ones after it.
    if (alt < kAltNum) st.expectGroup(labels.subspan(kBaseLabelStart[alt + 1]));
    return std::nullopt;
}

// One slot serves all base forms. That is enough, because the token at a position already decides
// which form is read there.
const std::size_t kBaseSlot = newMemoSlot();

}  // namespace

// A bracket form, quantifier, type or construct use is read once per
// position: a form that fails is abandoned and tried again from the
// enclosing factor (and a construct slot may be tried as a predicate and
// as an expression), which without memoisation doubles the work with each
// level of unclosed nesting.
std::optional<SizedTEP> grammar::base(TokenState& st, const SyntaxCtxt& ctx) {
    const BaseAlt alt = st.atEnd() ? kAltNone : baseAltOf(st.peek().tok);
    if (alt == kAltNone) {
        st.unexpectedHere();
        st.expectGroup(kBaseLabels);
        return std::nullopt;
    }
    // Names and numbers are single tokens with nothing nested inside, so reading them again costs
    // little and they skip the memo.
    if (alt == kAltName || alt == kAltNum) return baseOf(st, ctx, alt);
    // The address of ctx is part of the key: the same tokens may read differently under other
    // operators or constructs, so a result must not pass from one context to another.
    if (const MemoEntry<SizedTEP>* e = st.findMemo<SizedTEP>(kBaseSlot, &ctx)) return st.replayMemo(kBaseSlot, *e);
    const auto frame = st.beginMemo();
    Sized r = baseOf(st, ctx, alt);
    // The result is stored whether the form was read or failed; the failures are what would
    // otherwise be worked out again at each level.
    st.endMemo(frame, kBaseSlot, &ctx, r);
    return r;
}

namespace {

Sized infixTerm(TokenState& st, const SyntaxCtxt& ctx);

bool atKeySym(const TokenState& st, std::string_view text) {
    // Only looks, and records no expected item, so a term that ends normally does not list "<|" in
    // a later error.
    return !st.atEnd() && st.peek().tok.kind == K::TKSym && st.peek().tok.text == text;
}

// After the then-part: "<|" condition "|>" else-part. The condition is a
// whole term (it stands unbracketed between its two key symbols); the
// else-part is an infix term, so that a conditional nested in a branch
// is written in brackets, as it is printed.
Sized condRest(TokenState& st, const SyntaxCtxt& ctx, SizedTEP then) {
    if (!lcond(st)) return std::nullopt;
    Sized c = grammar::term(st, ctx);
    if (!c || !rcond(st)) return std::nullopt;
    // Not a whole term: in "a <| c |> b <| d |> e" the else-part is b, and the second "<|" is left
    // unread for the caller.
    Sized e = infixTerm(st, ctx);
    if (!e) return std::nullopt;
    return grammar::node(st, TEP::TEPcond{std::move(then.tep), std::move(c->tep), std::move(e->tep)},
                         std::max({then.depth, c->depth, e->depth}));
}

}  // namespace

// A term: an infix term, or a conditional "P <| c |> Q" of two.
std::optional<SizedTEP> grammar::term(TokenState& st, const SyntaxCtxt& ctx) {
    // The bracket forms, ranges, bodies and conditions above all come back through here, so this
    // one guard bounds their recursion, even for "((x))", which builds no nodes.
    Nest nest(st);
    if (!nest) return std::nullopt;
    Sized t = infixTerm(st, ctx);
    // A failed infix term and one without a condition both return as they are. Once "<|" is seen
    // the conditional has to be complete, and its failure is the term's failure.
    if (!t || !atKeySym(st, "<|")) return t;
    return condRest(st, ctx, std::move(*t));
}

namespace {

Sized infixTerm(TokenState& st, const SyntaxCtxt& ctx) {
    return buildInfix(
        st, ctx.ops(), "op.", [&](TokenState& s) { return factor(s, ctx); },
        [](TokenState& s) -> std::optional<std::string_view> {
            // Only symbol tokens are offered as operators, so a name or a keyword is never taken
            // for one. The view points into the token, so nothing is copied.
            if (!s.atEnd() && s.peek().tok.kind == K::TSym) return std::string_view(s.peek().tok.text);
            return std::nullopt;
        },
        [](TokenState& s, int) {
            // Runs once the operator has been chosen, and skips the white space after it so that
            // the right operand starts on its own token.
            s.consume();
            skipWhite(s);
            return true;
        },
        [&](TokenState& s, int id, SizedTEP l, SizedTEP r) {
            // id is an index into the operator table of this same ctx. Each operator is a node of
            // its own, so "x + 1" has depth 2 and a chain of operators grows one level with each
            // further one.
            const InfixTable::Op& o = ctx.ops().op(id);
            return grammar::node(s, TEP::TEPinfix{o.tag, o.key, std::move(l.tep), std::move(r.tep)},
                                 std::max(l.depth, r.depth));
        });
}

}  // namespace

std::optional<TEP> parseTEP(TokenState& st, const SyntaxCtxt& ctx) { return unsized(grammar::term(st, ctx)); }
std::optional<TEP> tepFactor(TokenState& st, const SyntaxCtxt& ctx) { return unsized(factor(st, ctx)); }
std::optional<TEP> tepBase(TokenState& st, const SyntaxCtxt& ctx) { return unsized(grammar::base(st, ctx)); }
std::optional<std::vector<TEP>> tepExprs(TokenState& st, const SyntaxCtxt& ctx) {
    // Takes the same comma-separated terms as brExprs, under the same label, but without brackets
    // and without counting their depths together.
    return label(st, "", "expressions", [&](TokenState& s) {
        return sepBy1(s, [&](TokenState& s2) { return parseTEP(s2, ctx); }, cmma);
    });
}
std::optional<TEP> tepBrExprs(TokenState& st, const SyntaxCtxt& ctx) { return unsized(brExprs(st, ctx)); }
std::optional<TEP> parseUniv(TokenState& st, const SyntaxCtxt& ctx) { return unsized(univ(st, ctx)); }
std::optional<TEP> parseSetMap(TokenState& st, const SyntaxCtxt& ctx) { return unsized(setMapForm(st, ctx)); }
std::optional<TEP> parseListSubs(TokenState& st, const SyntaxCtxt& ctx) { return unsized(listSubs(st, ctx)); }
std::optional<TEP> parseQuant(TokenState& st, const SyntaxCtxt& ctx) { return unsized(quantForm(st, ctx)); }
std::optional<TEP> parseRange(TokenState& st, const SyntaxCtxt& ctx) { return unsized(rangeSized(st, ctx)); }
std::optional<TEP> parseType(TokenState& st) { return unsized(typeForm(st)); }

ReadResult<TEP> readTEP(const SyntaxCtxt& ctx, std::span<const PosToken> toks, SourcePos start) {
    // ctx is captured by reference; it is used only while runParser is running.
    return runParser(toks, std::move(start), [&](TokenState& st) { return parseTEP(st, ctx); });
}

// Needs no context, since neither operators nor constructs play a part in the type grammar.
ReadResult<TEP> readType(std::span<const PosToken> toks, SourcePos start) {
    return runParser(toks, std::move(start), tepType);
}

}  // namespace pel
