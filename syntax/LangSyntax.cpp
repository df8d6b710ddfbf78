/*
 * Reads syntax templates into element and piece lists, and turns those into the tree that guides
 * the parsing of construct uses. parseSynSpec writes the pieces in a fixed layout, and lang2tree
 * depends on it to lay out one construct as a single path ending in a leaf. lptmerge then joins
 * the paths so that constructs with the same beginning share it, and langList2LPTree applies it to
 * a whole list. The show functions print the result.
 */
#include "syntax/LangSyntax.h"

#include "core/Unicode.h"
#include "syntax/PrecClass.h"

namespace pel {

// Like the other three slots, built on the first call and kept until the program ends, so plainOf
// can hand out pointers to it.
const LElem& lVarSpec() {
    static const LElem e = LElem::LVar{std::string(lsVar)};
    return e;
}
const LElem& lTypeSpec() {
    static const LElem e = LElem::LType{Type::Tvar{std::string(lsType)}};
    return e;
}
const LElem& lExprSpec() {
    static const LElem e = LElem::LExpr{Expr::Evar{std::string(lsExpr)}};
    return e;
}
const LElem& lPredSpec() {
    static const LElem e = LElem::LPred{Pred::Pvar{std::string(lsPred)}};
    return e;
}

// ---- Templates ------------------------------------------------------------------------------

namespace {

// Null means that the character is no slot letter; parseSynSpec then treats the word as a fixed
// token.
const LElem* plainOf(char32_t c) {
    switch (c) {
        case lcVar: return &lVarSpec();
        case lcType: return &lTypeSpec();
        case lcExpr: return &lExprSpec();
        case lcPred: return &lPredSpec();
        default: return nullptr;
    }
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    std::string cur;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        // Decoding moves i past a whole character, so one of several bytes is copied in one piece.
        const char32_t c = decodeUtf8At(text, i);
        if (isWhiteSpace(c)) {
            if (!cur.empty()) out.push_back(std::move(cur));
            // A moved-from string has an unspecified value; clearing makes it fit for the next
            // word.
            cur.clear();
        } else {
            cur.append(text.substr(start, i - start));
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

}  // namespace

Either<std::string, std::pair<List<LElem>, List<SynSpec>>> parseSynSpec(std::string_view text) {
    const std::vector<std::string> ws = words(text);
    // Text of nothing but white space has no words either and fails here too.
    if (ws.empty()) return std::string("parseSynSpec: empty spec");
    // Records whether the gap before the next element is already written. After a token it is,
    // since the token is the gap; at the start or after an element an SSNull has to fill it. "V :=
    // E" thus gives the elements V, E and the pieces SSNull, SSTok ":=", SSNull.
    enum class State { Start, AfterToken, AfterElement } state = State::Start;
    std::vector<LElem> elems;
    std::vector<SynSpec> syn;
    const std::string* lastToken = nullptr;
    for (const std::string& w : ws) {
        const std::u32string cs = decodeUtf8(w);
        const LElem* plain = cs.size() == 1 ? plainOf(cs[0]) : nullptr;
        // A slot letter counts only when alone or followed by '*' or '#': "E*," is a list with
        // separator ",", while "Ex" is a fixed token.
        const LElem* repeated = cs.size() >= 2 && (cs[1] == U'*' || cs[1] == U'#') ? plainOf(cs[0]) : nullptr;
        if (plain) {
            if (state != State::AfterToken) syn.push_back(SynSpec::SSNull{});
            elems.push_back(*plain);
            state = State::AfterElement;
        } else if (repeated) {
            // The separator: the word after its first two characters (both ASCII).
            SynSpec sep = SynSpec::SSSep{w.substr(2)};
            if (state != State::AfterToken) syn.push_back(SynSpec::SSNull{});
            // The separator goes after the gap, the order in which lang2tree looks for the two.
            syn.push_back(std::move(sep));
            elems.push_back(cs[1] == U'*' ? LElem(LElem::LList{List<LElem>{*repeated}})
                                          : LElem(LElem::LCount{List<LElem>{*repeated}}));
            state = State::AfterElement;
        } else {
            // Two tokens in a row would put two pieces into one gap, which the layout has no room
            // for.
            if (state == State::AfterToken)
                return "parseSynSpec: double tokens: '" + shownToken(*lastToken) + "' '" + shownToken(w) + "'";
            syn.push_back(SynSpec::SSTok{w});
            lastToken = &w;
            state = State::AfterToken;
        }
    }
    // If the last word was a token, it already serves as the final gap.
    if (state == State::AfterElement) syn.push_back(SynSpec::SSNull{});
    return std::pair<List<LElem>, List<SynSpec>>{List<LElem>(std::move(elems)), List<SynSpec>(std::move(syn))};
}

Either<std::string, LangSpec> parseLangSpec(std::string_view text) {
    auto r = parseSynSpec(text);
    if (auto* msg = std::get_if<0>(&r)) return *msg;
    auto& p = std::get<1>(r);
    return LangSpec{std::move(p.first), std::move(p.second)};
}

// ---- Construct trees -------------------------------------------------------------------------

namespace {

// Lists get LPSNull because their real step also needs the separator, which lang2tree has and this
// function does not.
LParseSpec kindStep(const LElem& e) {
    switch (e.kind()) {
        case LElem::kLVar: return LParseSpec::LPSVar{};
        case LElem::kLType: return LParseSpec::LPSType{};
        case LElem::kLExpr: return LParseSpec::LPSExpr{};
        case LElem::kLPred: return LParseSpec::LPSPred{};
        case LElem::kLList:
        case LElem::kLCount: return LParseSpec::LPSNull{};
    }
    fatal("kindStep: unknown element kind");
}

LPTree single(LParseSpec s, LPTree sub) { return LPTree::LPList{List<LPEntry>{LPEntry{std::move(s), std::move(sub)}}}; }

}  // namespace

// Goes through elements and pieces side by side, then builds the path backwards from its end. For
// "V := E" the edges from the root are LPSVar, LPSTok ":=" and LPSExpr, and the last leads to the
// leaf.
LPTree lang2tree(const std::string& name, const LangSpec& spec) {
    const List<LElem>& es = spec.elems;
    const List<SynSpec>& ps = spec.syn;
    const LPTree leafTree = LPTree::LPLeaf{name, ps};
    const LPTree ill = single(LParseSpec::LPSTok{"ILLFORMED"}, LPTree::LPLeaf{"ILLFORMED-" + name, ps});

    // The steps from the root, each one or two edges; then the end.
    std::vector<std::pair<std::optional<LParseSpec>, LParseSpec>> layers;  // (gap step, element step)
    std::size_t i = 0, j = 0;
    LPTree end;
    for (;;) {
        if (i == es.size()) {
            // Exactly one piece, the final gap, may be left over. The subtraction cannot wrap,
            // because j moves by two only when a second piece exists.
            const std::size_t rest = ps.size() - j;
            if (rest == 1 && ps[j].is<SynSpec::SSNull>()) end = leafTree;
            else if (rest == 1 && ps[j].is<SynSpec::SSTok>())
                end = single(LParseSpec::LPSTok{ps[j].as<SynSpec::SSTok>().tok}, leafTree);
            else end = ill;
            break;
        }
        if (j == ps.size()) {
            end = ill;
            break;
        }
        const SynSpec& gap = ps[j];
        const LElem& e = es[i];
        const SynSpec* next = j + 1 < ps.size() ? &ps[j + 1] : nullptr;
        LParseSpec step;
        std::size_t used = 1;
        const List<LElem>* inner = e.is<LElem::LList>()    ? &e.as<LElem::LList>().elems
                                   : e.is<LElem::LCount>() ? &e.as<LElem::LCount>().elems
                                                           : nullptr;
        // A list with no inner element or no separator piece takes the other branch, where
        // kindStep gives a step that reads nothing.
        if (inner && !inner->empty() && next && next->is<SynSpec::SSSep>()) {
            const std::string& s = next->as<SynSpec::SSSep>().sep;
            step = e.is<LElem::LList>() ? LParseSpec(LParseSpec::LPSList{kindStep(inner->front()), s})
                                        : LParseSpec(LParseSpec::LPSCount{kindStep(inner->front()), s});
            used = 2;
        } else {
            step = kindStep(e);
        }
        // Stays empty for SSNull, so that gap adds no edge to the path.
        std::optional<LParseSpec> gapStep;
        if (gap.is<SynSpec::SSTok>()) gapStep = LParseSpec::LPSTok{gap.as<SynSpec::SSTok>().tok};
        else if (gap.is<SynSpec::SSSep>()) gapStep = LParseSpec::LPSTok{"BADSEP-" + gap.as<SynSpec::SSSep>().sep};
        layers.emplace_back(std::move(gapStep), std::move(step));
        ++i;
        j += used;
    }
    // Each node holds its subtree, so the innermost one has to exist first; within a layer the
    // element's edge is wrapped before the gap's, which puts the gap nearer the root.
    LPTree t = end;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        t = single(it->second, std::move(t));
        if (it->first) t = single(*it->first, std::move(t));
    }
    return t;
}

// Leaves both arguments unchanged. When two lists meet they must be sorted by parse spec, since
// they are merged in one pass; a single-path tree has one entry per list and meets this by itself.
LPTree lptmerge(const LPTree& a, const LPTree& b) {
    if (a.is<LPTree::LPNil>()) return b;
    if (b.is<LPTree::LPNil>()) return a;
    const auto* la = a.get<LPTree::LPLeaf>();
    const auto* lb = b.get<LPTree::LPLeaf>();
    // Both constructs take exactly the same steps, so no input can tell them apart.
    if (la && lb) return LPTree::LPLeaf{"AMBIGUOUS-" + quoteText(la->name) + "-" + quoteText(lb->name), {}};
    if (la || lb) {
        const LPTree& leaf = la ? a : b;
        const List<LPEntry>& entries = (la ? b : a).as<LPTree::LPList>().entries;
        std::vector<LPEntry> out;
        out.reserve(entries.size() + 1);
        for (const LPEntry& e : entries)
            if (!e.first.is<LParseSpec::LPSNull>()) out.push_back(e);
        // Placed last, so that walk tries the longer constructs before it accepts the one that
        // ends here.
        out.emplace_back(LParseSpec::LPSNull{}, leaf);
        return LPTree::LPList{List<LPEntry>(std::move(out))};
    }
    const List<LPEntry>& xs = a.as<LPTree::LPList>().entries;
    const List<LPEntry>& ys = b.as<LPTree::LPList>().entries;
    std::vector<LPEntry> out;
    out.reserve(xs.size() + ys.size());
    std::size_t i = 0, k = 0;
    while (i < xs.size() && k < ys.size()) {
        const auto c = xs[i].first <=> ys[k].first;
        if (c < 0) out.push_back(xs[i++]);
        else if (c > 0) out.push_back(ys[k++]);
        else {
            // A common step becomes one edge and the difference moves down: "V := E" and "V ; E"
            // share LPSVar, with two token edges below it.
            out.emplace_back(xs[i].first, lptmerge(xs[i].second, ys[k].second));
            ++i;
            ++k;
        }
    }
    // At least one list is used up by now, so at most one of these two inserts adds entries.
    out.insert(out.end(), xs.begin() + static_cast<std::ptrdiff_t>(i), xs.end());
    out.insert(out.end(), ys.begin() + static_cast<std::ptrdiff_t>(k), ys.end());
    return LPTree::LPList{List<LPEntry>(std::move(out))};
}

LPTree langList2LPTree(const List<std::pair<std::string, LangSpec>>& constructs) {
    LPTree t;
    // Counts down without letting the unsigned index pass zero. The earlier construct is the left
    // argument, so its name comes first in an ambiguous leaf.
    for (std::size_t k = constructs.size(); k-- > 0;) {
        const auto& [name, spec] = constructs[k];
        if (isBinSpec(spec)) continue;
        t = lptmerge(lang2tree(name, spec), t);
    }
    return t;
}

LPTree langTable2LPTree(const Trie<LangSpec>& table) { return langList2LPTree(flattenTrie(table)); }

std::string showLPT(std::int32_t n, const LPTree& t) {
    std::string out = indent(n);
    switch (t.kind()) {
        case LPTree::kLPNil: out += "LP-NIL"; break;
        case LPTree::kLPLeaf: {
            const auto& l = t.as<LPTree::LPLeaf>();
            out += "LP-LEAF " + l.name + " [";
            bool first = true;
            for (const SynSpec& s : l.syn) {
                if (!first) out += ',';
                first = false;
                out += showSynSpec(s);
            }
            out += ']';
            break;
        }
        case LPTree::kLPList: {
            const auto& l = t.as<LPTree::LPList>();
            out += "LP-LIST(" + std::to_string(l.entries.size()) + ")\n";
            for (const LPEntry& e : l.entries) out += showLPL(n + 1, e);
            break;
        }
    }
    return out;
}

std::string showLPL(std::int32_t n, const LPEntry& e) {
    // The subtree starts four levels deeper and its own entries one more: entries at level 1 have
    // their subtrees at level 5 and the next entries at level 6.
    return indent(n) + showLParseSpec(0, e.first) + " -> \n" + showLPT(n + 4, e.second);
}

std::string mkSepList(char sep, const List<std::string>& texts) {
    std::string out;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        if (k > 0) out += sep;
        out += texts[k];
    }
    return out;
}

}  // namespace pel
