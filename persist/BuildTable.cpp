// The build table: every build code bound to its builder, and the leaf
// codes to their one-step builder too (persist/ReaderDetail.h).
//
// One generic builder (buildWith) serves every code. Its reads are listed in
// written order (the constructor's argument order); it runs them last first,
// from the top of the stack down, stops at the first that fails (leaving the
// stack as it was), and otherwise replaces the operands by the object. A row
// of makeTable names the code, the element it builds, the constructor and
// the reads (BK; B0 for a fixed value):
//
//     {codeTfree, BK(Telem, (form<Type, Type::Tfree, std::string&&, List<Variant>>), tkStr, nl(tkTV))}
//     // "TA": stack ... Txt "T", TVelem v1, TVelem v2, Count 2   ->   ... Telem (Tfree "T" [v1, v2])
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/Builders.h"
#include "core/Utilities.h"
#include "engine/DSL.h"
#include "persist/ReaderDetail.h"
#include "persist/TableBuild.h"
#include "persist/TakeReads.h"
#include "syntax/Grammar.h"
#include "theories/Citations.h"
#include "theories/QualNames.h"

namespace pel {

using namespace codes;

namespace {

// The type of value a read yields, found by asking what calling it on a view would return. The
// call stands inside decltype, so nothing runs. The result's v must be an optional, since its
// value_type is what is taken.
template <class R>
using ValueOf = typename decltype(std::declval<R&>()(StackView{}).v)::value_type;

// Records that hold terms without nesting them add no level.
constexpr bool addsDepth(std::size_t w) {
    // Elements not listed here count one level above their deepest operand. A fixed type such as
    // Type::Z has no operands and gets depth 1, and a Tset of it gets 2. A Law over a predicate of
    // depth 5 stays at 5. buildTableWith asserts that its tables are in this list, because it adds
    // no level itself.
    return !(w == se::LWelem || w == se::LTelem || w == se::ATelem || w == se::KTelem || w == se::PTelem ||
             w == se::ETelem || w == se::QTelem || w == se::Belem || w == se::PFelem || w == se::TTelem ||
             w == se::CTelem || w == se::THelem || w == se::OTelem || w == se::GTelem || w == se::PLTelem);
}

// A counted list of texts (names), read exactly as nl(take<TextElem>)
// reads it; within a load the list taken is shared with an equal one taken
// before (see LeafCache).
struct NamesRun {
    // A type of its own around the run, so that finishBuild's call of taken picks the overload
    // that asks the leaf cache. A bare Run<TextElem> would go to the general one and never be
    // shared.
    Run<TextElem> run;
};
// Both ways of reading hand over to TakeList<TextElem>, so the failures and the remaining view are
// exactly those of a plain text list. Only the type of the value changes.
struct TakeNames {
    bool probe(StackView& s, NamesRun& v) const { return TakeList<TextElem>{}.probe(s, v.run); }
    Read<NamesRun> operator()(StackView s) const {
        auto r = TakeList<TextElem>{}(s);
        if (!r.r.ok) return {std::move(r.r), std::nullopt, r.rest};
        return {importOK(), NamesRun{*r.v}, r.rest};
    }
};
using pel::taken;
// Declared before finishBuild and defined after LeafCache, which it needs. This declaration would
// hide the taken overloads of the enclosing namespace from ordinary lookup here, which is why the
// using line above brings them in.
Names taken(NamesRun& r);

// Replaces the elements above the first `below` by obj, at the depth given:
// the lowest operand's element takes the object in place.
template <std::size_t W>
void replaceOperands(Stack& st, std::size_t below, ElemType<W>&& obj, std::int32_t depth) {
    // No operand was read, as for every B0 row, so there is no element to reuse and the object is
    // pushed as a new one.
    if (below == st.size()) {
        st.emplace_back(std::in_place_index<W>, std::move(obj)).depth = depth;
        return;
    }
    while (st.size() > below + 1) st.pop_back();
    // One operand is left, the lowest. The object is already complete at this point, so nothing
    // still refers to the operands that were just popped or to the one about to be overwritten.
    StackElem& e = st.back();
    e.alt.template emplace<W>(std::move(obj));
    // The element still carries the operand's own depth until this line. Leaving it out would make
    // later depth checks count too low.
    e.depth = depth;
}

// Replaces the operands above the first `below` elements by the object
// k makes of the values read (vals, in written order).
template <std::size_t W, class K, class Vals>
ImportResult finishBuild(Stack& st, std::size_t below, K& k, Vals& vals) {
    // The depth of the result is the largest among the operands, plus one for elements that nest.
    // Operands of depth 1 and 3 give 4; no operands give 1.
    std::int32_t depth = 0;
    for (std::size_t i = below; i < st.size(); ++i) depth = std::max(depth, st[i].depth);
    if constexpr (addsDepth(W)) ++depth;
    // Checked before anything is taken from the stack, so a refusal leaves the operands whole. A
    // depth equal to kMaxTermDepth still passes.
    if (depth > kMaxTermDepth) return importFail(std::string("importScan failed: ") + kNestingMessage);
    // taken moves the values out of their stack elements, so from here on the build must succeed.
    // The object is made in full as an argument before replaceOperands is entered and starts
    // popping.
    replaceOperands<W>(st, below, std::apply([&](auto&... v) { return ElemType<W>(k(taken(v)...)); }, vals), depth);
    return importOK();
}

// W names the element built, k the constructor and rs the reads in written order. For "TF" the
// reads are two types: index 1 is the upper one and is read first, index 0 lies below it, and k
// receives them as index 0, index 1.
template <std::size_t W, class K, class... Rs>
ImportResult buildWith(Stack& st, K&& k, Rs&&... rs) {
    // N is 0 for a B0 row. The conditions folded with && over no reads are then true, so such a
    // row goes straight through the probing branch and pushes its value.
    constexpr std::size_t N = sizeof...(Rs);
    auto reads = std::forward_as_tuple(rs...);
    // When every read probes, the probes run first (last read first); the
    // reads themselves then run only for a failure message.
    if constexpr ((Probing<std::remove_cvref_t<Rs>, ValueOf<Rs>> && ...)) {
        // The values are created empty and filled by the probes, so a probing read needs a value
        // type that can be default constructed. The second pass uses optionals and does not ask
        // for that.
        std::tuple<ValueOf<Rs>...> vals{};
        // The probes move this view down, not the stack. After the last success, cur.n is the
        // number of elements that lie below the operands.
        StackView cur(st);
        // With three reads the indices run 2, 1, 0. The && fold stops at the first probe that says
        // no, leaving the earlier values half filled; they are then dropped unused.
        const bool all = [&]<std::size_t... Is>(std::index_sequence<Is...>) {
            return (std::get<N - 1 - Is>(reads).probe(cur, std::get<N - 1 - Is>(vals)) && ...);
        }(std::make_index_sequence<N>{});
        // When a probe fails, control falls through to the full reads. They start again from a
        // fresh view of the whole stack, not from where the probes stopped.
        if (all) return finishBuild<W>(st, cur.n, k, vals);
    }
    std::tuple<std::optional<ValueOf<Rs>>...> vals;
    StackView cur(st);
    ImportResult failure;
    bool ok = true;
    auto one = [&]<std::size_t I>() {
        if (!ok) return;
        auto r = std::get<I>(reads)(cur);
        if (!r.r.ok) {
            ok = false;
            failure = std::move(r.r);
            return;
        }
        std::get<I>(vals) = std::move(r.v);
        // Moves on only after a success, so each read sees the stack just below the one before it.
        cur = r.rest;
    };
    // The comma fold runs from left to right, which fixes the order N-1 down to 0. Passing the
    // same calls as function arguments would leave their order open.
    [&]<std::size_t... Is>(std::index_sequence<Is...>) {
        (one.template operator()<N - 1 - Is>(), ...);
    }(std::make_index_sequence<N>{});
    if (!ok) return failure;
    // Each optional is filled once ok has held to the end, so dereferencing is valid. The tuple
    // holds references into vals, which outlives the call of finishBuild.
    auto values = std::apply([](auto&... v) { return std::forward_as_tuple(*v...); }, vals);
    return finishBuild<W>(st, cur.n, k, values);
}

// A counted list of items.
template <class F>
auto nl(F item) {
    // The item read is copied into the lambda, so the result can be passed on after nl returns.
    // popNList takes care of the count as well as the items.
    return [item](StackView s) { return popNList(item, s); };
}
// A counted list of (key, value) pairs.
template <class FK, class FV>
auto al(FK key, FV val) {
    // The count is read here and handed to popAList together with the view below it. If the count
    // cannot be read, the view returned is the one given, with nothing consumed.
    return [key, val](StackView s) -> Read<List<std::pair<ValueOf<FK>, ValueOf<FV>>>> {
        auto c = popNum(s);
        if (!c.r.ok) return {std::move(c.r), std::nullopt, s};
        return popAList(key, val, *c.v, c.rest);
    };
}

// Reads that leave their values on the stack for the builder to take
// (persist/TakeReads.h); each reads, and fails, as the read it is named after.
constexpr auto tkType = take<Elem<se::Telem, popType>>;
// Each constant pairs an element kind with the ordinary pop function for it. The two must belong
// together: the kind decides which elements are accepted, the pop function supplies the reading
// and its failure text.
constexpr auto tkTV = take<Elem<se::TVelem, popTV>>;
constexpr auto tkQVars = take<Elem<se::Qelem, popQVars>>;
constexpr auto tkPSubst = take<Elem<se::SPelem, popPSubst>>;
constexpr auto tkExpr = take<Elem<se::Eelem, popExpr>>;
constexpr auto tkPred = take<Elem<se::Pelem, popPred>>;
constexpr auto tkLE = take<Elem<se::LEelem, popLE>>;
constexpr auto tkSS = take<Elem<se::SSelem, popSS>>;
constexpr auto tkSC = take<Elem<se::SCelem, popSC>>;
constexpr auto tkLaw = take<Elem<se::LWelem, popLaw>>;
constexpr auto tkLawTable = take<Elem<se::LTelem, popLawTable>>;
constexpr auto tkMT = take<Elem<se::MTelem, popMT>>;
constexpr auto tkTS = take<Elem<se::TSelem, popTS>>;
constexpr auto tkIF = take<Elem<se::IFelem, popIF>>;
constexpr auto tkPR = take<Elem<se::PRelem, popPR>>;
constexpr auto tkB = take<Elem<se::Belem, popB>>;
constexpr auto tkJ = take<Elem<se::Jelem, popJ>>;
constexpr auto tkST = take<Elem<se::STelem, popST>>;
constexpr auto tkPS = take<Elem<se::PSelem, popPS>>;
constexpr auto tkPC = take<Elem<se::PCelem, popPC>>;
constexpr auto tkSG = take<Elem<se::SGelem, popSG>>;
constexpr auto tkPF = take<Elem<se::PFelem, popPF>>;
constexpr auto tkPX = take<Elem<se::THelem, popPX>>;
constexpr auto tkAL = take<Elem<se::ALelem, popAL>>;
constexpr auto tkOP = take<Elem<se::OPelem, popOP>>;
constexpr auto tkKTrie = take<Elem<se::KTelem, popKTrie>>;
constexpr auto tkPTrie = take<Elem<se::PTelem, popPTrie>>;
constexpr auto tkETrie = take<Elem<se::ETelem, popETrie>>;
constexpr auto tkQTrie = take<Elem<se::QTelem, popQTrie>>;
constexpr auto tkAR = take<Elem<se::ARelem, popAR>>;
constexpr auto tkESubst = take<Elem<se::SEelem, popESubst>>;
constexpr auto tkTTrie = take<Elem<se::TTelem, popTTrie>>;
constexpr auto tkLTrie = take<Elem<se::CTelem, popLTrie>>;
constexpr auto tkOTrie = take<Elem<se::OTelem, popOTrie>>;
constexpr auto tkGTrie = take<Elem<se::GTelem, popGTrie>>;
constexpr auto tkStr = take<TextElem>;
// Used in every row that reads a list of names, in place of nl(tkStr), so that those lists go
// through the leaf cache.
constexpr TakeNames nlStr{};

// The unary plus turns the lambda, which captures nothing, into a plain function pointer. The
// value is an expression evaluated afresh on each build. It must hold no comma outside
// parentheses, even within braces, or the preprocessor sees a third argument.
#define B0(W, value) +[](Stack& st) { return buildWith<se::W>(st, [] { return value; }); }
// A comma inside the constructor's braces does no harm here: the preprocessor splits the text at
// it, but ctor and __VA_ARGS__ are put back side by side with a comma between them.
#define BK(W, ctor, ...) +[](Stack& st) { return buildWith<se::W>(st, ctor, __VA_ARGS__); }

// Free-variable side conditions: (variables, meta-variable) of one kind.
template <class C, MType M>
SideCond freeCond(Names vs, Name m) {
    // The name list lies below the name on the stack. With SCnotFreeIn and PredM, the names x, y
    // and the name P give SCnotFreeIn{PredM, [x, y], P}. The kind M comes from the code alone and
    // is never read.
    return C{M, std::move(vs), std::move(m)};
}
template <MType M>
SideCond isCond(Name m) {
    return SideCond::SCisCond{M, std::move(m)};
}

// A named table: the count on top, below it per entry the value above the
// key; the table is lbuild's of the entries in written order. The reads and
// their failures are those of al(popStr, val); the keys are used in place.
template <class R>
struct Unref { using type = R; };
// A read that leaves its value on the stack yields a Ref<T>, but the table has to hold T itself.
// This strips the wrapper to find the table's value type; other value types pass through the
// general case unchanged.
template <class T>
struct Unref<Ref<T>> { using type = T; };

// For the entries a, A and b, B the stack is a, A, b, B, count 2. The loop collects (b, B) and
// then (a, A), and the entries are afterwards filled from the back, giving a before b again. As in
// buildWith, no value is taken until every check has passed.
template <std::size_t W, class FV>
ImportResult buildTableWith(Stack& st, FV&& val) {
    using R = ValueOf<FV>;
    using V = typename Unref<R>::type;
    using Entry = typename TableBuilder<V>::Entry;
    const StackView s(st);
    auto c = popNum(s);
    if (!c.r.ok) return std::move(c.r);
    // A negative count has to be turned away here, because the loop below runs until n reaches 0
    // and would count on downwards from it.
    if (*c.v < 0) return importFail(negativeCount("popAList", *c.v));
    StackView cur = c.rest;
    // The entries as read (last first), then taken once all are read. The
    // two lists are this thread's scratch space, emptied on every way out
    // (a load builds thousands of small tables).
    struct Scratch {
        // The keys are views of texts that still lie on the stack. They stay valid only while the
        // stack is untouched, so the table must be finished before replaceOperands is called.
        std::vector<std::pair<std::string_view, R>> read;
        std::vector<Entry> entries;
        bool busy = false;
    };
    // One per thread for each instantiation, so tables of different kinds do not share it. The
    // lists keep their capacity between calls.
    static thread_local Scratch shared;
    Scratch local;
    // If the scratch space is already in use further up on this thread, the call works in its own
    // local lists instead of overwriting the outer call's entries.
    Scratch& sc = shared.busy ? local : shared;
    sc.busy = true;
    // Runs on each return, early failures included. Without it a failed build would leave busy
    // set, and old views into a changed stack would remain in the lists.
    struct Release {
        Scratch& sc;
        ~Release() {
            sc.read.clear();
            sc.entries.clear();
            sc.busy = false;
        }
    } release{sc};
    // The space reserved is bounded by the stack, not by the count alone. A count of 1000000 over
    // 11 remaining elements reserves room for 5 entries, and the loop then fails when the elements
    // run out.
    auto& read = sc.read;
    // Each entry takes two elements at least: never more than the stack holds.
    if (*c.v > 0) read.reserve(std::min(static_cast<std::size_t>(*c.v), cur.n / 2));
    for (std::int32_t n = *c.v; n != 0; --n) {
        if (cur.empty()) return importFail("popAList: too few stack items");
        auto rv = val(cur);
        if (!rv.r.ok) return std::move(rv.r);
        const StackView below = rv.rest;
        // The key is null both when nothing lies below the value and when the element there is not
        // a text. popStr is then run on the same view only to produce the matching failure.
        const std::string_view* key = below.empty() ? nullptr : TextElem::at(below.top());
        if (!key) return popStr(below).r;
        read.emplace_back(*key, std::move(*rv.v));
        // Steps past the key, so the next round starts at the value of the entry written before
        // this one.
        cur = below.below();
    }
    std::int32_t depth = 0;
    // Covers keys and values alike, and the count on top. The table gets the depth of its deepest
    // entry, so an empty table has the depth of its count element.
    for (std::size_t i = cur.n; i < st.size(); ++i) depth = std::max(depth, st[i].depth);
    static_assert(!addsDepth(W));
    // The last point of failure. The values are still on the stack here, so refusing leaves it as
    // it was.
    if (depth > kMaxTermDepth) return importFail(std::string("importScan failed: ") + kNestingMessage);
    auto& entries = sc.entries;
    entries.reserve(read.size());
    // Goes from the last collected entry to the first. The test i-- > 0 compares before it
    // subtracts, so the unsigned index ends the loop correctly, also for an empty list.
    for (std::size_t i = read.size(); i-- > 0;) entries.push_back(Entry{read[i].first, taken(read[i].second)});
    Trie<V> table = tableOf<V>(entries);
    replaceOperands<W>(st, cur.n, std::move(table), depth);
    return importOK();
}

// The leaves shared within a load (LeafSharing): per kind a direct-mapped
// table of the nodes built last, keyed by name (or number).
class LeafCache {
public:
    // Must stay a power of two, because slots are picked by masking with kSlots - 1. The shift by
    // 22 in num also depends on it: it leaves ten bits of a 32-bit product, which is 0 to 1023.
    // Changing one means changing the other.
    static constexpr std::size_t kSlots = 1024;

