// The reader's stack: its elements, the outcome of a reading step, and the
// typed reads that take one element of a required kind off the top.
//
// A stack is held bottom first in a vector; a read works on a StackView
// (the first n elements) and gives back the view below what it took, so a
// read never changes the stack and a failed build simply keeps it:
//
//     StackView s{stack};              // ... Txt "x", Pelem p   (p on top)
//     Read<Pred> r = popPred(s);       // ok, value p, rest = ... Txt "x"
//     popPred(r.rest).r.msg            // "popPred: stack top (\nStr'x'\n) not a predicate"
//
// Messages are built only when a read fails.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "persist/Writers.h"

namespace pel {

// ---- Results ---------------------------------------------------------------------------------

// ImportOK, or ImportFail with its message; ImportOK orders first.
struct ImportResult {
    bool ok = true;
    std::string msg;  // the failure message; empty when ok
    friend bool operator==(const ImportResult&, const ImportResult&) = default;
    friend std::strong_ordering operator<=>(const ImportResult& a, const ImportResult& b) {
        if (a.ok != b.ok) return a.ok ? std::strong_ordering::less : std::strong_ordering::greater;
        return a.msg <=> b.msg;
    }
};
// "ImportOK" or "ImportFail \"<message>\"".
std::string showImportResult(const ImportResult& r);
inline ImportResult importOK() { return {}; }
inline ImportResult importFail(std::string msg) { return {false, std::move(msg)}; }

// The message refusing a negative count of a list read ("popList", ...).
std::string negativeCount(const char* read, std::int32_t n);

// ---- Elements ----------------------------------------------------------------------------------

// Leaves made by pushes. Count and Flag keep the argument as written, so a
// name that looks like a number or a flag still reads as a text.
// A leaf's text is a view of the argument where it lies: in the text being
// read (or a copy of an escaped argument kept with it), which the stack must
// not outlive (see ScanResult); a leaf written in code views a literal.
struct TxtLeaf {
    std::string_view text;
};
struct CountLeaf {
    std::int32_t n = 0;
    std::string_view text;
};
struct FlagLeaf {
    bool b = false;
    std::string_view text;
};
using RankedLawElem = std::pair<std::int32_t, Law>;  // (ranking, law)

// The 41 alternatives, in their fixed order; the index of each is its tag.
namespace se {
enum : std::size_t {
    Txt, Count, Flag, Telem, TVelem, Qelem, SEelem, SPelem, Eelem, Pelem, LEelem, SSelem, SCelem, LWelem,
    RLelem, MTelem, IFelem, PRelem, LTelem, ATelem, KTelem, PTelem, ETelem, QTelem, TSelem, Belem, Jelem,
    STelem, ARelem, PCelem, PSelem, SGelem, PFelem, TTelem, CTelem, THelem, ALelem, OPelem, OTelem,
    GTelem, PLTelem
};
}  // namespace se

// A large alternative held in a cell of its own, so that every element
// stays small: the reader moves elements about on every token, and most of
// them are leaves and term handles. Copying a box copies its value.
template <class T>
class Boxed {
public:
    Boxed(T v) : p_(std::make_unique<T>(std::move(v))) {}  // NOLINT: boxing is implicit
    Boxed(const Boxed& o) : p_(std::make_unique<T>(*o.p_)) {}
    Boxed(Boxed&&) noexcept = default;
    Boxed& operator=(const Boxed& o) {
        if (this != &o) p_ = std::make_unique<T>(*o.p_);
        return *this;
    }
    Boxed& operator=(Boxed&&) noexcept = default;
    const T& get() const { return *p_; }

private:
    std::unique_ptr<T> p_;
};

namespace detail {
template <class T>
struct Unboxed { using type = T; };
template <class T>
struct Unboxed<Boxed<T>> { using type = T; };
}  // namespace detail

struct StackElem {
    using Alts = std::variant<TxtLeaf, CountLeaf, FlagLeaf, Type, Boxed<Variant>, QVars, ESubst, PSubst, Expr, Pred,
                              LElem, SynSpec, SideCond, Law, RankedLawElem, MatchType, Boxed<Inference>, ProofRel,
                              LawTable, Trie<Alphabet>, Trie<Type>, Trie<Pred>, Trie<Expr>, Trie<QVars>, TidySpec,
                              Boxed<Binding>, Boxed<Justification>, Boxed<ProofStep>, Boxed<Argument>,
                              Boxed<ProofCase>, Boxed<ProofSection>, Boxed<Strategy>, Boxed<Proof>, Trie<Proof>,
                              Trie<Law>, Boxed<Theory>, Alphabet, Precs, Trie<Precs>, Trie<LangSpec>,
                              Boxed<ProofBundle>>;
    Alts alt;
    // Nesting depth of the object held (leaves 0); bounded by kMaxTermDepth.
    std::int32_t depth = 0;

    StackElem() = default;
    StackElem(Alts a, std::int32_t d) : alt(std::move(a)), depth(d) {}
    // Alternative I built in place, at depth 0.
    template <std::size_t I, class... A>
    explicit StackElem(std::in_place_index_t<I> i, A&&... args) : alt(i, std::forward<A>(args)...) {}

