// Displays of stack elements and the reads with messages of their own.
#include "persist/StackElem.h"

#include "core/Utilities.h"
#include "syntax/LangSyntax.h"
#include "syntax/Print.h"

namespace pel {

namespace {
constexpr const char* kKindNames[] = {
    "Str", "Int", "Bool", "Type", "Variant", "QVars", "ESubst", "PSubst", "Expr", "Pred", "LElem", "SynSpec",
    "SideCond", "Law", "Ranked-Law", "MatchType", "Inference", "ProofRel", "LawTable", "(Trie Alphabet)",
    "(Trie Type)", "(Trie Pred)", "(Trie Expr)", "(Trie QVars)", "TidySpec", "Binding", "Justification",
    "ProofStep", "Argument", "ProofCase", "ProofSection", "Strategy", "Proof", "(Trie Proof)", "(Trie Law)",
    "Theory", "Alphabet", "Precs", "(Trie Precs)", "(Trie LangSpec)", "(Proof,[Theory])"};
static_assert(std::size(kKindNames) == std::variant_size_v<StackElem::Alts>);

constexpr const char* kAltNames[] = {
    "Txt",    "Count",  "Flag",   "Telem",  "TVelem", "Qelem",  "SEelem", "SPelem", "Eelem",  "Pelem",
    "LEelem", "SSelem", "SCelem", "LWelem", "RLelem", "MTelem", "IFelem", "PRelem", "LTelem", "ATelem",
    "KTelem", "PTelem", "ETelem", "QTelem", "TSelem", "Belem",  "Jelem",  "STelem", "ARelem", "PCelem",
    "PSelem", "SGelem", "PFelem", "TTelem", "CTelem", "THelem", "ALelem", "OPelem", "OTelem", "GTelem",
    "PLTelem"};
static_assert(std::size(kAltNames) == std::variant_size_v<StackElem::Alts>);

const char* boolText(bool b) { return b ? "True" : "False"; }
}  // namespace

std::string showImportResult(const ImportResult& r) {
    return r.ok ? std::string("ImportOK") : "ImportFail \"" + r.msg + "\"";
}

std::string styp(const StackElem& e) {
    switch (e.tag()) {
    case se::Txt: return "Str'" + std::get<se::Txt>(e.alt).text + "'";
    case se::Count: return "Int." + std::to_string(std::get<se::Count>(e.alt).n);
    case se::Flag: return std::string("Bool.") + boolText(std::get<se::Flag>(e.alt).b);
    case se::Telem: return "Type." + typeText(std::get<se::Telem>(e.alt));
    case se::TVelem: return "Variant'" + std::get<se::TVelem>(e.alt).name + "'";
    case se::Qelem: return "QVars(" + showQVars(std::get<se::Qelem>(e.alt)) + ")";
    case se::PFelem: return "Proof'" + std::get<se::PFelem>(e.alt).pname + "'";
    case se::THelem: return "Theory'" + std::get<se::THelem>(e.alt).thryName + "'";
    default: return kKindNames[e.tag()];  // the kinds shown by name alone
    }
}

std::string toptyp(StackView s) {
    std::string out = "\n";
    for (std::size_t i = 0; i < s.n && i < 5; ++i) {
        if (i > 0) out += "\n:";
        out += styp(s.at(i));
    }
    out += "\n";
    return out;
}

std::string s5(StackView s) {
    std::string out;
    for (std::size_t i = 0; i < s.n && i < 5; ++i) {
        if (i > 0) out += ",";
        out += styp(s.at(i));
    }
    return out;
}

std::string showStackElem(const StackElem& e) {
    std::string out = std::string(kAltNames[e.tag()]) + " ";
    switch (e.tag()) {
    case se::Txt: return out + "\"" + std::get<se::Txt>(e.alt).text + "\"";
    case se::Count: {
        const std::int32_t n = std::get<se::Count>(e.alt).n;
        return out + (n < 0 ? "(" + std::to_string(n) + ")" : std::to_string(n));
    }
    case se::Flag: return out + boolText(std::get<se::Flag>(e.alt).b);
    case se::Telem: return out + typeText(std::get<se::Telem>(e.alt));
    case se::Qelem: return out + showQVars(std::get<se::Qelem>(e.alt));
    case se::Eelem: return out + exprText(std::get<se::Eelem>(e.alt));
    case se::Pelem: return out + predText(std::get<se::Pelem>(e.alt));
    case se::SCelem: return out + showSideCond(std::get<se::SCelem>(e.alt));
    default: return out + styp(e);  // the display form stands for the rest
    }
}

std::string showStack(StackView s) {
    std::string out = "[";
    for (std::size_t i = 0; i < s.n; ++i) {
        if (i > 0) out += ",";
        out += showStackElem(s.at(i));
    }
    return out + "]";
}

namespace detail {
std::string wrongTop(const char* read, StackView s, const char* closing) {
    return std::string(read) + ": stack top (" + toptyp(s) + closing;
}
std::string emptyStack(const char* read) { return std::string(read) + ": empty stack"; }
}  // namespace detail

Read<std::string> popStr(StackView s) {
    if (s.empty()) return readFail<std::string>("popStr: empty stack", s);
    const StackElem& t = s.top();
    switch (t.tag()) {
    case se::Txt: return {importOK(), std::get<se::Txt>(t.alt).text, s.below()};
    case se::Count: return {importOK(), std::get<se::Count>(t.alt).text, s.below()};
    case se::Flag: return {importOK(), std::get<se::Flag>(t.alt).text, s.below()};
    default: return readFail<std::string>(detail::wrongTop("popStr", s, ") not a string"), s);
    }
}

Read<bool> popFlag(StackView s) {
    if (s.empty()) return readFail<bool>("popFlag: empty stack", s);
    if (s.top().tag() != se::Flag) return readFail<bool>(detail::wrongTop("popFlag", s, ") not a flag"), s);
    return {importOK(), std::get<se::Flag>(s.top().alt).b, s.below()};
}

Read<std::int32_t> popNum(StackView s) {
    if (s.empty()) return readFail<std::int32_t>("popNum: empty stack", s);
    if (s.top().tag() != se::Count)
        return readFail<std::int32_t>("popNum: stack top (" + toptyp(s) + ") not a num : " + s5(s), s);
    return {importOK(), std::get<se::Count>(s.top().alt).n, s.below()};
}

Read<Argument> popAR(StackView s) {
    if (s.empty()) return readFail<Argument>("popAR: empty stack", s);
    if (s.top().tag() != se::ARelem) return readFail<Argument>("popAR: stack top not an argument", s);
    return {importOK(), std::get<se::ARelem>(s.top().alt), s.below()};
}

Read<ESubst> popESubst(StackView s) {
    if (s.empty()) return readFail<ESubst>("popESubst: empty stack", s);
    if (s.top().tag() != se::SEelem)
        return readFail<ESubst>("popESubst: stack top not an expression substitution", s);
    return {importOK(), std::get<se::SEelem>(s.top().alt), s.below()};
}

Read<LangSpec> popLS(StackView s) {
    if (s.empty()) return readFail<LangSpec>("popLS: empty stack", s);
    const StackElem& t = s.top();
    const std::string* text = nullptr;
    switch (t.tag()) {
    case se::Txt: text = &std::get<se::Txt>(t.alt).text; break;
    case se::Count: text = &std::get<se::Count>(t.alt).text; break;
    case se::Flag: text = &std::get<se::Flag>(t.alt).text; break;
    default: return readFail<LangSpec>(detail::wrongTop("popLS", s, ") not a lang. spec. string"), s);
    }
    auto parsed = parseLangSpec(*text);
    if (!isRight(parsed)) return readFail<LangSpec>("popLS: invalid lang. spec '" + *text + "'", s);
    return {importOK(), std::get<1>(std::move(parsed)), s.below()};
}

Read<Law> popRawLaw(StackView s) {
    if (s.empty()) return readFail<Law>("popRawLaw: empty stack", s);
    if (s.n == 1) return readFail<Law>("popRawLaw: singleton stack", s);
    if (s.at(0).tag() != se::SCelem || s.at(1).tag() != se::Pelem)
        return readFail<Law>("popRawLaw: stack top-2 (" + toptyp(s) + ") not a (pred,sc)-pair", s);
    return {importOK(), Law{std::get<se::Pelem>(s.at(1).alt), std::get<se::SCelem>(s.at(0).alt)},
            StackView{s.base, s.n - 2}};
}

std::pair<bool, std::optional<std::int32_t>> checkreports(std::int32_t start, const std::vector<ImportResult>& rs) {
    for (const ImportResult& r : rs) {
        if (!r.ok) return {false, start};
        ++start;
    }
    return {true, std::nullopt};
}

Read<List<Pred>> popPList(std::int32_t n, StackView s) {
    std::vector<Pred> out;
    StackView cur = s;
    for (; n != 0; --n) {
        if (cur.empty()) return readFail<List<Pred>>("popPList: too few stack items", StackView{});
        if (cur.top().tag() != se::Pelem)
            return readFail<List<Pred>>("popPList: list item not a predicate\n" + showStack(cur), cur);
        out.push_back(std::get<se::Pelem>(cur.top().alt));
        cur = cur.below();
    }
    std::reverse(out.begin(), out.end());
    return {importOK(), List<Pred>(std::move(out)), cur};
}

}  // namespace pel