    // The leaf named n: a std::string (taken when a node is made) or a view.
    template <class H, class A, class Text>
    H named(Text&& n) {
        // H is the sort returned and A the form inside it. A slot holds one leaf, so a different
        // name that falls on the same slot simply takes it over; leaves already returned are not
        // affected, only the chance of sharing them again.
        auto& slots = table<H, A>();
        const std::size_t i = hashOf(n) & (kSlots - 1);
        std::optional<H>& slot = slots[i];
        // The full text is compared, since different names may land on one slot. Reading the slot
        // as A is valid because table<H, A> is filled with that form alone.
        if (slot && sameText(slot->template as<A>().name, n)) return *slot;
        // Noted only when the slot goes from empty to filled, so a slot that changes hands many
        // times is still listed once.
        if (!slot) used_.push_back(&slot);
        // The name is used up here at the earliest. A std::string is moved in and a view is
        // copied, which is why the hash and the comparison come first.
        slot = H(A{std::string(std::forward<Text>(n))});
        return *slot;
    }
    Expr num(std::int32_t n) {
        // The cast comes before the multiplication, so negative numbers are handled as well: -1 is
        // hashed as 4294967295.
        const std::size_t i = static_cast<std::uint32_t>(n) * kGoldenMultiplier >> 22;
        std::optional<Expr>& slot = nums_[i];
        if (slot && slot->as<Expr::Num>().n == n) return *slot;
        if (!slot) used_.push_back(&slot);
        slot = Expr(Expr::Num{n});
        return *slot;
    }
    // The names of the run, as a list shared with an equal one seen before;
    // the texts are taken from the stack when the list is built.
    Names names(Run<TextElem>& r) {
        // The hash is made from the texts where they lie, so looking up a list that was seen
        // before builds no new one.
        std::uint32_t h = kHashStart;
        for (std::size_t k = 0; k < r.n; ++k) {
            h = hashOn(h, *TextElem::at(r.base[k]));
            h = hashStep(h, 0x100u);  // ends a name: ["ab"] and ["a","b"] differ
        }
        std::optional<Names>& slot = names_[mixed(h) & (kSlots - 1)];
        // The sizes are compared before any element, which keeps the index into the stored list
        // within range. Two empty lists match without a comparison.
        if (slot && slot->size() == r.n) {
            bool same = true;
            for (std::size_t k = 0; k < r.n && same; ++k) same = sameText((*slot)[k], *TextElem::at(r.base[k]));
            // On a match the texts stay in their stack elements and go when the operands are
            // replaced.
            if (same) return *slot;
        }
        if (!slot) used_.push_back(&slot);
        // Moves the texts off the stack, so nothing after this line may look at the run again.
        slot = taken(r);
        return *slot;
    }
    // Visits only the slots that were filled. The five tables have 5120 slots between them, and a
    // small load touches few of them. Emptying used_ afterwards lets the next load list its slots
    // anew.
    void clear() {
        for (auto& u : used_) std::visit([](auto* slot) { slot->reset(); }, u);
        used_.clear();
    }

private:
    // Equality of two texts, in line: names are a few bytes long.
    static bool sameText(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    // FNV-1a over the bytes of the texts, mixed down at the end.
    static constexpr std::uint32_t kHashStart = 2166136261u;
    // The second argument is a full 32-bit number rather than a byte, because names() also passes
    // 0x100, a value no byte can have, as the mark between names.
    static std::uint32_t hashStep(std::uint32_t h, std::uint32_t b) { return (h ^ b) * 16777619u; }
    static std::uint32_t hashOn(std::uint32_t h, std::string_view s) {
        // The cast keeps bytes from 0x80 upwards positive where char is signed; otherwise they
        // would be widened with all their high bits set.
        for (char c : s) h = hashStep(h, static_cast<unsigned char>(c));
        return h;
    }
    // The slot is taken from the lowest ten bits, so the upper bits are folded into them first.
    static std::size_t mixed(std::uint32_t h) { return h ^ (h >> 15); }
    static std::size_t hashOf(std::string_view s) { return mixed(hashOn(kHashStart, s)); }
    // Variables and evars are both Expr, but they have separate tables, because a slot is read
    // back as one fixed form. The last branch takes whatever is left: a second named form of Pred
    // would land in pvars_ beside Pvar and needs a branch of its own.
    template <class H, class A>
    std::array<std::optional<H>, kSlots>& table() {
        if constexpr (std::is_same_v<A, Expr::Var>)
            return vars_;
        else if constexpr (std::is_same_v<A, Expr::Evar>)
            return evars_;
        else
            return pvars_;
    }
    std::array<std::optional<Expr>, kSlots> vars_, evars_, nums_;
    std::array<std::optional<Pred>, kSlots> pvars_;
    std::array<std::optional<Names>, kSlots> names_;
    // Pointers into the arrays above. They hold because the cache stays at one address on the
    // heap; a copied or moved cache would point into the old one.
    std::vector<std::variant<std::optional<Expr>*, std::optional<Pred>*, std::optional<Names>*>> used_;
};

// The depth counts the LeafSharing objects alive on this thread, and sharing is on while it is
// above 0. The pointer may be set while the depth is 0, so depth is the one to test.
struct LeafSharingState {
    int depth = 0;
    LeafCache* cache = nullptr;  // owned by leafCacheOwner
};
thread_local LeafSharingState leafSharing;
// Keeps the cache alive between loads. It is emptied when a load ends but freed only with the
// thread, so later loads do not allocate the tables again.
thread_local std::unique_ptr<LeafCache> leafCacheOwner;

// Outside a load each call makes a new leaf. Within one the cache pointer is set, because
// LeafSharing's constructor sees to that. The default for Text lets sharedLeaf<Expr, Expr::Var> be
// named as a constructor in a row; the one-step builders pass a view instead.
template <class H, class A, class Text = std::string>
H sharedLeaf(Text&& n) {
    if (leafSharing.depth > 0) return leafSharing.cache->named<H, A>(std::forward<Text>(n));
    return H(A{std::string(std::forward<Text>(n))});
}
Expr sharedNum(std::int32_t n) {
    if (leafSharing.depth > 0) return leafSharing.cache->num(n);
    return Expr(Expr::Num{n});
}

// Called from finishBuild after the depth check. Either branch may move the texts out of the
// stack, so it can be called once per run.
Names taken(NamesRun& r) {
    if (leafSharing.depth > 0) return leafSharing.cache->names(r.run);
    return taken(r.run);
}

// The vector is filled by push_back because an initializer list would copy the text instead of
// moving it.
Names oneName(std::string v) {
    std::vector<std::string> one;
    one.push_back(std::move(v));
    return Names(std::move(one));
}

// lnorm of the names; a strictly ascending list (as written) is its own.
Names normNames(Names vs) {
    // The order of texts (bytes unsigned, then length), compared in line:
    // names are a few bytes long.
    const auto notBefore = [](std::string_view a, std::string_view b) {
        // True when a is equal to or after b. For ab and b the first bytes decide; for a and ab
        // the shared part is equal and the lengths decide, 1 against 2, so that pair is in order.
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) > static_cast<unsigned char>(b[i]);
        return a.size() >= b.size();
    };
    // Finds the first neighbours that are not strictly ascending. The list a, b is returned as it
    // is and so stays shared with its equals, while b, a and a, a both go to lnorm.
    if (std::adjacent_find(vs.begin(), vs.end(), notBefore) == vs.end()) return vs;
    return lnorm(vs);
}

Pred mkSetPred(List<Pred> ps) { return Pred::Pset{std::move(ps)}; }

// The form of the fields given, in order: form<Pred, Pred::Imp, Pred, Pred>
// builds Pred::Imp{a, b} of its two operands.
template <class Sort, class Form, class... Fs>
Sort form(Fs... fs) {
    // The fields are filled by position, so the types listed in a row must match the form's fields
    // in number and order. Listing std::string&& passes a text by reference until it is moved into
    // its field; plain types arrive as values and are moved from there.
    return Sort(Form{std::forward<Fs>(fs)...});
}

// mkQsubst of the replacements as they lie on the stack, taken.
template <class E>
Substn<typename E::T> substOf(InPlace<E>& rs, QVars&& q) {
    // The replacements are still on the stack when this runs. They are fetched by position through
    // the function given, and q, which lay above them, has already been taken.
    return mkQsubstFrom<typename E::T>(rs.run.n, [&](std::size_t i) { return takeItem(rs.run, i); }, q);
}

// The parameters follow the written order of a theory, which is also the order of the reads in the
// codeTheory row. typedefs, obs and types share one type, as do consts and exprs, so swapping two
// of them in either place compiles and silently fills the wrong tables.
Theory mkTheory(std::string name, std::int32_t seq, Names deps, Trie<Type> typedefs, Trie<Expr> consts,
                Trie<Expr> exprs, Trie<Pred> preds, Trie<Type> obs, Trie<Precs> precs, Trie<LangSpec> lang,
                Trie<Type> types, LawTable laws, Trie<Law> conj, Trie<Proof> thms) {
    Theory t;
    t.thryName = std::move(name);
    t.thrySeqNo = seq;
    t.syntaxDeps = std::move(deps);
    t.typedefs = std::move(typedefs);
    t.consts = std::move(consts);
    t.exprs = std::move(exprs);
    t.preds = std::move(preds);
    t.obs = std::move(obs);
    t.precs = std::move(precs);
    t.lang = std::move(lang);
    t.types = std::move(types);
    t.laws = std::move(laws);
    t.conjectures = std::move(conj);
    t.theorems = std::move(thms);
    // A theory just read has no changes to save. The level is not part of the record, so it is set
    // here.
    t.modified = ModLevel::Transient;
    // The dependencies are marked first, and the language definitions are built from the theory
    // that results.
    return buildLangDefinitions(markTheoryDeps(t));
}

// The list of law tables is read and then dropped. It cannot be left out of the row, because it
// lies between the flag and the prover's text, and the reads below it would otherwise meet its
// elements.
Proof mkProof(std::string th, std::string pn, Pred goal, SideCond side, Strategy plan, bool done,
              List<LawTable> /*dropped*/, std::string prover) {
    return Proof{std::move(th), std::move(pn), std::move(goal), std::move(side), std::move(plan), done,
                 twiddledown(prover)};
}

Assoc assocOf(std::int32_t n) {
    // Any number but 1 and 2 gives AssocNone, so 0, 3 or a negative number is accepted without a
    // failure.
    if (n == 1) return Assoc::AssocLeft;
    if (n == 2) return Assoc::AssocRight;
    return Assoc::AssocNone;
}

// Fails without looking at the stack, so whatever was pushed for the map stays there.
ImportResult mapRefused(Stack&) { return importFail("import of Map not implemented!!"); }

// The one-step builders of the leaf codes: each pushes what its code's
// builder makes of the leaf the push leaves (a text, a number or a flag all
// read as a text, with its argument as written), one level deep.
template <std::size_t W, class H, class A>
bool namedLeafStep(std::string_view arg, Stack& st) {
    // Depth 1 agrees with finishBuild, which gives one level above a plain text of depth 0. The
    // argument is a view, so its bytes are copied only when a new leaf has to be made.
    st.emplace_back(std::in_place_index<W>, sharedLeaf<H, A>(arg)).depth = 1;
    return true;
}
bool numLeafStep(std::string_view arg, Stack& st) {
    // An argument that is not a number gives false with nothing pushed, so the stack is the same
    // as before the call.
    const auto n = numberOf(arg);
    if (!n) return false;
    st.emplace_back(std::in_place_index<se::Eelem>, sharedNum(*n)).depth = 1;
    return true;
}

// One row of the table below. oneStep stays null for codes without a one-step builder, which are
// all but four.
struct BuildRow {
    Code code;
    Builder build;
    OneStepBuilder oneStep = nullptr;
};

BuildTable makeTable() {
    using I = Inference;
    using S = Strategy;
    // In each row the last read listed is the top of the stack. When a row changes, its
    // constructor's parameters, its reads and the writer's order have to change together; reads of
    // equal type in the wrong order are not noticed by the compiler.
    const BuildRow rows[] = {
        // types
        {codeB, B0(Telem, Type(Type::B{}))},
        {codeZ, B0(Telem, Type(Type::Z{}))},
        {codeTprod, BK(Telem, (form<Type, Type::Tprod, List<Type>>), nl(tkType))},
        {codeTfun, BK(Telem, (form<Type, Type::Tfun, Type, Type>), tkType, tkType)},
        {codeTpfun, BK(Telem, (form<Type, Type::Tpfun, Type, Type>), tkType, tkType)},
        {codeTmap, BK(Telem, (form<Type, Type::Tmap, Type, Type>), tkType, tkType)},
        {codeTset, BK(Telem, (form<Type, Type::Tset, Type>), tkType)},
        {codeTseq, BK(Telem, (form<Type, Type::Tseq, Type>), tkType)},
        {codeTseqp, BK(Telem, (form<Type, Type::Tseqp, Type>), tkType)},
        {codeTfree, BK(Telem, (form<Type, Type::Tfree, std::string&&, List<Variant>>), tkStr, nl(tkTV))},
        {codeTvar, BK(Telem, (form<Type, Type::Tvar, std::string&&>), tkStr)},
        {codeTenv, B0(Telem, Type(Type::Tenv{}))},
        {codeTerror, BK(Telem, [](std::string&& m) { return Type(Type::Terror{std::move(m), Type::Tarb{}}); }, tkStr)},
        {codeTarb, B0(Telem, Type(Type::Tarb{}))},
        {codeTV, BK(TVelem, [](std::string&& n, List<Type> ts) { return Variant{std::move(n), std::move(ts)}; },
                    tkStr, nl(tkType))},
        // quantifier lists
        {codeQvar, BK(Qelem, [](std::string&& v) { return QVars{oneName(std::move(v)), {}}; }, tkStr)},
        {codeQlist, BK(Qelem, [](Names vs) { return QVars{normNames(std::move(vs)), {}}; }, nlStr)},
        {codeQqvar, BK(Qelem, [](std::string&& v) { return QVars{{}, oneName(std::move(v))}; }, tkStr)},
        {codeQqlist, BK(Qelem, [](Names ls) { return QVars{{}, normNames(std::move(ls))}; }, nlStr)},
        {codeQqpair, BK(Qelem, [](Names vs, Names ls) { return QVars{std::move(vs), std::move(ls)}; }, nlStr,
                        nlStr)},
        // substitutions
        {codeESubst, BK(SEelem, substOf<Elem<se::Eelem, popExpr>>, inPlace(tkExpr), tkQVars)},
        {codePSubst, BK(SPelem, substOf<Elem<se::Pelem, popPred>>, inPlace(tkPred), tkQVars)},
        // expressions
        {codeT, B0(Eelem, Expr(Expr::T{}))},
        {codeF, B0(Eelem, Expr(Expr::F{}))},
        {codeNum, BK(Eelem, sharedNum, rdNum), numLeafStep},
        {codeVar, BK(Eelem, (sharedLeaf<Expr, Expr::Var>), tkStr), namedLeafStep<se::Eelem, Expr, Expr::Var>},
        {codeProd, BK(Eelem, (form<Expr, Expr::Prod, List<Expr>>), nl(tkExpr))},
        {codeApp, BK(Eelem, (form<Expr, Expr::App, std::string&&, Expr>), tkStr, tkExpr)},
        {codeBin,
         BK(Eelem, (form<Expr, Expr::Bin, std::string&&, std::int32_t, Expr, Expr>), tkStr, rdNum, tkExpr, tkExpr)},
        {codeEqual, BK(Eelem, (form<Expr, Expr::Equal, Expr, Expr>), tkExpr, tkExpr)},
        {codeSet, BK(Eelem, (form<Expr, Expr::Set, List<Expr>>), nl(tkExpr))},
        {codeSetc, BK(Eelem, (form<Expr, Expr::Setc, QVars, Pred, Expr>), tkQVars, tkPred, tkExpr)},
        {codeSeq, BK(Eelem, (form<Expr, Expr::Seq, List<Expr>>), nl(tkExpr))},
        {codeSeqc, BK(Eelem, (form<Expr, Expr::Seqc, QVars, Pred, Expr>), tkQVars, tkPred, tkExpr)},
        {codeMap, mapRefused},
        {codeMapPairs, BK(Eelem, [](List<std::pair<Expr, Expr>> ms) { return Expr(Expr::Map{std::move(ms)}); },
                          al(popExpr, popExpr))},
        {codeCond, BK(Eelem, (form<Expr, Expr::Cond, Pred, Expr, Expr>), tkPred, tkExpr, tkExpr)},
        {codeBuild, BK(Eelem, (form<Expr, Expr::Build, std::string&&, List<Expr>>), tkStr, nl(tkExpr))},
        {codeThe, BK(Eelem, (form<Expr, Expr::The, QVars, Pred, Pred>), tkQVars, tkPred, tkPred)},
        {codeEvar, BK(Eelem, (sharedLeaf<Expr, Expr::Evar>), tkStr), namedLeafStep<se::Eelem, Expr, Expr::Evar>},
        {codeEabs, BK(Eelem, (form<Expr, Expr::Eabs, QVars, Expr>), tkQVars, tkExpr)},
        {codeEsub, BK(Eelem, (form<Expr, Expr::Esub, Expr, ESubst>), tkExpr, tkESubst)},
        {codeEerror, BK(Eelem, (form<Expr, Expr::Eerror, std::string&&>), tkStr)},
        // predicates
        {codeTRUE, B0(Pelem, Pred(Pred::TRUE{}))},
        {codeFALSE, B0(Pelem, Pred(Pred::FALSE{}))},
        {codeObs, BK(Pelem, (form<Pred, Pred::Obs, Type, Expr>), tkType, tkExpr)},
        {codeDefd, BK(Pelem, [](Expr e) { return Pred(Pred::Defd{Type::Tarb{}, e}); }, tkExpr)},
        {codeTypeOf, BK(Pelem, [](Expr e, Type t) { return Pred(Pred::TypeOf{Type::Tarb{}, e, t}); }, tkExpr, tkType)},
        {codeNot, BK(Pelem, (form<Pred, Pred::Not, Pred>), tkPred)},
        {codeAnd, BK(Pelem, [](List<Pred> ps) { return mkAnd(ps); }, nl(tkPred))},
        {codeOr, BK(Pelem, [](List<Pred> ps) { return mkOr(ps); }, nl(tkPred))},
        {codeNDC, BK(Pelem, (form<Pred, Pred::NDC, Pred, Pred>), tkPred, tkPred)},
        {codeImp, BK(Pelem, (form<Pred, Pred::Imp, Pred, Pred>), tkPred, tkPred)},
        {codeRfdBy, BK(Pelem, (form<Pred, Pred::RfdBy, Pred, Pred>), tkPred, tkPred)},
        {codeEqv, BK(Pelem, (form<Pred, Pred::Eqv, Pred, Pred>), tkPred, tkPred)},
        {codeLang,
         BK(Pelem, (form<Pred, Pred::Lang, std::string&&, std::int32_t, List<LElem>, List<SynSpec>>), tkStr, rdNum,
            nl(tkLE), nl(tkSS))},
        {codeIf, BK(Pelem, (form<Pred, Pred::If, Pred, Pred, Pred>), tkPred, tkPred, tkPred)},
        {codeComp, BK(Pelem, [](Pred a, Pred b) { return dsl::pseqc(std::move(a), std::move(b)); }, tkPred, tkPred)},
        {codeForall, BK(Pelem, (form<Pred, Pred::Forall, QVars, Pred, Pred>), tkQVars, tkPred, tkPred)},
        {codeExists, BK(Pelem, (form<Pred, Pred::Exists, QVars, Pred, Pred>), tkQVars, tkPred, tkPred)},
        {codeExists1, BK(Pelem, (form<Pred, Pred::Exists1, QVars, Pred, Pred>), tkQVars, tkPred, tkPred)},
        {codeUniv, BK(Pelem, (form<Pred, Pred::Univ, Pred>), tkPred)},
        {codeSub, BK(Pelem, (form<Pred, Pred::Sub, Pred, ESubst>), tkPred, tkESubst)},
        {codePvar, BK(Pelem, (sharedLeaf<Pred, Pred::Pvar>), tkStr), namedLeafStep<se::Pelem, Pred, Pred::Pvar>},
        {codePeabs, BK(Pelem, (form<Pred, Pred::Peabs, std::string&&, Pred>), tkStr, tkPred)},
        {codePpabs, BK(Pelem, (form<Pred, Pred::Ppabs, std::string&&, Pred>), tkStr, tkPred)},
        {codePapp, BK(Pelem, (form<Pred, Pred::Papp, Pred, Pred>), tkPred, tkPred)},
        {codePset, BK(Pelem, mkSetPred, nl(tkPred))},
        {codePsetc, BK(Pelem, (form<Pred, Pred::Psetc, Names, Pred, Pred>), nlStr, tkPred, tkPred)},
        {codePforall, BK(Pelem, (form<Pred, Pred::Pforall, Names, Pred>), nlStr, tkPred)},
        {codePexists, BK(Pelem, (form<Pred, Pred::Pexists, Names, Pred>), nlStr, tkPred)},
        {codePsub, BK(Pelem, (form<Pred, Pred::Psub, Pred, PSubst>), tkPred, tkPSubst)},
        {codePerror, BK(Pelem, (form<Pred, Pred::Perror, std::string&&>), tkStr)},
        // language elements and syntax pieces
        {codeLVar, BK(LEelem, (form<LElem, LElem::LVar, std::string&&>), tkStr)},
        {codeLType, BK(LEelem, (form<LElem, LElem::LType, Type>), tkType)},
        {codeLExpr, BK(LEelem, (form<LElem, LElem::LExpr, Expr>), tkExpr)},
        {codeLPred, BK(LEelem, (form<LElem, LElem::LPred, Pred>), tkPred)},
        {codeLList, BK(LEelem, (form<LElem, LElem::LList, List<LElem>>), nl(tkLE))},
        {codeLCount, BK(LEelem, (form<LElem, LElem::LCount, List<LElem>>), nl(tkLE))},
        {codeSSNull, B0(SSelem, SynSpec(SynSpec::SSNull{}))},
        {codeSSTok, BK(SSelem, (form<SynSpec, SynSpec::SSTok, std::string&&>), tkStr)},
        {codeSSSep, BK(SSelem, (form<SynSpec, SynSpec::SSSep, std::string&&>), tkStr)},
        // side conditions
        {codeSCtrue, B0(SCelem, SideCond(SideCond::SCtrue{}))},
        {codeSCisCond, BK(SCelem, isCond<MType::PredM>, tkStr)},
        {codeSCisCondP, BK(SCelem, isCond<MType::PredM>, tkStr)},
        {codeSCisCondE, BK(SCelem, isCond<MType::ExprM>, tkStr)},
        {codeSCisCondT, BK(SCelem, isCond<MType::TypeM>, tkStr)},
        {codeSCnotFreeInP, BK(SCelem, (freeCond<SideCond::SCnotFreeIn, MType::PredM>), nlStr, tkStr)},
        {codeSCnotFreeInE, BK(SCelem, (freeCond<SideCond::SCnotFreeIn, MType::ExprM>), nlStr, tkStr)},
        {codeSCnotFreeInT, BK(SCelem, (freeCond<SideCond::SCnotFreeIn, MType::TypeM>), nlStr, tkStr)},
        {codeSCareTheFreeOfP, BK(SCelem, (freeCond<SideCond::SCareTheFreeOf, MType::PredM>), nlStr, tkStr)},
        {codeSCareTheFreeOfE, BK(SCelem, (freeCond<SideCond::SCareTheFreeOf, MType::ExprM>), nlStr, tkStr)},
        {codeSCareTheFreeOfT, BK(SCelem, (freeCond<SideCond::SCareTheFreeOf, MType::TypeM>), nlStr, tkStr)},
        {codeSCcoverTheFreeOfP, BK(SCelem, (freeCond<SideCond::SCcoverTheFreeOf, MType::PredM>), nlStr, tkStr)},
        {codeSCcoverTheFreeOfE, BK(SCelem, (freeCond<SideCond::SCcoverTheFreeOf, MType::ExprM>), nlStr, tkStr)},
        {codeSCcoverTheFreeOfT, BK(SCelem, (freeCond<SideCond::SCcoverTheFreeOf, MType::TypeM>), nlStr, tkStr)},
        {codeSCAnd, BK(SCelem, (form<SideCond, SideCond::SCAnd, List<SideCond>>), nl(tkSC))},
        // laws
        {codeLaw, BK(LWelem, [](Pred p, SideCond sc) { return Law{std::move(p), std::move(sc)}; }, tkPred, tkSC)},
        {codeLawTable, BK(LTelem, [](LawTable lt) { return lt; }, al(popStr, popRawLaw))},
        // match types, tidy specifications, proof relations
        {codeAll, B0(MTelem, MatchType::All)},
        {codeLEqv, B0(MTelem, MatchType::LEqv)},
        {codeREqv, B0(MTelem, MatchType::REqv)},
        {codeAnte, B0(MTelem, MatchType::Ante)},
        {codeCnsq, B0(MTelem, MatchType::Cnsq)},
        {codeLCEqv, B0(MTelem, MatchType::LCEqv)},
        {codeRCEqv, B0(MTelem, MatchType::RCEqv)},
        {codeTREqv, B0(MTelem, MatchType::TREqv)},
        {codeTflt, B0(TSelem, TidySpec::Tflt)},
        {codeTsrt, B0(TSelem, TidySpec::Tsrt)},
        {codeTrdp, B0(TSelem, TidySpec::Trdp)},
        {codeTsf, B0(TSelem, TidySpec::Tsf)},
        {codeTall, B0(TSelem, TidySpec::Tall)},
        {codeIMP, B0(PRelem, ProofRel::IMP)},
        {codeEQV, B0(PRelem, ProofRel::EQV)},
        {codePMI, B0(PRelem, ProofRel::PMI)},
        // inferences
        {codeNamedLaw, BK(IFelem, [](MatchType m, std::string&& n) { return I{I::NamedLaw{m, std::move(n)}}; }, tkMT,
                          tkStr)},
        {codeNameReplace, B0(IFelem, I{I::NameReplace{}})},
        {codeNameFold, BK(IFelem, [](std::string&& n) { return I{I::NameFold{std::move(n)}}; }, tkStr)},
        {codeRecExpand, B0(IFelem, I{I::RecExpand{}})},
        {codeISubstitute, B0(IFelem, I{I::ISubstitute{}})},
        {codeAlphaSubs, BK(IFelem, [](ESubst s) { return I{I::AlphaSubs{std::move(s)}}; }, tkESubst)},
        {codeITidy, BK(IFelem, [](TidySpec t) { return I{I::ITidy{t}}; }, tkTS)},
        {codeISimplify, B0(IFelem, I{I::ISimplify{}})},
        {codeINorm, BK(IFelem, [](std::string&& n) { return I{I::INorm{std::move(n)}}; }, tkStr)},
        {codeISplit, BK(IFelem, [](List<std::int32_t> ns) { return I{I::ISplit{std::move(ns)}}; }, nl(popNum))},
        {codeIApply, B0(IFelem, I{I::IApply{}})},
        {codeUName, BK(IFelem, [](std::string&& n) { return I{I::UName{std::move(n)}}; }, tkStr)},
        {codeWitness, BK(IFelem, [](ESubst s) { return I{I::Witness{std::move(s)}}; }, tkESubst)},
        {codeBinderSplit, B0(IFelem, I{I::BinderSplit{}})},
        {codeAssertDefined, B0(IFelem, I{I::AssertDefined{}})},
        {codeStripForall, B0(IFelem, I{I::ForallStrip{}})},
        // proof parts
        {codeBinding, BK(Belem, [](Trie<Pred> p, Trie<Expr> e, Trie<QVars> q) { return Binding{p, e, {}, q}; },
                         tkPTrie, tkETrie, tkQTrie)},
        {codeBinding4,
         BK(Belem, [](Trie<Pred> p, Trie<Expr> e, Trie<Type> t, Trie<QVars> q) { return Binding{p, e, t, q}; },
            tkPTrie, tkETrie, tkKTrie, tkQTrie)},
        {codeJustification,
         BK(Jelem,
            [](ProofRel r, List<std::int32_t> path, Inference i, Binding b) {
                // The arguments arrive as values taken from the stack, so all but the small enum r
                // are moved on. The binding was on top and the relation lowest.
                return Justification{r, std::move(path), std::move(i), std::move(b)};
            },
            tkPR, nl(popNum), tkIF, tkB)},
        {codeProofStep,
         BK(STelem, [](Justification j, Pred p) { return ProofStep{std::move(j), std::move(p)}; },
            tkJ, tkPred)},
        {codeJustify, BK(ARelem, [](ProofStep s) { return Argument{Argument::Justify{std::move(s)}}; }, tkST)},
        {codeCaseAnalysis,
         BK(ARelem,
            [](bool open, List<ProofCase> cs) { return Argument{Argument::CaseAnalysis{open, buildRing(cs)}}; },
            rdFlag, nl(tkPC))},
        {codeProofCase,
         BK(PCelem, [](Pred p, ProofSection s) { return ProofCase{std::move(p), std::move(s), {}}; },
            tkPred, tkPS)},
        {codeProofSec,
         BK(PSelem, [](Pred p, List<Argument> as) { return ProofSection{std::move(p), fvClosed, std::move(as)}; },
            tkPred, nl(tkAR))},
        {codeNoStrategy, B0(SGelem, S{S::NoStrategy{}})},
        {codeReduce, BK(SGelem, [](ProofSection s) { return S{S::Reduce{std::move(s)}}; }, tkPS)},
        {codeLhs2Rhs, BK(SGelem, [](ProofSection s) { return S{S::Lhs2Rhs{std::move(s)}}; }, tkPS)},
        {codeRhs2Lhs, BK(SGelem, [](ProofSection s) { return S{S::Rhs2Lhs{std::move(s)}}; }, tkPS)},
        {codeRedBoth,
         BK(SGelem,
            [](std::int32_t n, ProofSection a, ProofSection b) { return S{S::RedBoth{n, std::move(a), std::move(b)}}; },
            rdNum, tkPS, tkPS)},
        {codeLawReduce,
         BK(SGelem,
            [](std::string&& n, SideCond sc, ProofSection s) {
                // n refers to a text held elsewhere until it is moved here, while sc and s are
                // already the lambda's own values.
                return S{S::LawReduce{std::move(n), std::move(sc), std::move(s)}};
            },
            tkStr, tkSC, tkPS)},
        {codeAssume,
         BK(SGelem, [](Pred p, Strategy s) { return S{S::Assume(std::move(p), std::move(s))}; },
            tkPred, tkSG)},
        {codeProof, BK(PFelem, mkProof, tkStr, tkStr, tkPred, tkSC, tkSG, rdFlag, nl(tkLawTable), tkStr)},
        {codeSPC, BK(PLTelem, [](Proof p, List<Theory> ts) { return ProofBundle{std::move(p), std::move(ts)}; },
                     tkPF, nl(tkPX))},
        {codeTheory, BK(THelem, mkTheory, tkStr, rdNum, nlStr, tkKTrie, tkETrie, tkETrie, tkPTrie,
                        tkKTrie, tkOTrie, tkGTrie, tkKTrie, tkLawTable, tkLTrie, tkTTrie)},
        // alphabets, precedence entries, named tables
        {codeAlphabet, BK(ALelem, [](Names ns) { return mkAlpha(ns); }, nlStr)},
        {codePrecs, BK(OPelem, [](std::int32_t p, std::int32_t a) { return Precs{p, assocOf(a)}; }, rdNum, rdNum)},
        {codeATrie, +[](Stack& st) { return buildTableWith<se::ATelem>(st, tkAL); }},
        {codeKTrie, +[](Stack& st) { return buildTableWith<se::KTelem>(st, tkType); }},
        {codePTrie, +[](Stack& st) { return buildTableWith<se::PTelem>(st, tkPred); }},
        {codeETrie, +[](Stack& st) { return buildTableWith<se::ETelem>(st, tkExpr); }},
        {codeQTrie, +[](Stack& st) { return buildTableWith<se::QTelem>(st, tkQVars); }},
        {codeTTrie, +[](Stack& st) { return buildTableWith<se::TTelem>(st, tkPF); }},
        {codeLTrie, +[](Stack& st) { return buildTableWith<se::CTelem>(st, tkLaw); }},
        {codeOTrie, +[](Stack& st) { return buildTableWith<se::OTelem>(st, tkOP); }},
        {codeGTrie, +[](Stack& st) { return buildTableWith<se::GTelem>(st, popLS); }},
    };
    BuildTable t;
    // Rows are entered one by one and their order has no meaning for lookups, since add refuses a
    // second row for the same code.
    for (const BuildRow& r : rows) t.add(r.code, BuildEntry{r.build, r.oneStep});
    return t;
}

}  // namespace

// Open addressing: a code goes into the slot its key asks for or the next free one after it,
// wrapping at the end. With kSlots - 1 and 0 both taken, a code starting at the last slot ends up
// at 1.
void BuildTable::add(std::string_view code, BuildEntry e) {
    // A bad code is a mistake in makeTable and not in the text being read, so it ends the program
    // instead of returning an import failure.
    if (code.empty() || code.size() > kMaxCodeLen)
        fatal("build code \"" + std::string(code) + "\" has no place in the build table");
    if (find(code)) fatal("build code \"" + std::string(code) + "\" is in the build table twice");
    // A key of 0 marks a free slot, so no code may have that key. The search ends only at a free
    // slot, which means kSlots must stay larger than the number of codes.
    std::size_t i = slot(key(code));
    while (keys_[i] != 0) i = (i + 1) % kSlots;
    keys_[i] = key(code);
    entries_[i] = e;
    ++size_;
}

const BuildTable& buildTable() {
    // Built on the first call and only then. The language makes this initialisation happen once
    // even when several threads call together, and the table is const afterwards.
    static const BuildTable table = makeTable();
    return table;
}

LeafSharing::LeafSharing() {
    // Only the outermost object on a thread finds the depth at 0, and only the first load there
    // finds no cache. Nested objects just count, so they share the leaves of the outer load.
    if (leafSharing.depth++ == 0 && !leafSharing.cache) {
        leafCacheOwner = std::make_unique<LeafCache>();
        leafSharing.cache = leafCacheOwner.get();
    }
}
LeafSharing::~LeafSharing() {
    // Leaves are dropped when the outermost object goes, not before, so an inner load cannot empty
    // the cache under an outer one. Terms already built keep their leaves.
    if (--leafSharing.depth == 0) leafSharing.cache->clear();
}

// Builds the table if nothing has asked for it yet, so calling this also runs the checks in add
// over every row.
std::size_t buildTableSize() { return buildTable().size(); }

}  // namespace pel
