/*
 * Rewrites layout documents by building new ones from the old. The walks depend on whether an
 * annotation stands over a concatenation or over something else, which branchBody decides. The
 * mapping functions take a test and a rewrite; the filters pass them nilRewrite, and gLeafFilter
 * and cleafFilter then call cleanNil to remove the INil nodes this leaves. doTransforms chains
 * such steps, feeding each the result of the one before.
 */
#include "latex/export/PrettyTransforms.h"

#include <algorithm>


namespace pel {

namespace {

bool holds(const Annotes& as, Annote a) { return std::find(as.begin(), as.end(), a) != as.end(); }

// The concatenation of f over the parts, in order.
template <class F>
ISeq mapParts(const ISeqs& parts, F&& f) {
    // The result is a concatenation even for no parts or one part, so a branch rebuilt with it
    // remains a branch.
    std::vector<ISeq> out;
    out.reserve(parts.size());
    for (const ISeq& x : parts) out.push_back(f(x));
    return ISeq::IConcat{ISeqs(std::move(out))};
}

// Looks at the direct body only. An annotation over another annotation over a concatenation gives
// null and counts as a leaf.
const ISeq::IConcat* branchBody(const ISeq::IAnnote& a) { return a.body.get<ISeq::IConcat>(); }

ISeq nilRewrite(const ISeq&) { return ISeq::INil{}; }

}  // namespace

bool hasName(const Annotes& as) { return holds(as, Annote::AName) || holds(as, Annote::APVar); }
bool hasPApp(const Annotes& as) { return holds(as, Annote::APApp); }
bool hasInfRule(const Annotes& as) { return holds(as, Annote::AInfRul); }
bool hasVar(const Annotes& as) { return holds(as, Annote::AVar); }
bool hasBinding(const Annotes& as) { return holds(as, Annote::ABinds); }

ISeq cLeafMap(const AnnoteTest& p, const Rewrite& f, const ISeq& d) {
    auto rec = [&](const ISeq& x) { return cLeafMap(p, f, x); };
    if (const auto* c = d.get<ISeq::IConcat>()) return mapParts(c->parts, rec);
    if (const auto* a = d.get<ISeq::IAnnote>()) {
        // The tags of a branch are not tested here; only its parts are searched.
        if (const auto* c = branchBody(*a)) return ISeq::IAnnote{a->tags, mapParts(c->parts, rec)};
        // f gets the body without its annotation, so the tags survive whatever f returns.
        if (p(a->tags)) return ISeq::IAnnote{a->tags, f(a->body)};
        // The body may be another annotation: with hasVar, AName over AVar over a word fails at
        // the outer node and matches at the inner one.
        return ISeq::IAnnote{a->tags, rec(a->body)};
    }
    return d;
}

ISeq cBranchMapTD(const AnnoteTest& p, const Rewrite& f, const ISeq& d) {
    auto rec = [&](const ISeq& x) { return cBranchMapTD(p, f, x); };
    if (const auto* c = d.get<ISeq::IConcat>()) return mapParts(c->parts, rec);
    if (const auto* a = d.get<ISeq::IAnnote>()) {
        const auto* c = branchBody(*a);
        // Tagged leaves are returned whole, so a branch below a second annotation is not reached
        // unless mergeAnnotations has joined the two first.
        if (!c) return d;
        if (!p(a->tags)) return ISeq::IAnnote{a->tags, mapParts(c->parts, rec)};
        // f gets the whole branch with its tags. Only the parts of its result are walked, not the
        // result itself, so a rewrite that returns a passing branch does not loop.
        const ISeq r = f(d);
        if (const auto* rc = r.get<ISeq::IConcat>()) return mapParts(rc->parts, rec);
        // The rebuilt branch carries the tags of the original node, not those f put on its result.
        if (const auto* ra = r.get<ISeq::IAnnote>())
            if (const auto* rb = branchBody(*ra)) return ISeq::IAnnote{a->tags, mapParts(rb->parts, rec)};
        return r;
    }
    return d;
}

ISeq cBranchMapBU(const AnnoteTest& p, const Rewrite& f, const ISeq& d) {
    auto rec = [&](const ISeq& x) { return cBranchMapBU(p, f, x); };
    if (const auto* c = d.get<ISeq::IConcat>()) return mapParts(c->parts, rec);
    if (const auto* a = d.get<ISeq::IAnnote>()) {
        const auto* c = branchBody(*a);
        if (!c) return d;
        const ISeq n = ISeq::IAnnote{a->tags, mapParts(c->parts, rec)};
        // The parts are already rewritten when f sees the branch, and its result is not walked
        // again.
        return p(a->tags) ? f(n) : n;
    }
    return d;
}

ISeq gLeafMap(const ISeqTest& q, const Rewrite& f, const ISeq& d) {
    auto rec = [&](const ISeq& x) { return gLeafMap(q, f, x); };
    if (const auto* c = d.get<ISeq::IConcat>()) return mapParts(c->parts, rec);
    if (const auto* a = d.get<ISeq::IAnnote>())
        if (const auto* c = branchBody(*a)) return ISeq::IAnnote{a->tags, mapParts(c->parts, rec)};
    // A tagged leaf reaches q and f together with its annotation, so f can replace the tags too,
    // unlike in cLeafMap.
    return q(d) ? f(d) : d;
}

ISeq cleanNil(const ISeq& d) {
    if (const auto* c = d.get<ISeq::IConcat>()) {
        std::vector<ISeq> out;
        // Each part is tested before it is cleaned, and only one annotation deep. The parts INil,
        // x and a concatenation of one INil become x and an empty concatenation.
        for (const ISeq& x : c->parts)
            if (!x.is<ISeq::INil>() && !isAnnotatedNil(x)) out.push_back(cleanNil(x));
        return ISeq::IConcat{ISeqs(std::move(out))};
    }
    if (const auto* a = d.get<ISeq::IAnnote>()) return ISeq::IAnnote{a->tags, cleanNil(a->body)};
    return d;
}

ISeq sortAnnotations(const ISeq& d) {
    if (const auto* c = d.get<ISeq::IConcat>()) return mapParts(c->parts, sortAnnotations);
    if (const auto* a = d.get<ISeq::IAnnote>()) {
        std::vector<Annote> tags = a->tags.toVector();
        std::stable_sort(tags.begin(), tags.end());
        return ISeq::IAnnote{Annotes(std::move(tags)), sortAnnotations(a->body)};
    }
    return d;
}

ISeq mergeAnnotations(const ISeq& d) {
    if (const auto* c = d.get<ISeq::IConcat>()) return mapParts(c->parts, mergeAnnotations);
    if (const auto* a = d.get<ISeq::IAnnote>()) {
        // Tags are sorted only when two nodes are merged; a node with nothing to merge keeps its
        // tag order.
        if (const auto* inner = a->body.get<ISeq::IAnnote>()) {
            std::vector<Annote> tags = a->tags.toVector();
            for (Annote b : inner->tags)
                if (!holds(a->tags, b)) tags.push_back(b);
            std::stable_sort(tags.begin(), tags.end());
            // Calling again on the merged node folds in a third annotation, and so on down the
            // chain, before the parts of a concatenation are entered.
            return mergeAnnotations(ISeq::IAnnote{Annotes(std::move(tags)), inner->body});
        }
        if (const auto* c = branchBody(*a)) return ISeq::IAnnote{a->tags, mapParts(c->parts, mergeAnnotations)};
    }
    return d;
}

ISeq stripAllAnnotations(const ISeq& d) {
    if (const auto* c = d.get<ISeq::IConcat>()) return mapParts(c->parts, stripAllAnnotations);
    if (const auto* a = d.get<ISeq::IAnnote>()) return stripAllAnnotations(a->body);
    return d;
}

// A matching branch loses its tags along with its body. The INil stays in the document, since
// cleanNil is not run here, and prints nothing.
ISeq filterMatchBindings(const LaTeXLayout& layout, const AnnoteTest& p, const ISeq& d) {
    if (layout.wantBindings) return d;
    return cBranchMapTD(p, nilRewrite, d);
}

Transform gLeafFilter(const ISeqTest& q) {
    return [q](const ISeq& d) { return cleanNil(gLeafMap(q, nilRewrite, d)); };
}

// cLeafMap keeps the tags, so a match becomes an annotated INil. cleanNil drops it as a part of a
// concatenation, but a match at the very top remains.
Transform cleafFilter(const AnnoteTest& p) {
    return [p](const ISeq& d) { return cleanNil(cLeafMap(p, nilRewrite, d)); };
}

ISeq doTransforms(const Transforms& ts, const ISeq& d) {
    ISeq r = d;
    for (const Transform& t : ts) r = t(r);
    return r;
}

bool isAnnotatedNil(const ISeq& d) {
    const auto* a = d.get<ISeq::IAnnote>();
    return a && a->body.is<ISeq::INil>();
}
bool isAppend(const ISeq& d) { return d.is<ISeq::IConcat>(); }
bool isIString(const ISeq& d) { return d.is<ISeq::IString>(); }
bool isAnnotatedAppend(const ISeq& d) {
    const auto* a = d.get<ISeq::IAnnote>();
    return a && a->body.is<ISeq::IConcat>();
}
// Anything but a bare concatenation gives a list of one, including INil and an annotated
// concatenation.
ISeqs unpackAppend(const ISeq& d) {
    if (const auto* c = d.get<ISeq::IConcat>()) return c->parts;
    return ISeqs(std::vector<ISeq>{d});
}
// Removes one annotation only; a nested one is returned with its tags.
ISeq getAnnotatedISeq(const ISeq& d) {
    if (const auto* a = d.get<ISeq::IAnnote>()) return a->body;
    return d;
}
Annotes getAnnotations(const ISeq& d) {
    if (const auto* a = d.get<ISeq::IAnnote>()) return a->tags;
    return Annotes();
}

}  // namespace pel
