/*
 * Takes fixity declarations out of a token list in one pass from left to right, and reads maplets
 * through the term grammar. checkInfix recognises the declaring word and leaves the number and
 * operator after it to checkNum, which in turn calls checkOp. mapExprs repeats mapExpr between
 * commas.
 */
#include "syntax/Infix.h"

#include <algorithm>

namespace pel {

std::optional<std::pair<std::int32_t, std::string>> checkNum(std::span<const PosToken> ts) {
    if (ts.empty() || ts.front().tok.kind != TokKind::TNum) return std::nullopt;
    const auto n = readNumText(ts.front().tok.text);
    if (!n) return std::nullopt;
    return checkOp(*n, ts.subspan(1));
}

std::pair<List<PrecEntry>, PosTokens> checkInfix(List<PrecEntry> declared, PosTokens remaining,
                                                 std::span<const PosToken> toScan) {
    // The accumulators are newest first; work on them oldest first.
    std::vector<PrecEntry> decl(declared.vec().rbegin(), declared.vec().rend());
    // Turned round so that push_back adds later tokens at the end.
    std::reverse(remaining.begin(), remaining.end());
    std::size_t i = 0;
    while (i < toScan.size()) {
        const PosToken& head = toScan[i];
        if (head.tok.kind == TokKind::TName) {
            const std::string& kw = head.tok.text;
            const bool isDecl = kw == "infix" || kw == "infixl" || kw == "infixr";
            if (isDecl) {
                // Without a number and an operator after it, the word stays in the input as an
                // ordinary name.
                if (auto d = checkNum(toScan.subspan(i + 1))) {
                    const Assoc a = kw == "infixl" ? Assoc::AssocLeft : kw == "infixr" ? Assoc::AssocRight : Assoc::AssocNone;
                    decl.emplace_back(std::move(d->second), Precs{d->first, a});
                    // Skips word, number and operator together: "infixl 5 +" gives the entry "+"
                    // with 5 and AssocLeft, and none of its tokens is kept.
                    i += 3;
                    continue;
                }
            }
        }
        remaining.push_back(head);
        ++i;
    }
    return {List<PrecEntry>(std::move(decl)), std::move(remaining)};
}

std::pair<List<PrecEntry>, PosTokens> checkInfix(std::span<const PosToken> toScan) {
    return checkInfix(List<PrecEntry>(), PosTokens(), toScan);
}

std::optional<std::pair<TEP, TEP>> mapExpr(TokenState& st, const SyntaxCtxt& ctx) {
    return label(st, "", "map expression", [&](TokenState& s) -> std::optional<std::pair<TEP, TEP>> {
        auto l = parseTEP(s, ctx);
        // Both sides are full terms, so the first parse has to stop in front of the maplet sign.
        if (!l || !maplet(s)) return std::nullopt;
        auto r = parseTEP(s, ctx);
        if (!r) return std::nullopt;
        return std::pair<TEP, TEP>{std::move(*l), std::move(*r)};
    });
}

std::optional<std::vector<std::pair<TEP, TEP>>> mapExprs(TokenState& st, const SyntaxCtxt& ctx) {
    return label(st, "", "map expressions", [&](TokenState& s) {
        return sepBy1(s, [&](TokenState& s2) { return mapExpr(s2, ctx); }, cmma);
    });
}

}  // namespace pel