    std::size_t tag() const { return alt.index(); }
};

// The large alternatives are boxed so that an element stays small.
static_assert(sizeof(StackElem) <= 5 * sizeof(void*), "a stack element grew: box its new large alternative");

// The value type of alternative I (a boxed one unboxed).
template <std::size_t I>
using ElemType = typename detail::Unboxed<std::variant_alternative_t<I, StackElem::Alts>>::type;

// The value of alternative I held by e (which must hold it).
template <std::size_t I>
const ElemType<I>& elemValue(const StackElem& e) {
    const auto& a = std::get<I>(e.alt);
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(a)>, ElemType<I>>)
        return a;
    else
        return a.get();
}

template <std::size_t I>
StackElem mkElem(ElemType<I> v, std::int32_t depth = 0) {
    return StackElem{StackElem::Alts(std::in_place_index<I>, std::move(v)), depth};
}

// The text of a leaf (a Txt, or the argument of a Count or Flag), or null
// for any other element: what popStr reads.
inline const std::string_view* leafText(const StackElem& e) {
    switch (e.tag()) {
    case se::Txt: return &elemValue<se::Txt>(e).text;
    case se::Count: return &elemValue<se::Count>(e).text;
    case se::Flag: return &elemValue<se::Flag>(e).text;
    default: return nullptr;
    }
}

using Stack = std::vector<StackElem>;  // bottom first

// The first n elements of a stack; the top is the last of them.
struct StackView {
    const StackElem* base = nullptr;
    std::size_t n = 0;
    StackView() = default;
    StackView(const StackElem* b, std::size_t k) : base(b), n(k) {}
    explicit StackView(const Stack& s) : base(s.data()), n(s.size()) {}
    bool empty() const { return n == 0; }
    const StackElem& top() const { return base[n - 1]; }
    const StackElem& at(std::size_t fromTop) const { return base[n - 1 - fromTop]; }
    StackView below() const { return {base, n - 1}; }
};

// What a read gives: its report, the value (only when ok) and the stack
// below what it took (the stack unchanged on failure).
template <class T>
struct Read {
    ImportResult r;
    std::optional<T> v;
    StackView rest;
};
template <class T>
Read<T> readFail(std::string msg, StackView s) {
    return {importFail(std::move(msg)), std::nullopt, s};
}

// ---- Displays ----------------------------------------------------------------------------------

// "Str'x'", "Int.-5", "Bool.False", "Type.Z", "Pred", "Theory'T'" ...
std::string styp(const StackElem& e);
// The top five displays joined by "\n:", with "\n" before and after.
std::string toptyp(StackView s);
// The top five displays joined by ",".
std::string s5(StackView s);
// "Txt \"x\"", "Count (-5)", "Pelem P /\\ Q" ...; a stack as "[e1,e2]" top first.
std::string showStackElem(const StackElem& e);
std::string showStack(StackView s);

// ---- Typed reads -------------------------------------------------------------------------------

namespace detail {
// "<read>: stack top (" toptyp ")" closing.
std::string wrongTop(const char* read, StackView s, const char* closing);
std::string emptyStack(const char* read);

template <std::size_t I>
Read<ElemType<I>> stdRead(StackView s, const char* read, const char* closing) {
    if (s.empty()) return readFail<ElemType<I>>(emptyStack(read), s);
    if (s.top().tag() != I) return readFail<ElemType<I>>(wrongTop(read, s, closing), s);
    return {importOK(), elemValue<I>(s.top()), s.below()};
}
}  // namespace detail

