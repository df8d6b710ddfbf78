// Displays of stack elements and the reads with messages of their own.
#include "persist/StackElem.h"

#include "core/Utilities.h"
#include "syntax/LangSyntax.h"
#include "syntax/Print.h"

namespace pel {

namespace {
// Indexed by tag, so the entries must stand in the order of StackElem::Alts. The assert below
// compares only the lengths: two swapped names would still compile and put the wrong kind into
// failure messages. The entries for kinds that styp spells out itself, such as "Str" or "Proof",
// are never read, but they keep the later ones at their index.
constexpr const char* kKindNames[] = {
    "Str", "Int", "Bool", "Type", "Variant", "QVars", "ESubst", "PSubst", "Expr", "Pred", "LElem", "SynSpec",
    "SideCond", "Law", "Ranked-Law", "MatchType", "Inference", "ProofRel", "LawTable", "(Trie Alphabet)",
    "(Trie Type)", "(Trie Pred)", "(Trie Expr)", "(Trie QVars)", "TidySpec", "Binding", "Justification",
    "ProofStep", "Argument", "ProofCase", "ProofSection", "Strategy", "Proof", "(Trie Proof)", "(Trie Law)",
    "Theory", "Alphabet", "Precs", "(Trie Precs)", "(Trie LangSpec)", "(Proof,[Theory])"};
static_assert(std::size(kKindNames) == std::variant_size_v<StackElem::Alts>);

// Also indexed by tag, and showStackElem reads it for every element, so a new alternative needs
// its name at the same position in both tables.
constexpr const char* kAltNames[] = {
    "Txt",    "Count",  "Flag",   "Telem",  "TVelem", "Qelem",  "SEelem", "SPelem", "Eelem",  "Pelem",
    "LEelem", "SSelem", "SCelem", "LWelem", "RLelem", "MTelem", "IFelem", "PRelem", "LTelem", "ATelem",
    "KTelem", "PTelem", "ETelem", "QTelem", "TSelem", "Belem",  "Jelem",  "STelem", "ARelem", "PCelem",
    "PSelem", "SGelem", "PFelem", "TTelem", "CTelem", "THelem", "ALelem", "OPelem", "OTelem", "GTelem",
    "PLTelem"};
static_assert(std::size(kAltNames) == std::variant_size_v<StackElem::Alts>);

const char* boolText(bool b) { return b ? "True" : "False"; }
}  // namespace

// The caller passes its own name as the prefix: ("popList", -2) gives "popList: negative item
// count -2".
std::string negativeCount(const char* read, std::int32_t n) {
    return std::string(read) + ": negative item count " + std::to_string(n);
}

std::string showImportResult(const ImportResult& r) {
    return r.ok ? std::string("ImportOK") : "ImportFail \"" + r.msg + "\"";
}

// A number shows its value, not its text: a leaf pushed as "007" displays as "Int.7", although
// popStr would read "007" from it.
std::string styp(const StackElem& e) {
    switch (e.tag()) {
    case se::Txt: return "Str'" + shownToken(elemValue<se::Txt>(e).text) + "'";
    case se::Count: return "Int." + std::to_string(elemValue<se::Count>(e).n);
    case se::Flag: return std::string("Bool.") + boolText(elemValue<se::Flag>(e).b);
    case se::Telem: return "Type." + typeText(elemValue<se::Telem>(e));
    case se::TVelem: return "Variant'" + shownToken(elemValue<se::TVelem>(e).name) + "'";
    case se::Qelem: return "QVars(" + showQVars(elemValue<se::Qelem>(e)) + ")";
    case se::PFelem: return "Proof'" + shownToken(elemValue<se::PFelem>(e).pname) + "'";
    case se::THelem: return "Theory'" + shownToken(elemValue<se::THelem>(e).thryName) + "'";
    default: return kKindNames[e.tag()];  // the kinds shown by name alone
    }
}

// Index 0 is the top, so the newest element comes first: a predicate above the text x gives
// "\nPred\n:Str'x'\n". An empty view gives just the two newlines. Stopping at five keeps a message
// from growing with the depth of the stack.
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

// Unlike styp, this prints whole terms for expressions, predicates and side conditions.
std::string showStackElem(const StackElem& e) {
    std::string out = std::string(kAltNames[e.tag()]) + " ";
    switch (e.tag()) {
    case se::Txt: return out + "\"" + shownToken(elemValue<se::Txt>(e).text) + "\"";
    case se::Count: {
        const std::int32_t n = elemValue<se::Count>(e).n;
        // A negative number gets parentheses, so -5 gives "Count (-5)" and 5 gives "Count 5".
        return out + (n < 0 ? "(" + std::to_string(n) + ")" : std::to_string(n));
    }
    case se::Flag: return out + boolText(elemValue<se::Flag>(e).b);
    case se::Telem: return out + typeText(elemValue<se::Telem>(e));
    case se::Qelem: return out + showQVars(elemValue<se::Qelem>(e));
    case se::Eelem: return out + exprText(elemValue<se::Eelem>(e));
    case se::Pelem: return out + predText(elemValue<se::Pelem>(e));
    case se::SCelem: return out + showSideCond(elemValue<se::SCelem>(e));
    // Such an element carries both names, as in "LWelem Law".
    default: return out + styp(e);  // the display form stands for the rest
    }
}

// There is no limit of five here: every element of the view is shown, so the popPList message that
// uses it grows with the stack.
std::string showStack(StackView s) {
    std::string out = "[";
    for (std::size_t i = 0; i < s.n; ++i) {
        if (i > 0) out += ",";
        out += showStackElem(s.at(i));
    }
    return out + "]";
}

namespace detail {
// The parenthesis opened here is closed by the caller's text, so closing has to begin with ")".
std::string wrongTop(const char* read, StackView s, const char* closing) {
    return std::string(read) + ": stack top (" + toptyp(s) + closing;
}
std::string emptyStack(const char* read) { return std::string(read) + ": empty stack"; }
}  // namespace detail

Read<std::string> popStr(StackView s) {
    if (s.empty()) return readFail<std::string>("popStr: empty stack", s);
    const std::string_view* text = leafText(s.top());
    if (!text) return readFail<std::string>(detail::wrongTop("popStr", s, ") not a string"), s);
    // The leaf only views the scanned text; the copy made here lets the value outlive it.
    return {importOK(), std::string(*text), s.below()};
}

Read<bool> popFlag(StackView s) {
    if (s.empty()) return readFail<bool>("popFlag: empty stack", s);
    if (s.top().tag() != se::Flag) return readFail<bool>(detail::wrongTop("popFlag", s, ") not a flag"), s);
    return {importOK(), elemValue<se::Flag>(s.top()).b, s.below()};
}

Read<std::int32_t> popNum(StackView s) {
    if (s.empty()) return readFail<std::int32_t>("popNum: empty stack", s);
    // The tag decides, not the look of the text: digits that do not fit in 32 bits, such as
    // 2147483648, get no value from numberOf, so their leaf is no Count and is refused here.
    if (s.top().tag() != se::Count)
        return readFail<std::int32_t>("popNum: stack top (" + toptyp(s) + ") not a num : " + s5(s), s);
    return {importOK(), elemValue<se::Count>(s.top()).n, s.below()};
}

Read<Argument> popAR(StackView s) {
    if (s.empty()) return readFail<Argument>("popAR: empty stack", s);
    if (s.top().tag() != se::ARelem) return readFail<Argument>("popAR: stack top not an argument", s);
    return {importOK(), elemValue<se::ARelem>(s.top()), s.below()};
}

Read<ESubst> popESubst(StackView s) {
    if (s.empty()) return readFail<ESubst>("popESubst: empty stack", s);
    if (s.top().tag() != se::SEelem)
        return readFail<ESubst>("popESubst: stack top not an expression substitution", s);
    return {importOK(), elemValue<se::SEelem>(s.top()), s.below()};
}

Read<LangSpec> popLS(StackView s) {
    if (s.empty()) return readFail<LangSpec>("popLS: empty stack", s);
    // Count and Flag leaves are accepted too, since leafText gives their argument as written;
    // whether it is a specification is left to the parser.
    const std::string_view* text = leafText(s.top());
    if (!text) return readFail<LangSpec>(detail::wrongTop("popLS", s, ") not a lang. spec. string"), s);
    auto parsed = parseLangSpec(*text);
    if (!isRight(parsed)) return readFail<LangSpec>("popLS: invalid lang. spec '" + shownToken(*text) + "'", s);
    return {importOK(), std::get<1>(std::move(parsed)), s.below()};
}

Read<Law> popRawLaw(StackView s) {
    if (s.empty()) return readFail<Law>("popRawLaw: empty stack", s);
    // This must come before the kinds are checked: with one element, at(1) would compute 1 - 1 -
    // 1, which wraps around as an unsigned index and reads outside the stack.
    if (s.n == 1) return readFail<Law>("popRawLaw: singleton stack", s);
    if (s.at(0).tag() != se::SCelem || s.at(1).tag() != se::Pelem)
        return readFail<Law>("popRawLaw: stack top-2 (" + toptyp(s) + ") not a (pred,sc)-pair", s);
    // Both operands go at once, so the rest is two elements shorter.
    return {importOK(), Law{elemValue<se::Pelem>(s.at(1)), elemValue<se::SCelem>(s.at(0))},
            StackView{s.base, s.n - 2}};
}

// The scan stops at the first failure, and start moves along with it: from 1, the results ok, ok,
// fail give (false, 3). An empty list gives (true, absent).
std::pair<bool, std::optional<std::int32_t>> checkreports(std::int32_t start, const std::vector<ImportResult>& rs) {
    for (const ImportResult& r : rs) {
        if (!r.ok) return {false, start};
        ++start;
    }
    return {true, std::nullopt};
}

Read<List<Pred>> popPList(std::int32_t n, StackView s) {
    // The loop below runs until n is exactly 0, so a negative count has to be turned away first. A
    // count of 0 gives an empty list and takes nothing.
    if (n < 0) return readFail<List<Pred>>(negativeCount("popPList", n), s);
    std::vector<Pred> out;
    StackView cur = s;
    for (; n != 0; --n) {
        // Checked before each top(), which needs at least one element.
        if (cur.empty()) return readFail<List<Pred>>("popPList: too few stack items", StackView{});
        if (cur.top().tag() != se::Pelem)
            return readFail<List<Pred>>("popPList: list item not a predicate\n" + showStack(cur), cur);
        out.push_back(elemValue<se::Pelem>(cur.top()));
        cur = cur.below();
    }
    // Items come off last first: with P pushed before Q, the loop collects Q, P, and reversing
    // restores P, Q.
    std::reverse(out.begin(), out.end());
    return {importOK(), List<Pred>(std::move(out)), cur};
}

}  // namespace pel
