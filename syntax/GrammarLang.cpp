// The parser of a construct use (declared in syntax/Grammar.h): the term
// grammar reads a construct use through it, and it reads the construct's
// slots through the term grammar.
#include "syntax/Grammar.h"

#include <algorithm>

#include "core/Utilities.h"
#include "syntax/LangSyntax.h"

namespace pel {

// ---- Parsing a construct use ------------------------------------------------------------------

namespace {

// Searches the construct tree depth first, with backtracking. walk tries the edges of a node in
// order, step consumes the input for one edge, and elems and depth describe the path from the root
// to the present node. All recursive calls share these two fields, so a failed edge must put them
// back before the next one is tried.
struct Walk {
    TokenState& st;
    const SyntaxCtxt& ctx;
    std::vector<LangElem> elems;
    std::int32_t depth = 0;  // greatest depth of the element trees

    // One item of a slot of the given kind.
    std::optional<SizedTEP> item(const LParseSpec& kind) {
        switch (kind.kind()) {
            case LParseSpec::kLPSVar: {
                auto n = name(st);
                if (!n) return std::nullopt;
                return SizedTEP{std::move(*n), 1};
            }
            case LParseSpec::kLPSType: return grammar::funType(st);
            case LParseSpec::kLPSExpr:
            case LParseSpec::kLPSPred: return grammar::term(st, ctx);
            // No call gets here: step handles these kinds itself, and listStep turns them away
            // with isSlotKind before it reads an item.
            case LParseSpec::kLPSTok:
            case LParseSpec::kLPSList:
            case LParseSpec::kLPSCount:
            case LParseSpec::kLPSNull: return std::nullopt;
        }
        fatal("langParse: unknown parse spec");
    }

    // A list nested in a list reaches listStep with kind LPSNull, because kindStep has no slot for
    // it; this test is what rejects it.
    static bool isSlotKind(const LParseSpec& s) {
        return s.is<LParseSpec::LPSVar>() || s.is<LParseSpec::LPSType>() || s.is<LParseSpec::LPSExpr>() ||
               s.is<LParseSpec::LPSPred>();
    }
    static std::string_view letter(const LParseSpec& s) {
        switch (s.kind()) {
            case LParseSpec::kLPSVar: return lsVar;
            case LParseSpec::kLPSType: return lsType;
            case LParseSpec::kLPSExpr: return lsExpr;
            case LParseSpec::kLPSPred:
            case LParseSpec::kLPSTok:
            case LParseSpec::kLPSList:
            case LParseSpec::kLPSCount:
            case LParseSpec::kLPSNull: return lsPred;
        }
        fatal("langParse: unknown parse spec");
    }

    // A list or counted-list slot.
    bool listStep(const LParseSpec& whole, const LParseSpec& kind, const std::string& sep, char mark) {
        if (!isSlotKind(kind)) {
            st.message("invalid LParseSpec:" + shownToken(showLParseSpec(0, whole)));
            return false;
        }
        // The depth of the items is gathered apart from the field, so a list that fails halfway
        // leaves depth as it was.
        std::int32_t d = 0;
        auto items = sepBy1(
            st,
            [&](TokenState&) -> std::optional<TEP> {
                auto r = item(kind);
                if (!r) return std::nullopt;
                d = std::max(d, r->depth);
                return std::move(r->tep);
            },
            [&](TokenState& s) { return thenamesym(s, sep); });
        if (!items) return false;
        // The element's name repeats the template word: an expression list with mark '*' and
        // separator "," is named "E*,".
        std::string nm(letter(kind));
        nm += mark;
        nm += sep;
        elems.emplace_back(std::move(nm), TEP::TEPllist{TEPs(std::move(*items))});
        // The list is a level of its own above its deepest item: items of depth 1 and 3 make 4.
        depth = std::max(depth, d + 1);
        return true;
    }

    // Runs one step; on success the element (if any) is appended.
    bool step(const LParseSpec& s) {
        switch (s.kind()) {
            // A fixed token is consumed but adds no element; the leaf's syntax pieces already
            // record it.
            case LParseSpec::kLPSTok: return thenamesym(st, s.as<LParseSpec::LPSTok>().tok).has_value();
            case LParseSpec::kLPSVar:
            case LParseSpec::kLPSType:
            case LParseSpec::kLPSExpr:
            case LParseSpec::kLPSPred: {
                auto r = item(s);
                if (!r) return false;
                depth = std::max(depth, r->depth);
                elems.emplace_back(std::string(letter(s)), std::move(r->tep));
                return true;
            }
            case LParseSpec::kLPSList: {
                const auto& l = s.as<LParseSpec::LPSList>();
                return listStep(s, l.spec, l.sep, '*');
            }
            case LParseSpec::kLPSCount: {
                const auto& l = s.as<LParseSpec::LPSCount>();
                return listStep(s, l.spec, l.sep, '#');
            }
            // Consumes nothing and succeeds, which leads to the leaf that lptmerge files here when
            // one construct ends where another goes on.
            case LParseSpec::kLPSNull: return true;
        }
        fatal("langParse: unknown parse spec");
    }

    std::optional<SizedTEP> walk(const LPTree& t) {
        if (!st.stackOk(kNestingMessage)) return std::nullopt;
        switch (t.kind()) {
            case LPTree::kLPNil:
                st.message("No User-Specified Language Constructs");
                return std::nullopt;
            case LPTree::kLPLeaf: {
                const auto& l = t.as<LPTree::LPLeaf>();
                // elems is copied, not moved, since the callers still need its front part if this
                // node fails and they try other edges. The construct adds one level above its
                // deepest element.
                return grammar::node(st, TEP::TEPlang{l.name, List<LangElem>(elems), l.syn}, depth + 1);
            }
            case LPTree::kLPList: break;
        }
        for (const LPEntry& e : t.as<LPTree::LPList>().entries) {
            // Size and depth are enough to undo an edge, because steps only append to elems.
            const std::size_t n = elems.size();
            const std::int32_t d = depth;
            auto mark = st.beginAttempt();
            std::optional<SizedTEP> r;
            if (step(e.first)) r = walk(e.second);
            // The attempt spans the step and the whole walk below it, so a failure deep down also
            // counts as a failure of this edge.
            st.endAttempt(mark, !r);
            if (r) return r;
            elems.resize(n);
            depth = d;
        }
        // elems is back to what it held on entry, so the message shows the elements read on the
        // way to this node, not those of the failed branches.
        st.message("langParse fails after " + shownToken(showLangElems(List<LangElem>(elems))));
        return std::nullopt;
    }
};

}  // namespace

std::optional<SizedTEP> grammar::lang(TokenState& st, const SyntaxCtxt& ctx, const LPTree& tree) {
    const auto mark = st.mark();
    std::optional<SizedTEP> r;
    if (lquote(st)) {
        Walk w{st, ctx, {}, 0};
        r = w.walk(tree);
        // walk returns its first complete path, and no other edge is tried if the closing
        // backquote does not follow it. The order of the edges therefore decides which construct
        // is accepted.
        if (r && !lquote(st)) r.reset();
    }
    st.relabel(mark, "", "invalid lang. syntax");
    return r;
}

std::optional<TEP> langParse(TokenState& st, const SyntaxCtxt& ctx, const LPTree& tree) {
    auto r = grammar::lang(st, ctx, tree);
    if (!r) return std::nullopt;
    return std::move(r->tep);
}

}  // namespace pel
