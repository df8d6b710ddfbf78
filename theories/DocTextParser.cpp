#include "theories/DocTextParser.h"

#include <algorithm>
#include <optional>

#include "core/Traversal.h"
#include "engine/SideConds.h"
#include "engine/WrittenNames.h"
#include "syntax/Grammar.h"
#include "theories/ParseCtxt.h"
#include "syntax/Scanner.h"
#include "theories/QualNames.h"

namespace pel {

namespace {

template <class T>
Conv<T> fail(std::string m) { return Conv<T>(std::in_place_index<0>, std::move(m)); }

// A number token directly followed by a name token, no white space between.
bool digitName(std::span<const PosToken> ts, std::size_t k) {
    return k + 1 < ts.size() && ts[k].tok.kind == TokKind::TNum && ts[k + 1].tok.kind == TokKind::TName;
}

// A section in place: its key and the view of its tokens.
using SectionView = std::pair<std::string_view, std::span<const PosToken>>;

// A section of a text: its key, the scan cursor just after the key, and the
// byte offset where the next section's key starts (npos for the last).
struct SectionPlace {
    std::string key;
    ScanCursor start;
    std::size_t end = std::string_view::npos;
};

// The section's tokens, run by run, scanned afresh from the text.
struct SectionFeed {
    std::string_view text;
    ScanCursor at;
    std::size_t end;
    bool operator()(PosTokens& out) {
        if (end != std::string_view::npos && at.offset >= end) return false;
        return scanStep(text, at, out);
    }
};

Conv<ContextTheory> parseSections(const std::string& source, std::string_view text, ParseCtxt ctx, Theory th,
                                  const std::vector<SectionPlace>& sections) {
    LawSections laws;  // entered once at the end: no section reads them
    for (const SectionPlace& s : sections) {
        // As for the whole text (see scanner): room for three tokens in four bytes.
        const std::size_t bytes = std::min(s.end, text.size()) - s.start.offset;
        auto r = parseSectionFed(source, ctx, th, s.key, SectionFeed{text, s.start, s.end}, bytes - bytes / 4 + 2,
                                 &laws);
        if (convFailed(r)) return r;
        ctx = convVal(r).first;
        th = convVal(r).second;
    }
    return ContextTheory{ctx, laws.enter(std::move(th))};
}

}  // namespace

namespace {

struct HeaderAt {
    std::string name;
    std::int32_t seqNo;
    std::size_t rest;  // index of the first remaining token
    std::optional<std::size_t> badNumber = std::nullopt;  // index of a number out of range
};

HeaderAt headerAt(const PosTokens& ts) {
    if (ts.empty()) return HeaderAt{"UnNamed", 0, 0};
    std::string name;
    std::size_t next = 1;
    if (digitName(ts, 0)) {
        name = ts[0].tok.text + ts[1].tok.text;
        next = 2;
    } else if (ts[0].tok.kind == TokKind::TName) {
        name = ts[0].tok.text;
    } else {
        return HeaderAt{"UnNamed", 0, 0};
    }
    if (next >= ts.size()) return HeaderAt{name, 0, ts.size()};
    if (next + 1 < ts.size() && ts[next].tok.kind == TokKind::TWht && ts[next + 1].tok.kind == TokKind::TNum) {
        const std::optional<std::int32_t> n = readNumText(ts[next + 1].tok.text);
        if (!n) return HeaderAt{name, 0, next + 2, next + 1};
        return HeaderAt{name, *n, next + 2};
    }
    return HeaderAt{name, 0, next};
}

// The sections of ts from index `from` on, as views into ts.
std::vector<SectionView> splitSections(const Trie<Unit>& keywords, std::span<const PosToken> ts, std::size_t from) {
    std::vector<std::size_t> keys;  // indexes of the keyword tokens
    for (std::size_t k = from; k < ts.size(); ++k)
        if (ts[k].tok.kind == TokKind::TName && tfind(keywords, ts[k].tok.text)) keys.push_back(k);
    std::vector<SectionView> out;
    out.reserve(keys.size());
    for (std::size_t n = 0; n < keys.size(); ++n) {
        const std::size_t begin = keys[n] + 1, end = n + 1 < keys.size() ? keys[n + 1] : ts.size();
        if (begin == end) continue;
        out.emplace_back(ts[keys[n]].tok.text, ts.subspan(begin, end - begin));
    }
    return out;
}

}  // namespace

TheoryHeader stripTheoryId(const PosTokens& ts) {
    HeaderAt h = headerAt(ts);
    return TheoryHeader{std::move(h.name), h.seqNo,
                        PosTokens(ts.begin() + static_cast<std::ptrdiff_t>(h.rest), ts.end())};
}

std::vector<Section> splitTokenSections(const Trie<Unit>& keywords, const PosTokens& ts) {
    std::vector<Section> out;
    for (const SectionView& v : splitSections(keywords, ts, 0))
        out.emplace_back(std::string(v.first), PosTokens(v.second.begin(), v.second.end()));
    return out;
}

Required checkRequired(const List<Theory>& ths, std::span<const PosToken> ts) {
    std::vector<std::string> required{std::string(rootName)};
    for (std::size_t k = 0; k < ts.size(); ++k) {
        if (digitName(ts, k)) {
            required.push_back(ts[k].tok.text + ts[k + 1].tok.text);
            ++k;
        } else if (ts[k].tok.kind == TokKind::TName) {
            required.push_back(ts[k].tok.text);
        }
    }
    std::vector<Theory> found;
    for (const Theory& t : ths)
        if (std::find(required.begin(), required.end(), t.thryName) != required.end()) found.push_back(t);
    std::vector<std::string> missing = required;
    for (const Theory& t : found)
        if (auto it = std::find(missing.begin(), missing.end(), t.thryName); it != missing.end()) missing.erase(it);
    if (missing.empty()) return Required{List<Theory>(std::move(found)), false, ""};
    // Each name cut, and the first few only, as a message quotes input.
    constexpr std::size_t kNamesShown = 8;
    std::string msg = "Theories [";
    for (std::size_t k = 0; k < missing.size() && k < kNamesShown; ++k)
        msg += (k ? ",\"" : "\"") + shownToken(missing[k]) + "\"";
    if (missing.size() > kNamesShown) msg += ",...";
    return Required{List<Theory>(), true, msg + "] needed to parse"};
}

Redefinitions::Redefinitions(const List<Theory>& below) {
    for (std::size_t i = below.size(); i-- > 0;) add(below[i]);
}

void Redefinitions::add(const Theory& t) {
    auto enter = [&](auto& index, const auto& table) {
        for (const auto& e : flattenTrie(table)) index[e.first].push_back({t.thryName, e.second});
    };
    enter(preds_, t.preds);
    enter(exprs_, t.exprs);
    enter(consts_, t.consts);
}

std::optional<std::string> Redefinitions::refusal(const Theory& t) const {
    // The highest theory of another name that defines the name otherwise:
    // the same definition again changes no meaning.
    auto clash = [&](const std::string& n, const auto& index, const auto& def) -> std::optional<std::string> {
        const auto found = index.find(n);
        if (found == index.end()) return std::nullopt;
        for (auto b = found->second.rbegin(); b != found->second.rend(); ++b)
            if (b->first != t.thryName && b->second != def)
                return "Theory '" + shownToken(t.thryName) + "' defines " + shownToken(n) + ", which theory '" +
                       shownToken(b->first) + "' below it already defines";
        return std::nullopt;
    };
    for (const auto& e : flattenTrie(t.preds)) {
        // A name defined as itself is left open, as an algebra of the lower
        // theory's names writes it: RAlgAxioms' GROW over R's.
        if (e.second == Pred(Pred::Pvar{e.first})) continue;
        if (auto m = clash(e.first, preds_, e.second)) return m;
    }
    for (const auto& e : flattenTrie(t.exprs))
        if (auto m = clash(e.first, exprs_, e.second)) return m;
    for (const auto& e : flattenTrie(t.consts))
        if (auto m = clash(e.first, consts_, e.second)) return m;
    return std::nullopt;
}

std::optional<std::string> redefinitionRefusal(const List<Theory>& below, const Theory& t) {
    return Redefinitions(below).refusal(t);
}

std::optional<std::string> stackRefusal(const List<Theory>& s, std::size_t n) {
    n = std::min(n, s.size());
    Redefinitions defs(List<Theory>(s.begin() + static_cast<std::ptrdiff_t>(n), s.end()));
    for (std::size_t i = n; i-- > 0;) {
        if (std::optional<std::string> m = defs.refusal(s[i])) return m;
        defs.add(s[i]);
    }
    return std::nullopt;
}

namespace {

// Whether a law or theorem of u that uses a language construct writes n.
bool constructLawWrites(const Theory& u, const Name& n) {
    auto writes = [&](const Pred& p, const SideCond& sc) {
        if (predLang(p).empty()) return false;
        for (const Names& ns : {writtenNames(p), scWrittenNames(sc)})
            if (std::find(ns.begin(), ns.end(), n) != ns.end()) return true;
        return false;
    };
    for (const NamedLaw& l : u.laws)
        if (writes(l.second.first, l.second.second)) return true;
    for (const auto& e : flattenTrie(u.theorems))
        if (writes(e.second.goal, e.second.side)) return true;
    return false;
}

}  // namespace

std::optional<std::string> replacementRefusal(const List<Theory>& s, std::size_t at, const Theory& t) {
    if (at >= s.size()) return std::nullopt;
    if (std::optional<std::string> m =
            redefinitionRefusal(List<Theory>(s.begin() + static_cast<std::ptrdiff_t>(at) + 1, s.end()), t))
        return m;
    const Redefinitions own(List<Theory>{t});
    for (std::size_t i = at; i-- > 0;)
        if (std::optional<std::string> m = own.refusal(s[i])) return m;
    // An observation t declares that the theory it replaces and those
    // beneath do not: a theory above whose construct laws write the name
    // plain (no theory from it down to t declaring it) would read it fixed,
    // and hidden by ";".
    for (const auto& o : flattenTrie(t.obs)) {
        bool declared = false;
        for (std::size_t j = at; j < s.size() && !declared; ++j) declared = tfind(s[j].obs, o.first) != nullptr;
        if (declared) continue;
        for (std::size_t i = at; i-- > 0;) {
            if (tfind(s[i].obs, o.first)) break;
            if (constructLawWrites(s[i], o.first))
                return "Theory '" + shownToken(s[i].thryName) + "' writes " + shownToken(o.first) + ", which theory '" +
                       shownToken(t.thryName) + "' declares an observation, so it cannot go above it";
        }
    }
    return std::nullopt;
}

Conv<Theory> theoryTextParser(const List<Theory>& ths, const std::string& source, std::string_view text) {
    // A first scan finds the header and the section keys, holding only the
    // header's tokens; each section is scanned again as it is read, so the
    // tokens of the whole text are never held at once.
    const Trie<Unit> keywords = sbuild(sec_keywords());
    struct Key {
        std::string text;
        std::size_t index, begin;  // token index, byte offset of its start
        ScanCursor after;
    };
    std::vector<Key> keys;
    PosTokens head, run;
    std::size_t count = 0;
    for (ScanCursor at = scanStart(source);;) {
        const std::size_t begin = at.offset;
        run.clear();
        if (!scanStep(text, at, run)) break;
        for (PosToken& t : run) {
            // A key is a run of its own (a run of two is a separator and white space).
            if (t.tok.kind == TokKind::TName && tfind(keywords, t.tok.text)) keys.push_back({t.tok.text, count, begin, at});
            if (head.size() < 4) head.push_back(std::move(t));  // all that headerAt reads
            ++count;
        }
    }
    const HeaderAt header = headerAt(head);
    if (header.badNumber) {
        // Refused as the term reader refuses such a number.
        const PosToken& t = head[*header.badNumber];
        auto r = runParser<PosToken>(std::span<const PosToken>(&t, 1), t.pos, p_num);
        return fail<Theory>(renderParseError(r.error));
    }
    std::erase_if(keys, [&](const Key& k) { return k.index < header.rest; });
    std::vector<SectionPlace> sections;
    for (std::size_t n = 0; n < keys.size(); ++n) {
        const bool last = n + 1 == keys.size();
        if (keys[n].index + 1 == (last ? count : keys[n + 1].index)) continue;  // no tokens
        sections.push_back({keys[n].text, keys[n].after, last ? std::string_view::npos : keys[n + 1].begin});
    }
    if (sections.empty()) return fail<Theory>("No theory sections found");
    if (sections[0].key != keySYNTAXFROM) return fail<Theory>("First section must be " + std::string(keySYNTAXFROM));
    PosTokens syntaxFrom;
    for (SectionFeed feed{text, sections[0].start, sections[0].end}; feed(syntaxFrom);) {
    }
    const Required req = checkRequired(ths, syntaxFrom);
    if (req.failed) return fail<Theory>("Can't parse: " + req.message);
    std::vector<SectionPlace> syntax, document;
    for (std::size_t k = 1; k < sections.size(); ++k) {
        const std::string& key = sections[k].key;
        (key == keyLANGUAGE || key == keyPRECEDENCES || key == keyENDSYNTAX ? syntax : document)
            .push_back(std::move(sections[k]));
    }
    Theory start = nmdNullPrfCtxt(header.name);
    start.thrySeqNo = header.seqNo;
    {
        std::vector<std::string> deps;
        for (const Theory& t : req.found) deps.push_back(t.thryName);
        start.syntaxDeps = Names(std::move(deps));
    }
    auto syn = parseSections(source, text, buildParseContext(synNameToks(), synSymToks(), req.found), start, syntax);
    if (convFailed(syn)) return fail<Theory>(convMsg(syn));
    const Theory& synTheory = convVal(syn).second;
    std::vector<Theory> docTheories{synTheory};
    for (const Theory& t : req.found) docTheories.push_back(t);
    auto doc = parseSections(source, text, buildParseContext(docNameToks(), docSymToks(), List<Theory>(std::move(docTheories))),
                             synTheory, document);
    if (convFailed(doc)) return fail<Theory>(convMsg(doc));
    if (std::optional<std::string> m = redefinitionRefusal(ths, convVal(doc).second)) return fail<Theory>(*m);
    return buildLangDefinitions(convVal(doc).second);
}

}  // namespace pel
