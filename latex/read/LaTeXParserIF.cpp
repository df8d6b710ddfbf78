/*
 * Collects the context tables and hands them with the text to readZSpec or readZSpecDebug, whose
 * result goes back unchanged. The two loader entries build their tables from theories through
 * loaderContext; latexParser passes on those it is given.
 */
#include "latex/read/LaTeXParserIF.h"

#include <vector>

namespace pel {

namespace {

Contexttables loaderContext(const List<Theory>& theories) {
    // Both vectors grow in step, so entry k of each comes from theory k and the stack order is
    // kept.
    std::vector<Trie<Type>> types;
    std::vector<Trie<Pred>> preds;
    for (const Theory& t : theories) {
        types.push_back(t.types);
        preds.push_back(t.preds);
    }
    return Contexttables{{}, {}, List<Trie<Type>>(std::move(types)), List<Trie<Pred>>(std::move(preds)),
                         defaultLaTeXLayout()};
}

}  // namespace

ZSpecResult utpParser(const List<Theory>& theories, std::string_view text) {
    return readZSpec(loaderContext(theories), text);
}

ZSpecDebugResult utpParserDebug(const List<Theory>& theories, std::string_view text) {
    return readZSpecDebug(loaderContext(theories), text);
}

ZSpecResult latexParser(const List<Trie<Precs>>& precs, const List<Trie<Type>>& vars,
                        const List<Trie<Type>>& types, const List<Trie<Pred>>& preds, const std::string&,
                        std::string_view text) {
    return readZSpec(Contexttables{precs, vars, types, preds, defaultLaTeXLayout()}, text);
}

}  // namespace pel