#define PEL_STD_READ(fn, I, closing) \
    inline Read<ElemType<se::I>> fn(StackView s) { return detail::stdRead<se::I>(s, #fn, closing); }

PEL_STD_READ(popType, Telem, ") not a type")
PEL_STD_READ(popTV, TVelem, ") not a type-variant")
PEL_STD_READ(popQVars, Qelem, ") not a q-var")
PEL_STD_READ(popPSubst, SPelem, ") not a predicate substitution")
PEL_STD_READ(popExpr, Eelem, ") not an expression")
PEL_STD_READ(popPred, Pelem, ") not a predicate")
PEL_STD_READ(popLE, LEelem, ") not a lang. elem")
PEL_STD_READ(popSS, SSelem, ") not a syntax-spec.")
PEL_STD_READ(popSC, SCelem, ") not a side-condition")
PEL_STD_READ(popLaw, LWelem, ") not a law")
PEL_STD_READ(popRL, RLelem, ") not a ranked-law")
PEL_STD_READ(popLawTable, LTelem, ") not a lawtable")
PEL_STD_READ(popMT, MTelem, ") not a match type")
PEL_STD_READ(popTS, TSelem, ") not a tidy-spec.")
PEL_STD_READ(popIF, IFelem, ") not an inference")
PEL_STD_READ(popPR, PRelem, ") not a proof relation")
PEL_STD_READ(popB, Belem, ") not a binding")
PEL_STD_READ(popJ, Jelem, ") not a justification")
PEL_STD_READ(popST, STelem, ") not a proof step")
PEL_STD_READ(popPS, PSelem, ") not a proof section")
PEL_STD_READ(popPC, PCelem, ") not a proof case")
PEL_STD_READ(popSG, SGelem, ") not a strategy")
PEL_STD_READ(popPF, PFelem, ") not a proof")
PEL_STD_READ(popPX, THelem, ") not a proof-context")
PEL_STD_READ(popPLT, PLTelem, ") not a proof/theory-list pair")
PEL_STD_READ(popAL, ALelem, ") not an alphabet")
PEL_STD_READ(popOP, OPelem, ") not an precedence spec")
PEL_STD_READ(popATrie, ATelem, ") not a alphabet-trie.")
PEL_STD_READ(popKTrie, KTelem, ") not a type-trie.")
PEL_STD_READ(popPTrie, PTelem, ") not a pred-trie.")
PEL_STD_READ(popETrie, ETelem, ") not a expr-trie.")
PEL_STD_READ(popQTrie, QTelem, ") not a q-var-trie.")
PEL_STD_READ(popTTrie, TTelem, ") not a proof-trie.")
PEL_STD_READ(popLTrie, CTelem, ") not a law-trie.")
PEL_STD_READ(popOTrie, OTelem, ") not a precs-trie.")
PEL_STD_READ(popGTrie, GTelem, ") not a lang-spec-trie.")
#undef PEL_STD_READ

// A text: a Txt, or the text of a Count or Flag leaf ("007" stays "007").
Read<std::string> popStr(StackView s);
// A flag (the value of a Flag leaf).
Read<bool> popFlag(StackView s);
// A number (a Count leaf).
Read<std::int32_t> popNum(StackView s);
// Fixed wrong-kind messages, without a stack description.
Read<Argument> popAR(StackView s);
Read<ESubst> popESubst(StackView s);
// A construct's specification, stored as its text and parsed here.
Read<LangSpec> popLS(StackView s);
// A law written as its two parts: the side condition on top of the predicate.
Read<Law> popRawLaw(StackView s);

// (true, absent) when every result is ok, else (false, start + index of the
// first failure).
std::pair<bool, std::optional<std::int32_t>> checkreports(std::int32_t start, const std::vector<ImportResult>& rs);

// ---- List reads --------------------------------------------------------------------------------

// n items by item, given back in written order (the last item is on top).
// Never allocates ahead by n; a count beyond the stack ends with "popList:
// too few stack items" or an item's own failure, a negative one is refused.
template <class F>
auto popList(F&& item, std::int32_t n, StackView s) -> Read<List<typename decltype(item(s).v)::value_type>> {
    using T = typename decltype(item(s).v)::value_type;
    if (n < 0) return readFail<List<T>>(negativeCount("popList", n), s);
    std::vector<T> out;
    // Each item takes an element at least: never more room than the stack holds.
    if (n > 0) out.reserve(std::min(static_cast<std::size_t>(n), s.n));
    StackView cur = s;
    for (; n != 0; --n) {
        if (cur.empty()) return readFail<List<T>>("popList: too few stack items", StackView{});
        auto r = item(cur);
        if (!r.r.ok) return {std::move(r.r), std::nullopt, cur};
        out.push_back(std::move(*r.v));
        cur = r.rest;
    }
    std::reverse(out.begin(), out.end());
    return {importOK(), List<T>(std::move(out)), cur};
}

// The count, then that many items.
template <class F>
auto popNList(F&& item, StackView s) -> Read<List<typename decltype(item(s).v)::value_type>> {
    auto c = popNum(s);
    if (!c.r.ok) return {std::move(c.r), std::nullopt, s};
    return popList(item, *c.v, c.rest);
}

// n (key, value) pairs; per pair the value lies above the key.
template <class FK, class FV>
auto popAList(FK&& key, FV&& val, std::int32_t n, StackView s)
    -> Read<List<std::pair<typename decltype(key(s).v)::value_type, typename decltype(val(s).v)::value_type>>> {
    using K = typename decltype(key(s).v)::value_type;
    using V = typename decltype(val(s).v)::value_type;
    using P = std::pair<K, V>;
    if (n < 0) return readFail<List<P>>(negativeCount("popAList", n), s);
    std::vector<P> out;
    if (n > 0) out.reserve(std::min(static_cast<std::size_t>(n), s.n));
    StackView cur = s;
    for (; n != 0; --n) {
        if (cur.empty()) return readFail<List<P>>("popAList: too few stack items", StackView{});
        auto rv = val(cur);
        if (!rv.r.ok) return {std::move(rv.r), std::nullopt, cur};
        auto rk = key(rv.rest);
        if (!rk.r.ok) return {std::move(rk.r), std::nullopt, cur};
        out.emplace_back(std::move(*rk.v), std::move(*rv.v));
        cur = rk.rest;
    }
    std::reverse(out.begin(), out.end());
    return {importOK(), List<P>(std::move(out)), cur};
}

// n predicates, without an item read of its own.
Read<List<Pred>> popPList(std::int32_t n, StackView s);

}  // namespace pel
