#include "theories/DocTextParser.h"

#include "syntax/Grammar.h"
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

Conv<ContextTheory> parseSections(const std::string& source, ParseCtxt ctx, Theory th,
                                  const std::vector<SectionView>& sections) {
    for (const SectionView& s : sections) {
        auto r = parseSection(source, ctx, th, std::string(s.first), s.second);
        if (convFailed(r)) return r;
        ctx = convVal(r).first;
        th = convVal(r).second;
    }
    return ContextTheory{ctx, th};
}

}  // namespace

namespace {

struct HeaderAt {
    std::string name;
    std::int32_t seqNo;
    std::size_t rest;  // index of the first remaining token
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
        const std::int32_t n = readNumText(ts[next + 1].tok.text).value_or(0);
        return HeaderAt{name, n, next + 2};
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
    std::string msg = "Theories [";
    for (std::size_t k = 0; k < missing.size(); ++k) msg += (k ? ",\"" : "\"") + missing[k] + "\"";
    return Required{List<Theory>(), true, msg + "] needed to parse"};
}

Conv<Theory> theoryTextParser(const List<Theory>& ths, const std::string& source, std::string_view text) {
    const PosTokens scanned = scanner(source, text);
    const HeaderAt header = headerAt(scanned);
    const std::vector<SectionView> sections = splitSections(sbuild(sec_keywords()), scanned, header.rest);
    if (sections.empty()) return fail<Theory>("No theory sections found");
    if (sections[0].first != keySYNTAXFROM) return fail<Theory>("First section must be " + std::string(keySYNTAXFROM));
    const Required req = checkRequired(ths, sections[0].second);
    if (req.failed) return fail<Theory>("Can't parse: " + req.message);
    std::vector<SectionView> syntax, document;
    for (std::size_t k = 1; k < sections.size(); ++k) {
        const std::string_view key = sections[k].first;
        (key == keyLANGUAGE || key == keyPRECEDENCES || key == keyENDSYNTAX ? syntax : document)
            .push_back(sections[k]);
    }
    Theory start = nmdNullPrfCtxt(header.name);
    start.thrySeqNo = header.seqNo;
    {
        std::vector<std::string> deps;
        for (const Theory& t : req.found) deps.push_back(t.thryName);
        start.syntaxDeps = Names(std::move(deps));
    }
    auto syn = parseSections(source, buildParseContext(synNameToks(), synSymToks(), req.found), start, syntax);
    if (convFailed(syn)) return fail<Theory>(convMsg(syn));
    const Theory& synTheory = convVal(syn).second;
    std::vector<Theory> docTheories{synTheory};
    for (const Theory& t : req.found) docTheories.push_back(t);
    auto doc = parseSections(source, buildParseContext(docNameToks(), docSymToks(), List<Theory>(std::move(docTheories))),
                             synTheory, document);
    if (convFailed(doc)) return fail<Theory>(convMsg(doc));
    return buildLangDefinitions(convVal(doc).second);
}

}  // namespace pel
