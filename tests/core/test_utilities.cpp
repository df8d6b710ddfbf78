/*
 * Checks the general helpers: sets and association lists kept as sorted lists, finite relations,
 * tuple and list functions, fresh numbers, and text, number and trace output. Many cases settle
 * what a plain equality would hide, namely which of two equal elements survives, which argument a
 * combining function gets first, and whether an unchanged list is handed back itself. Tagged
 * elements and functions such as 10 * a + b make these choices visible. Calls that must end the
 * program are in the DeathTest suites, and the trace tests capture both output streams to show
 * which one is written.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/Utilities.h"

using namespace pel;

namespace {

// Compares by key only; the tag shows which of several equal elements
// survived an operation.
struct Tagged {
    int key;
    char tag;
    // Both operators are written by hand because a custom three-way comparison does not supply ==.
    // They must agree, or elements equal in order would not be equal as values.
    friend bool operator==(const Tagged& a, const Tagged& b) { return a.key == b.key; }
    friend std::strong_ordering operator<=>(const Tagged& a, const Tagged& b) { return a.key <=> b.key; }
};

// Key and tag are joined for each element, so "1y2x" shows order and survivors in one text.
std::string tags(const List<Tagged>& xs) {
    std::string s;
    for (const auto& x : xs) s += std::to_string(x.key) + x.tag;
    return s;
}

using IL = List<int>;
using SL = List<std::string>;
using AL = AList<std::string, int>;
using Rel = ERel<int>;

}  // namespace

// ---------------------------------------------------------------------------
// Sets

TEST(Sets, Normalise) {
    EXPECT_EQ(lnorm(IL{}), IL{});
    EXPECT_EQ(lnorm(SL{"b", "a", "b"}), (SL{"a", "b"}));
    // The earliest of equal elements survives.
    EXPECT_EQ(tags(lnorm(List<Tagged>{{2, 'x'}, {1, 'y'}, {2, 'z'}, {1, 'w'}})), "1y2x");
}

TEST(Sets, MergeAndInsert) {
    IL unsorted{3, 1, 2};
    // An empty side returns the other list itself, without sorting it. The unsorted input makes
    // this visible and shows that the arguments are expected in normal form already.
    EXPECT_TRUE(mrgnorm(IL{}, unsorted).sameAs(unsorted));
    EXPECT_TRUE(mrgnorm(unsorted, IL{}).sameAs(unsorted));
    // Of equal elements the second list's is kept.
    EXPECT_EQ(tags(mrgnorm(List<Tagged>{{1, 'a'}, {3, 'c'}}, List<Tagged>{{2, 'b'}, {3, 'C'}})), "1a2b3C");
    EXPECT_EQ(mrgnorm(IL{1, 4, 6}, IL{2, 4, 5, 7}), (IL{1, 2, 4, 5, 6, 7}));
    IL xs{1, 3};
    // An element already present gives back the same list rather than an equal copy.
    EXPECT_TRUE(insnorm(3, xs).sameAs(xs));
    EXPECT_EQ(insnorm(2, xs), (IL{1, 2, 3}));
    EXPECT_EQ(insnorm(0, xs), (IL{0, 1, 3}));
    EXPECT_EQ(insnorm(5, xs), (IL{1, 3, 5}));
    // The element in the list wins over the inserted one, which matches mrgnorm if the new element
    // is seen as its first list.
    EXPECT_EQ(tags(insnorm(Tagged{3, 'n'}, List<Tagged>{{3, 'o'}})), "3o");
}

TEST(Sets, MembershipAndSubsets) {
    EXPECT_TRUE(subsetOf(IL{}, IL{1}));
    EXPECT_TRUE(subsetOf(IL{}, IL{}));
    EXPECT_FALSE(subsetOf(IL{1}, IL{}));
    EXPECT_TRUE(subsetOf(IL{2, 5}, IL{1, 2, 3, 5}));
    // The 4 falls between 3 and 5; in a sorted list the search can end there. The next case runs
    // past the end instead.
    EXPECT_FALSE(subsetOf(IL{2, 4}, IL{1, 2, 3, 5}));
    EXPECT_FALSE(subsetOf(IL{6}, IL{1, 5}));
    EXPECT_TRUE(elemn(3, IL{1, 3, 5}));
    EXPECT_FALSE(elemn(4, IL{1, 3, 5}));
    EXPECT_FALSE(elemn(9, IL{1, 3, 5}));
    EXPECT_FALSE(elemn(1, IL{}));
}

TEST(Sets, Duplicates) {
    // Each occurrence after the first is reported, in the order met: the second 3, the third 3,
    // then the second 1. The input need not be sorted.
    EXPECT_EQ(dupsOf(IL{3, 1, 3, 2, 3, 1}), (IL{3, 3, 1}));
    EXPECT_EQ(dupsOf(IL{1, 2, 3}), IL{});
    EXPECT_EQ(dupsOf(IL{}), IL{});
    EXPECT_EQ(dupsOf(IL{4, 4}), IL{4});
}

// ---------------------------------------------------------------------------
// Association lists

TEST(AssocLists, NormaliseAndMerge) {
    // The entry that came first keeps its value, so k stays 1, and the result is sorted by key.
    EXPECT_EQ(alnorm(AL{{"k", 1}, {"j", 2}, {"k", 3}}), (AL{{"j", 2}, {"k", 1}}));
    // The value from the first argument becomes the tens digit, so 12 and 34 below prove the order
    // in which f is called; 21 would mean it was swapped.
    auto f = [](int a, int b) { return 10 * a + b; };
    EXPECT_EQ(almrgnorm(f, AL{{"a", 1}}, AL{{"a", 2}}), (AL{{"a", 12}}));
    EXPECT_EQ(almrgnorm(f, AL{{"a", 1}, {"c", 3}}, AL{{"b", 2}, {"c", 4}, {"d", 5}}),
              (AL{{"a", 1}, {"b", 2}, {"c", 34}, {"d", 5}}));
    AL only{{"x", 1}};
    EXPECT_TRUE(almrgnorm(f, AL{}, only).sameAs(only));
    // The second list wins where both have the key.
    EXPECT_EQ(aloverride(AL{{"a", 1}, {"b", 2}}, AL{{"b", 5}}), (AL{{"a", 1}, {"b", 5}}));
    // The new value goes in as the first argument of f: 10 * 9 + 1 = 91. For an absent key f plays
    // no part and 9 is stored as given.
    EXPECT_EQ(alinsnorm(f, std::string("a"), 9, AL{{"a", 1}}), (AL{{"a", 91}}));
    EXPECT_EQ(alinsnorm(f, std::string("b"), 9, AL{{"a", 1}, {"c", 3}}), (AL{{"a", 1}, {"b", 9}, {"c", 3}}));
    EXPECT_EQ(alinsnorm(f, std::string("d"), 9, AL{{"a", 1}}), (AL{{"a", 1}, {"d", 9}}));
}

TEST(AssocLists, Glue) {
    // The same key with different values makes the whole result absent. An equal value is no
    // conflict and is kept once.
    EXPECT_EQ(alglue(AL{{"a", 1}}, AL{{"a", 2}}), std::nullopt);
    EXPECT_EQ(alglue(AL{{"a", 1}}, AL{{"a", 1}, {"b", 2}}), (AL{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(alglue(AL{{"b", 1}}, AL{{"a", 0}, {"c", 2}}), (AL{{"a", 0}, {"b", 1}, {"c", 2}}));
    EXPECT_EQ(alglue(AL{}, AL{{"z", 1}}), (AL{{"z", 1}}));
}

TEST(AssocLists, Lookups) {
    AL sorted{{"a", 1}, {"c", 3}};
    using Split = std::pair<std::optional<int>, AL>;
    // The pair holds the value found and the list without that entry; a missing key gives no value
    // and the full list.
    EXPECT_EQ(alkpSplit(sorted, std::string("b")), (Split{std::nullopt, sorted}));
    EXPECT_EQ(alkpSplit(sorted, std::string("c")), (Split{3, AL{{"a", 1}}}));
    EXPECT_EQ(alkpSplit(sorted, std::string("a")), (Split{1, AL{{"c", 3}}}));
    EXPECT_EQ(alkpSplit(AL{}, std::string("a")), (Split{std::nullopt, AL{}}));
    EXPECT_EQ(alookupOrd(sorted, std::string("c")), 3);
    // The key b would lie between a and c, and z after both, which covers the two ways an ordered
    // search can miss.
    EXPECT_EQ(alookupOrd(sorted, std::string("b")), std::nullopt);
    EXPECT_EQ(alookupOrd(sorted, std::string("z")), std::nullopt);
    // Unsorted lists: the earlier entry wins.
    AL twice{{"k", 1}, {"j", 0}, {"k", 2}};
    EXPECT_EQ(alookup(twice, std::string("k")), 1);
    EXPECT_EQ(alookup(twice, std::string("q")), std::nullopt);
    // The lists are tried in turn: the first lacks k, the second answers 7, and the 1 in the third
    // is not used.
    EXPECT_EQ(aslookup(List<AL>{AL{{"a", 1}}, AL{{"k", 7}}, twice}, std::string("k")), 7);
    EXPECT_EQ(aslookup(List<AL>{}, std::string("k")), std::nullopt);
    AList<std::string, std::string> ren{{"x", "y"}};
    // A key without an entry stands for itself, so the call always yields a usable value.
    EXPECT_EQ(areplace(ren, std::string("x")), "y");
    EXPECT_EQ(areplace(ren, std::string("z")), "z");
}

TEST(AssocLists, MapsAndComparisons) {
    // Entry order is kept even when the keys are unsorted, since the keys do not change.
    EXPECT_EQ(maparng([](int v) { return v * 2; }, AL{{"b", 1}, {"a", 2}}), (AL{{"b", 2}, {"a", 4}}));
    // Values match when their last digits do, so success shows that the given comparison is used
    // and not ==.
    auto same = [](int a, int b) { return a % 10 == b % 10; };
    EXPECT_TRUE(samealist(same, AL{{"a", 1}}, AL{{"a", 11}}));
    EXPECT_FALSE(samealist(same, AL{{"a", 1}}, AL{{"b", 1}}));
    // Lengths must agree too; a common beginning is not enough.
    EXPECT_FALSE(samealist(same, AL{{"a", 1}}, AL{{"a", 1}, {"b", 2}}));
    EXPECT_TRUE(samelist(same, IL{1, 2}, IL{21, 12}));
    EXPECT_FALSE(samelist(same, IL{1}, IL{1, 2}));
}

// ---------------------------------------------------------------------------
// Relations

TEST(Relations, TransitiveClosure) {
    EXPECT_EQ(ereltclose(Rel{{1, {2}}, {2, {3}}, {3, {}}}), (Rel{{1, {2, 3}}, {2, {3}}, {3, {}}}));
    // On a cycle each element reaches itself through the other, so 1 gets {1, 2}. This is what
    // makes both appear in the kernel on the next lines.
    Rel cyc = ereltclose(Rel{{1, {2}}, {2, {1}}});
    EXPECT_EQ(cyc, (Rel{{1, {1, 2}}, {2, {1, 2}}}));
    EXPECT_EQ(erelrkernel(cyc), (IL{1, 2}));
    // A longer chain needs several doubling rounds.
    EXPECT_EQ(ereltclose(Rel{{1, {2}}, {2, {3}}, {3, {4}}, {4, {5}}}),
              (Rel{{1, {2, 3, 4, 5}}, {2, {3, 4, 5}}, {3, {4, 5}}, {4, {5}}}));
    // The closure adds no entry for 3, which occurs in an image only. The reflexive closure below
    // does add one, because 3 must then be related to itself.
    EXPECT_EQ(ereltclose(Rel{{1, {3}}}), (Rel{{1, {3}}}));
    EXPECT_EQ(erelrclose(Rel{{1, {3}}}), (Rel{{1, {1, 3}}, {3, {3}}}));
}

TEST(Relations, BuildingAndQuerying) {
    EXPECT_EQ(snglerel(1, 2), (Rel{{1, {2}}}));
    EXPECT_EQ(snglerelrefl(4), (Rel{{4, {4}}}));
    // The image given may be unsorted and hold duplicates; it is normalised on the way in.
    EXPECT_EQ(smerel(1, IL{3, 2, 3}), (Rel{{1, {2, 3}}}));
    EXPECT_EQ(inserel(2, 5, Rel{{1, {3}}, {2, {4}}}), (Rel{{1, {3}}, {2, {4, 5}}}));
    EXPECT_EQ(inserel(0, 1, Rel{{1, {3}}, {2, {4}}}), (Rel{{0, {1}}, {1, {3}}, {2, {4}}}));
    EXPECT_EQ(inserel(9, 1, Rel{{1, {3}}}), (Rel{{1, {3}}, {9, {1}}}));
    // An absent element looks up as an empty image, so the lookup alone cannot tell it from an
    // entry whose image is empty.
    EXPECT_EQ(erlookup(Rel{{1, {3}}}, 2), IL{});
    EXPECT_EQ(ereldom(mterel<int>()), IL{});
    Rel r{{2, {7}}, {1, {5, 9}}};  // entry order kept by ereldom
    EXPECT_EQ(ereldom(r), (IL{2, 1}));
    EXPECT_EQ(erelrng(Rel{{1, {5, 9}}, {2, {3, 5}}}), (IL{3, 5, 9}));
    EXPECT_EQ(erelelems(Rel{{1, {5, 9}}, {2, {3, 5}}}), (IL{1, 2, 3, 5, 9}));
    EXPECT_EQ(mrgerel(Rel{{1, {2}}, {3, {4}}}, Rel{{1, {5}}, {2, {6}}}), (Rel{{1, {2, 5}}, {2, {6}}, {3, {4}}}));
}

TEST(Relations, MapsAndComposition) {
    // An element whose image leads nowhere keeps its entry with an empty image, so composition
    // does not shrink the domain.
    EXPECT_EQ(erelcomp(Rel{{1, {2}}}, mterel<int>()), (Rel{{1, {}}}));
    // For 1 the images of 2 and 3 are joined, {7} and {5, 7} giving {5, 7}. The 9 has no entry in
    // the second relation, and its entry for 8 is never reached.
    EXPECT_EQ(erelcomp(Rel{{1, {2, 3}}, {4, {9}}}, Rel{{2, {7}}, {3, {5, 7}}, {8, {1}}}),
              (Rel{{1, {5, 7}}, {4, {}}}));
    // Both elements are sent to "c", so their images merge into one sorted image.
    ERel<std::string> byName{{"1", {"3"}}, {"2", {"1"}}};
    EXPECT_EQ(ereldmap([](const std::string&) { return std::string("c"); }, byName),
              (ERel<std::string>{{"c", {"1", "3"}}}));
    // The merged entry carries the image of the earliest entry.
    EXPECT_EQ(ereldmap([](const Tagged& t) { return Tagged{0, t.tag}; },
                       ERel<Tagged>{{{1, 'a'}, {}}, {{2, 'b'}, {}}})
                  .front()
                  .first.tag,
              'a');
    // 3, 4 and 6 become 0, 1 and 0, and the image is normalised again after the mapping.
    EXPECT_EQ(erelrmap([](int x) { return x % 3; }, Rel{{1, {3, 4, 6}}}), (Rel{{1, {0, 1}}}));
}

// ---------------------------------------------------------------------------
// Tuples and lists

TEST(Tuples, SelectorsAndMaps) {
    auto t3 = std::make_tuple(1, std::string("b"), 'c');
    EXPECT_EQ(fst3(t3), 1);
    EXPECT_EQ(snd3(t3), "b");
    EXPECT_EQ(thd3(t3), 'c');
    auto t4 = std::make_tuple(1, 2, 3, 4);
    // Each selector is weighted by a different power of ten, so two swapped selectors would change
    // the sum.
    EXPECT_EQ(fst4(t4) + snd4(t4) * 10 + thd4(t4) * 100 + frt4(t4) * 1000, 4321);
    auto t5 = std::make_tuple(1, 2, 3, 4, 5);
    EXPECT_EQ(fst5(t5) + snd5(t5) * 10 + thd5(t5) * 100 + frt5(t5) * 1000 + fth5(t5) * 10000, 54321);
    EXPECT_EQ(twist(std::pair<int, std::string>{1, "a"}), (std::pair<std::string, int>{"a", 1}));
    AL xs{{"a", 1}, {"b", 2}};
    EXPECT_EQ(mapsnd([](int v) { return v + 1; }, xs), (AL{{"a", 2}, {"b", 3}}));
    EXPECT_EQ(mapfst([](const std::string& k) { return k.size(); }, xs),
              (List<std::pair<std::size_t, int>>{{1, 1}, {1, 2}}));
}

TEST(Lists, TotalOperations) {
    // These accept the empty list and return it empty, so callers need no check of their own.
    EXPECT_EQ(tinit(IL{}), IL{});
    EXPECT_EQ(ttail(IL{}), IL{});
    EXPECT_EQ(tinit(IL{1, 2, 3}), (IL{1, 2}));
    EXPECT_EQ(ttail(IL{1, 2, 3}), (IL{2, 3}));
    EXPECT_EQ(stripPrefix(SL{"a", "b"}, SL{"a", "b", "c"}), SL{"c"});
    // The b occurs later in the list, but only a match at the start counts. A prefix longer than
    // the list also gives no value.
    EXPECT_EQ(stripPrefix(SL{"b"}, SL{"a", "b", "c"}), std::nullopt);
    EXPECT_EQ(stripPrefix(SL{}, SL{"a"}), SL{"a"});
    EXPECT_EQ(stripPrefix(SL{"a", "b"}, SL{"a"}), std::nullopt);
    EXPECT_EQ(stripPrefix("ab", "abc"), "c");
    EXPECT_EQ(stripPrefix("b", "abc"), std::nullopt);
    // The argument order is the reverse of stripPrefix: the list comes first and the prefix
    // second. A wrong prefix is fatal here instead of giving no value.
    EXPECT_EQ(dropPrefix(IL{1, 2, 3}, IL{1, 2}), IL{3});
    EXPECT_EQ(dropPrefix(IL{1, 2}, IL{}), (IL{1, 2}));
    EXPECT_EQ(dropPrefix("_PLT_x", "_PLT_"), "x");
}

TEST(ListsDeathTest, DropPrefixOfNonPrefix) {
    // The star is escaped so that the pattern matches the literal text -*- in the message.
    EXPECT_DEATH(dropPrefix(IL{1, 2}, IL{2}), "-\\*-");
    EXPECT_DEATH(dropPrefix(IL{1}, IL{1, 2}), "-\\*-");
    EXPECT_DEATH(dropPrefix("ab", "b"), "-\\*-");
}

TEST(Misc, EitherConvergeSwitch) {
    Either<int, std::string> l = 1, r = std::string("x");
    EXPECT_TRUE(isLeft(l));
    EXPECT_FALSE(isRight(l));
    EXPECT_TRUE(isRight(r));
    // The result is the image, after one application when it already is a fixed point.
    int calls = 0;
    // The function counts its calls so that the test can tell one application from two.
    auto halve = [&](int v) {
        ++calls;
        return v / 2;
    };
    EXPECT_EQ(converge([](int a, int b) { return a == b; }, halve, 0), 0);
    EXPECT_EQ(calls, 1);
    // The comparison gets the older value first. It fails for 5 and 2, holds for 2 and 1, and the
    // newer value 1 is returned. With the arguments swapped it would hold at once and give 20.
    EXPECT_EQ(converge([](int a, int b) { return a - b <= 1; }, halve, 40), 1);  // 40,20,10,5,2,1
    int tested = 0;
    auto ext = [&](const std::string& suffix) {
        // The suffix is captured by value because the returned test outlives the call to ext; the
        // counter is captured by reference so that all the tests share it.
        return std::function<bool(const std::string&)>([&, suffix](const std::string& s) {
            ++tested;
            // The length is checked first, as the subtraction would wrap round for a text shorter
            // than the suffix.
            return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
        });
    };
    // Cases are tried in list order and the first whose test holds supplies the result.
    List<DispatchCase<std::string, int>> cases{
        caseOf<std::string, int>(ext(".teoric"), [](const std::string&) { return 1; }),
        caseOf<std::string, int>(ext(".uttxt"), [](const std::string&) { return 2; }),
        caseOf<std::string, int>(ext(".txt"), [](const std::string&) { return 3; }),
    };
    auto dflt = [](const std::string& s) { return -static_cast<int>(s.size()); };
    EXPECT_EQ(switchOn(std::string("a.uttxt"), cases, dflt), 2);
    EXPECT_EQ(tested, 2);  // the third test is never evaluated
    // No suffix matches, so the default gets the value itself and returns -3. The size is cast to
    // int before the minus sign, as it is unsigned.
    EXPECT_EQ(switchOn(std::string("abc"), cases, dflt), -3);
}

// ---------------------------------------------------------------------------
// Fresh numbers

TEST(Unique, NumbersInOrder) {
    // Describes three draws without making any; numbers appear only when it is run with a starting
    // counter. Captures are by value because each inner step is returned from the lambda that
    // received its number.
    auto three = bindUnique(newu(), [](std::int32_t a) {
        return bindUnique(newu(), [a](std::int32_t b) {
            return mapUnique([a, b](std::int32_t c) { return std::vector<std::int32_t>{a, b, c}; }, newu());
        });
    });
    EXPECT_EQ(runu(0, three), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(runu(40, three), (std::vector<std::int32_t>{40, 41, 42}));
    // Called directly, it returns the next unused counter first and the value second: 5, 6 and 7
    // are used and 8 is next. runu gives the value alone.
    EXPECT_EQ(three(5).first, 8);
    EXPECT_EQ(runu(3, returnUnique(std::string("x"))), "x");
    // A returned constant uses up no number, so the counter stays at 7.
    EXPECT_EQ(returnUnique(1)(7).first, 7);

    UniqueSupply s(10);
    EXPECT_EQ(s.next(), 10);
    // The supply starts the action at its current counter and then takes over the counter that
    // comes back, so single draws and whole actions can be mixed without repeats.
    EXPECT_EQ(s.run(three), (std::vector<std::int32_t>{11, 12, 13}));
    // Looking does not consume: the following next call still yields 14.
    EXPECT_EQ(s.peek(), 14);
    EXPECT_EQ(s.next(), 14);
    UniqueSupply top(std::numeric_limits<std::int32_t>::max() - 1);
    // This is the last number that can be drawn. Handing it out moves the counter to the maximum,
    // and a draw from there is fatal because the counter cannot be raised.
    EXPECT_EQ(top.next(), std::numeric_limits<std::int32_t>::max() - 1);
}

TEST(UniqueDeathTest, CounterOverflow) {
    EXPECT_DEATH(runu(std::numeric_limits<std::int32_t>::max(), newu()), "overflow");
    EXPECT_DEATH(UniqueSupply(std::numeric_limits<std::int32_t>::max()).next(), "overflow");
}

// ---------------------------------------------------------------------------
// Names, text and numbers

TEST(Names, SplitVarName) {
    using P = std::pair<std::string, std::string>;
    // The split falls before the first character that is not a letter, and the rest is kept whole:
    // "xy12z" gives "12z", with its final letter. Letters are judged as Unicode characters, so the
    // modifier letter belongs to the root and the subscript digit does not.
    const std::vector<std::pair<std::string, P>> cases = {
        {"x'", {"x", "'"}},   {"xy12z", {"xy", "12z"}}, {"1x", {"", "1x"}},     {"", {"", ""}},
        {"ok_1", {"ok", "_1"}}, {"αβ'", {"αβ", "'"}},     {"Σx₁", {"Σx", "₁"}}, {"ʰx", {"ʰx", ""}},
    };
    for (const auto& [name, want] : cases) EXPECT_EQ(splitVarName(name), want) << name;
    // The two functions return the halves of the same split, and joined they give back the name.
    EXPECT_EQ(stripDecor("xy12z"), "xy");
    EXPECT_EQ(stripRoot("xy12z"), "12z");
}

TEST(Text, Trim) {
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(trim(""), "");
    EXPECT_EQ(trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(trim("\u00A0x\u2003"), "x");  // no-break space and em space
    // Leading space is removed and the rest reversed, so the trailing space ends up in front.
    // Applying the function twice would trim both ends and restore the order.
    EXPECT_EQ(trimtr("  abc "), " cba");
    EXPECT_EQ(trimtr(" αβ"), "βα");  // reversed by character, not by byte
}

TEST(Numbers, Getint) {
    // The smallest 32-bit value reports text that is not a number. It is also the result for
    // "-2147483648", so the two cannot be told apart by the result.
    const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"", kMin},          {"42", 42},           {"-7", -7},          {"12a", kMin},
        {"a12", kMin},       {"-", kMin},          {"--5", 5},          {"0", 0},
        {"007", 7},          {"2147483647", 2147483647}, {"2147483648", kMin}, {"-2147483648", kMin},
        {"4294967297", 1},   {" 1", kMin},         {"+1", kMin},        {"-x", kMin},
    };
    // Arithmetic wraps modulo 2 to the 32nd: 4294967297 gives 1, and 2147483648 lands on kMin.
    // Each leading minus negates once more, so "--5" is 5; a plus sign or a space is refused.
    for (const auto& [text, want] : cases) EXPECT_EQ(getint(text), want) << '"' << text << '"';
}

TEST(Numbers, Getnum) {
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"", -1}, {"3", 3}, {"3 ", -1}, {"-3", -1}, {"x", -1}, {"0010", 10}, {"4294967296", 0},
    };
    // Here -1 reports failure and digits alone are accepted, so "-3" fails rather than giving -3.
    // Large values wrap as above, 4294967296 giving 0.
    for (const auto& [text, want] : cases) EXPECT_EQ(getnum(text), want) << '"' << text << '"';
}

// ---------------------------------------------------------------------------
// Texts, traces and printers

TEST(Texts, StandardTexts) {
    EXPECT_EQ(textOf(-5), "-5");
    // Quotes inside the text are escaped, so the output reads as a source literal.
    EXPECT_EQ(textOf(std::string("a\"b")), "\"a\\\"b\"");
    EXPECT_EQ(textOf(true), "true");
    EXPECT_EQ(textOf(U'x'), "'x'");
    EXPECT_EQ(textOf('x'), "'x'");
    EXPECT_EQ(textOf(std::string_view("v")), "\"v\"");
    EXPECT_EQ(textOf(IL{}), "[]");
    // The forms nest: the list writes its brackets and each pair its own text, with the string
    // quoted inside.
    EXPECT_EQ(textOf(AL{{"a", 1}}), "[(\"a\",1)]");
    EXPECT_EQ(textOf(std::optional<int>()), "absent");
    EXPECT_EQ(textOf(std::make_tuple(1, 2, 3)), "(1,2,3)");
    EXPECT_EQ(textOf(Unit{}), "()");
}

namespace dshowtest {
struct Leaf {
    std::string name;
};
// Declared in the namespace of Leaf so that argument-dependent lookup finds it from the library
// templates, which come from a header included before this function exists.
std::string dshow(const Leaf& l) { return "<" + l.name + ">"; }
}  // namespace dshowtest

TEST(Texts, DebugTextsOfPairs) {
    using dshowtest::Leaf;
    // The concept holds for a type with a dshow and for pairs of such types. There is no general
    // fallback, so int is rejected at compile time.
    static_assert(Dshow<Leaf>);
    static_assert(Dshow<std::pair<Leaf, Leaf>>);
    static_assert(!Dshow<int>);
    EXPECT_EQ(dshow(std::pair{Leaf{"p"}, Leaf{"q"}}), "FIRST:\n<p>\nSECOND\n<q>");
    // Pairs recurse without indentation, so nesting shows only in the order of the labels.
    EXPECT_EQ(dshow(std::pair{std::pair{Leaf{"a"}, Leaf{"b"}}, Leaf{"c"}}),
              "FIRST:\nFIRST:\n<a>\nSECOND\n<b>\nSECOND\n<c>");
}

TEST(Traces, WriteToStandardError) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(dbg("n=", 5), 5);
    EXPECT_EQ(dbg("s: ", std::string("x")), "x");
    // The condition is false for 2, so nothing is written, but the value still comes back; a trace
    // can be put around an expression without changing it.
    EXPECT_EQ(cdbg([](int v) { return v > 3; }, "big ", 2), 2);
    EXPECT_EQ(cdbg([](int v) { return v > 3; }, "big ", 4), 4);
    // The text comes from the given function and replaces the standard text of the value, so 3
    // appears as three stars.
    EXPECT_EQ(dbgsh([](int v) { return std::string(static_cast<std::size_t>(v), '*'); }, "stars ", 3), 3);
    EXPECT_EQ(ddbg("leaf ", dshowtest::Leaf{"z"}).name, "z");
    // Reading the captured text also ends the capture. Both streams must be released, because
    // GoogleTest permits only one active capture for each.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "n=5\ns: \"x\"\nbig 4\nstars ***\nleaf <z>\n");
    EXPECT_EQ(out, "");
}

TEST(Traces, ConsoleAndListPrinters) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    toConsole("Saving state...");
    // Elements are numbered from 0, and strings appear in their quoted standard text. shList
    // writes the same frame without numbers.
    shNList(SL{"a", "b"});
    shList(IL{1, 2});
    // An empty list still prints both bracket lines.
    shList(IL{});
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out,
              "Saving state...\n"
              "[[\n0 : \"a\"\n1 : \"b\"\n]]\n"
              "[[\n1\n2\n]]\n"
              "[[\n]]\n");
    EXPECT_EQ(err, "");
}

TEST(FatalDeathTest, WritesMessageAndAborts) {
    // The anchors demand the whole error output: the message and one line break, with nothing
    // before or after.
    EXPECT_DEATH(fatal("mapP cannot handle focii"), "^mapP cannot handle focii\n$");
}
