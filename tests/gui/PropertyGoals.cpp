/*
 * Writes fixed and random goals as text, for proof steps to be tried on and compared in models.
 * The two generators recurse by depth and return pairs, a text and a rewrite of it, so that
 * joining the halves by == gives a goal with a reason to hold. goal() returns bare text, while the
 * goals made elsewhere carry the keys that set the focus before their first '|'. Choices come from
 * the random source, so the order of draws decides which goals a seed gives, and a draw added or
 * moved changes those after it.
 */
#include "PropertyGoals.h"

#include <functional>
#include <set>

#include "engine/FreeVars.h"
#include "syntax/Print.h"

namespace pel::property {

namespace {

std::string paren(const std::string& t) { return "(" + t + ")"; }

}  // namespace

// ---- Mathematics ---------------------------------------------------------------------------------

std::vector<std::string> MathGoals::directed() const {
    // The text before the first '|' is the keys, possibly none, and the rest is the goal; a later
    // '|', as in a set comprehension, belongs to the goal.
    std::vector<std::string> out{"|exists x @ b", "|(exists x @ (x = y) /\\ P) == (P[ y//x ])",
                                 "|forall x,y @ (x = y) => A", "1|(x = y) == (y = x)"};
    // The levels add up: 1 brings arithmetic, 2 sets and 3 sequences, each keeping the goals of
    // the levels under it.
    if (level_ >= 1) {
        out.push_back("111|(x + 0) * y = x * y");
        out.push_back("111|(x + y) * z = z * (y + x)");
        out.push_back("1|DEFD(x / y) == (y /= 0)");
    }
    if (level_ >= 2) {
        out.push_back("111|card {x} + y = 1 + y");
        out.push_back("1|({x} = {0}) == (forall x @ (x in {x}) == (x in {0}))");
        out.push_back("1|({x} subseteq {0}) == (forall x @ (x in {x}) => (x in {0}))");
        out.push_back("1|({x,y} = s) == (forall v @ (v in {x,y}) == (v in s))");
        out.push_back("1|(x in { y | y in s @ y + 1 }) == (exists y @ (y in s) /\\ (x = y + 1))");
    }
    // These goals need a term without a value, so they wait for both the flag and division, which
    // comes with level 1.
    if (undefinedTerms_ && level_ >= 1) {
        // An undefined term where a law drops or equates it, and a witness
        // only an undefined term would be.
        out.push_back("1|((x / y) = (x / y)) == DEFD(x / y)");
        // At x = 0 the term 1 / x has no value, so the equation is FALSE when read two-valued; a
        // step that dropped the factor to get 0 = 0 would make it TRUE.
        out.push_back("1|((1 / x) * 0 = 0) == DEFD(1 / x)");
        out.push_back("|exists x @ ~(DEFD(x))");
        // An abstraction applied to such a term, whose variable stands for
        // it in the body; an argument put under a substitution of one.
        out.push_back("111|((!\\ b @ DEFD(b)) (x / x = 1)) == DEFD(x / x = 1)");
        out.push_back("12|((!! P @ P[ 1 / x//y ]) (y = y)) == DEFD(1 / x)");
    }
    if (level_ >= 3) {
        out.push_back("111|len (x : xs) = 1 + len xs");
        out.push_back("1|(null (x : xs)) == FALSE");
        out.push_back("111|elems (x : []) = {x}");
    }
    return out;
}

// The main predicate has depth 2 or 3, one more than d. Of the eight picks, two give that
// predicate alone and one equates it with an unrelated one, so those goals may well be false; the
// other five equate the halves of one pair. p is drawn before the pick, so its draws are spent in
// each case.
std::string MathGoals::goal() {
    const int d = 1 + static_cast<int>(r_.pick(2));
    const Pair p = pred(d + 1);
    switch (r_.pick(8)) {
        case 0:
        case 1: return p.first;
        case 2: return paren(p.first) + " == " + paren(pred(d).first);
        default: return paren(p.first) + " == " + paren(p.second);
    }
}

std::string MathGoals::intVar() {
    static const std::vector<std::string> vs{"x", "y", "z", "n"};
    return r_.one(vs);
}

// Recursion ends at depth 0. Level 0 ends it at once, as it has no arithmetic, and a chance draw
// may end it sooner, so terms vary in size below the depth asked for.
MathGoals::Pair MathGoals::integer(int d) {
    if (d <= 0 || level_ == 0 || r_.chance(3)) {
        // Literals are 0, 1 or 2, one for each value of the integers modulo 3 that mathMeaning
        // sets up.
        const std::string t = r_.chance(3) ? std::to_string(r_.pick(3)) : intVar();
        if (level_ == 0 || !r_.chance(4)) return same(t);
        static const std::vector<std::string> units{"(@ + 0)", "(0 + @)", "(@ * 1)", "(1 * @)", "(@ - 0)", "(@ / 1)"};
        // With t = x and the unit (@ * 1) the other half is (x * 1). Which half holds the longer
        // text is drawn too, so units turn up on either side of a goal.
        std::string alt = r_.one(units);
        alt.replace(alt.find('@'), 1, t);
        return r_.chance(2) ? Pair{t, alt} : Pair{alt, t};
    }
    const Pair a = integer(d - 1), b = integer(d - 1);
    // The bound opens the cases by level: 0 to 4 are arithmetic, 5 and 6 need sets, 7 and 8 need
    // sequences. A new case has to be numbered within the bound of its level, and the later ones
    // shift.
    switch (r_.pick(level_ >= 3 ? 9 : level_ >= 2 ? 7 : 5)) {
        case 0: return {paren(a.first + " + " + b.first), paren(b.second + " + " + a.second)};
        case 1: return {paren(a.first + " * " + b.first), paren(b.second + " * " + a.second)};
        case 2: return {paren(a.first + " - " + b.first), paren(a.second + " + neg " + paren(b.second))};
        case 3: {
            const Pair c = integer(d - 1);
            // Regroups the sum: a = x, b = y and c = 2 give ((x + y) + 2) and (x + (y + 2)).
            return {paren(paren(a.first + " + " + b.first) + " + " + c.first),
                    paren(a.second + " + " + paren(b.second + " + " + c.second))};
        }
        case 4: return {paren(a.first + " / " + b.first), paren(a.second + " / " + b.second)};
        case 5: {
            const Pair s = set(d - 1);
            return {"card " + paren(s.first), "card " + paren(s.second)};
        }
        case 6: return {"card {" + a.first + "}", "1"};
        case 7: {
            const Pair l = sequence(d - 1);
            return {"len " + paren(a.first + " : " + l.first), paren("1 + len " + paren(l.second))};
        }
        default: {
            const Pair l = sequence(d - 1);
            // hd of a : l is a, so l occurs in the first half only and its rewrite is dropped.
            return {"hd " + paren(a.first + " : " + l.first), a.second};
        }
    }
}

// Reached from level 2 up, since integer and atom call it only in cases their bounds open there.
// Elements of a leaf set come from integer(0), so they are plain terms or unit forms such as (x +
// 0).
MathGoals::Pair MathGoals::set(int d) {
    if (d <= 0 || r_.chance(3)) {
        switch (r_.pick(4)) {
            case 0: return same(r_.chance(2) ? "s" : "t");
            case 1: return same("{}");
            case 2: {
                const Pair a = integer(0);
                return {"{" + a.first + "}", "{" + a.second + "}"};
            }
            default: {
                const Pair a = integer(0), b = integer(0);
                // Swaps the elements: x and 1 give {x,1} and {1,x}. The two draws may be equal,
                // which writes a set with a duplicate.
                return {"{" + a.first + "," + b.first + "}", "{" + b.second + "," + a.second + "}"};
            }
        }
    }
    const Pair a = set(d - 1), b = set(d - 1);
    switch (r_.pick(level_ >= 3 ? 6 : 5)) {
        case 0: return {paren(a.first + " union " + b.first), paren(b.second + " union " + a.second)};
        case 1: return {paren(a.first + " intsct " + b.first), paren(b.second + " intsct " + a.second)};
        case 2: return {paren(a.first + " \\ " + b.first), paren(a.second + " \\ " + b.second)};
        // v is no name that intVar draws, so binding it here captures nothing in a's text; a
        // comprehension nested inside a binds its own v.
        case 3: return {"{ v | v in " + a.first + " @ v + 1 }", "{ v | v in " + a.second + " @ 1 + v }"};
        case 4: return {"{ v | v in " + a.first + " @ v }", a.second};
        default: {
            const Pair l = sequence(d - 1);
            return {"elems " + paren(l.first), "elems " + paren(l.second)};
        }
    }
}

// Reached from level 3 up. Joining a sequence to [] and taking tl of a : l both shrink to l in the
// second half, so an element drawn for the first half may have no counterpart in the second.
MathGoals::Pair MathGoals::sequence(int d) {
    if (d <= 0 || r_.chance(3)) {
        switch (r_.pick(3)) {
            case 0: return same(r_.chance(2) ? "xs" : "ys");
            case 1: return same("[]");
            default: {
                const Pair a = integer(0);
                return {"[" + a.first + "]", paren(a.second + " : []")};
            }
        }
    }
    const Pair a = integer(0);
    const Pair l = sequence(d - 1);
    switch (r_.pick(4)) {
        case 0: return {paren(a.first + " : " + l.first), paren(a.second + " : " + l.second)};
        case 1: return {paren("[] ++ " + l.first), l.second};
        case 2: return {"tl " + paren(a.first + " : " + l.first), l.second};
        default: {
            const Pair m = sequence(d - 1);
            return {paren(l.first + " ++ " + m.first), paren(l.second + " ++ " + m.second)};
        }
    }
}

// Each term can lack a value, through a divisor that may be 0 or through hd of a sequence that may
// be empty; the hd forms need level 3. Some draws have no value anywhere, such as (x / 0), (hd
// []), or (x / (x - x)) when intVar gives the same name twice.
std::string MathGoals::partialTerm() {
    const std::string v = intVar();
    switch (r_.pick(level_ >= 3 ? 5 : 3)) {
        case 0: return "(1 / " + v + ")";
        case 1: return "(" + intVar() + " / " + (r_.chance(2) ? "0" : v) + ")";
        case 2: return "(" + v + " / (" + v + " - " + intVar() + "))";
        case 3: return "(hd " + std::string(r_.chance(2) ? "[]" : "xs") + ")";
        // tl takes off the v just put in front, so the term is hd of what follows: (hd (tl (x :
        // []))) is hd [], and with xs the value depends on whether xs is empty.
        default: return "(hd (tl (" + v + " : " + std::string(r_.chance(2) ? "[]" : "xs") + ")))";
    }
}

// Atoms over a term that may be undefined, each paired with what it means
// read two-valued (an observation of an undefined term FALSE).
MathGoals::Pair MathGoals::undefinable() {
    // t carries its own brackets and defd adds a pair: t = (1 / x) gives DEFD((1 / x)). Apart from
    // the default, each case sets a use of t against defd, so a new case needs a text that is TRUE
    // where t has a value and FALSE where it has none.
    const std::string t = partialTerm();
    const std::string defd = "DEFD" + paren(t);
    switch (r_.pick(13)) {
        case 0: return {paren(t + " = " + t), defd};
        case 1: return {paren(t + " * 0 = 0"), defd};
        case 2: return {paren("0 * " + t + " = 0"), defd};
        case 3: return {paren(t + " - " + t + " = 0"), defd};
        case 4: return {"DEFD" + paren(t + " = " + t), defd};
        case 5: return {"DEFD" + paren(t + " * 0"), defd};
        // The term put for a variable by a substitution, which the steps
        // inside its body must not read as defined.
        case 6: {
            const std::string v = intVar();
            return {"(DEFD(" + v + ") /\\ TRUE)[" + t + "//" + v + "]", defd};
        }
        case 7: {
            const std::string v = intVar();
            return {"(" + v + " = " + v + ")[" + t + "//" + v + "]", defd};
        }
        // Put in by an application: the abstraction's variable stands for
        // the term in its body, or the argument's variable under the body's
        // substitution of it.
        case 8: {
            const std::string v = intVar();
            return {"((!\\ " + v + " @ DEFD(" + v + ") /\\ TRUE) " + t + ")", defd};
        }
        case 9: {
            const std::string v = intVar();
            return {"((!\\ " + v + " @ " + v + " * 0 = 0) " + t + ")", defd};
        }
        case 10: {
            const std::string v = intVar();
            // The substitution sits in the abstraction's body and v in the argument, so the term
            // reaches v only once the argument has been put for P.
            return {"((!! P @ P[" + t + "//" + v + "]) (DEFD(" + v + ") /\\ TRUE))", defd};
        }
        case 11: {
            const std::string v = intVar();
            return {"((!! P @ P[" + t + "//" + v + "]) (" + v + " = " + v + "))", defd};
        }
        default: {
            const std::string v = intVar();
            return same("~DEFD(" + v + ")");
        }
    }
}

std::string MathGoals::applicationGoal() {
    if (!undefinedTerms_ || level_ == 0) return "";
    const std::string t = partialTerm();
    const std::string v = intVar();
    // w has to differ from v: with both z, the body would read exists z @ z = z and lose the term.
    // t may still contain w, as (1 / z) does when w is z, so reducing the application has a name
    // clash to avoid.
    const std::string w = v == "z" ? "y" : "z";
    const std::string defd = "DEFD" + paren(t);
    switch (r_.pick(6)) {
        case 0: return "111|((!\\ " + v + " @ DEFD(" + v + ")) " + t + ") == " + defd;
        case 1: return "111|((!\\ " + v + " @ " + v + " = " + v + ") " + t + ") == " + defd;
        case 2: return "111|((!\\ " + v + " @ " + v + " * 0 = 0) " + t + ") == " + defd;
        case 3: return "111|((!\\ " + v + " @ exists " + w + " @ " + w + " = " + v + ") " + t + ") == " + defd;
        case 4: return "12|((!! P @ P[" + t + "//" + v + "]) (DEFD(" + v + "))) == " + defd;
        default: return "12|((!! P @ P[" + t + "//" + v + "]) (" + v + " = " + v + ")) == " + defd;
    }
}

// Gives one goal for each shape the level allows, so four at levels 1 and 2 and eight from level
// 3, and none without undefined terms. The goals have no == at the top, so their text states no
// expected answer.
std::vector<std::string> MathGoals::substitutionGoals() {
    if (!undefinedTerms_ || level_ == 0) return {};
    // @v an integer variable, @t a term that may be undefined with a part
    // (1 / @v, hd xs, ...), @s a sequence that may be undefined.
    struct Shape {
        int level;
        const char* keysAndGoal;
    };
    static const Shape shapes[] = {
        {1, "1|(DEFD(@v) /\\ P)[ @t//@v ]"},
        {1, "1|(P /\\ (@v = @v))[ @t//@v ]"},
        {1, "21|(DEFD(@v) /\\ P)[ @t//@v ]"},
        {1, "22|(DEFD(@v) /\\ TRUE)[ @t//@v ]"},
        {3, "11|(len ys = 0)[ @s//xs ]"},
        {3, "11|(hd ys = z)[ @s//xs ]"},
        {3, "111|(len (xs ++ ys) = 0)[ @t//x ]"},
        {3, "111|(y / lst (xs ++ [z]) /= 0)[ @t//x ]"},
    };
    std::vector<std::string> out;
    for (const Shape& sh : shapes) {
        // The shapes over sequences are skipped until the level has the operators they use.
        if (sh.level > level_) continue;
        std::string g = sh.keysAndGoal;
        // Drawn once per shape so that its @v markers all name one variable; otherwise the
        // substitution could miss the atom it has to reach.
        const std::string v = intVar();
        for (std::size_t at; (at = g.find('@')) != std::string::npos;) {
            const char c = g[at + 1];
            g.replace(at, 2, c == 'v' ? v : c == 't' ? partialTerm() : "tl " + std::string(r_.chance(2) ? "[]" : "zs"));
        }
        out.push_back(g);
    }
    return out;
}

// Terms directly in an atom have depth 1 at most, so deep goals come from pred. i and j are drawn
// before the case is picked and go unused in some, such as the relations and the sequence cases.
MathGoals::Pair MathGoals::atom() {
    static const std::vector<std::string> relations{"P", "A", "B", "Q"};
    if (undefinedTerms_ && level_ >= 1 && r_.chance(4)) return undefinable();
    const Pair i = integer(level_ >= 1 ? 1 : 0), j = integer(level_ >= 1 ? 1 : 0);
    // Level 0 opens five cases, level 1 adds DEFD of a quotient, level 2 the five on sets and
    // level 3 the three on sequences.
    switch (r_.pick(level_ >= 3 ? 14 : level_ >= 2 ? 11 : level_ >= 1 ? 6 : 5)) {
        case 0: return same(r_.one(relations));
        case 1: return same(r_.chance(2) ? "b" : "c");
        case 2: return same(r_.chance(2) ? "TRUE" : "FALSE");
        case 3: return {paren(i.first + " = " + j.first), paren(j.second + " = " + i.second)};
        case 4: return {paren(i.first + " /= " + j.first), "~" + paren(i.second + " = " + j.second)};
        case 5: return {"DEFD" + paren(i.first + " / " + j.first), paren(j.second + " /= 0")};
        case 6: {
            const Pair s = set(1);
            return {paren(i.first + " in " + s.first), paren(i.second + " in " + s.second)};
        }
        case 7: return {paren(i.first + " in {" + j.first + "}"), paren(i.second + " = " + j.second)};
        case 8: {
            const Pair s = set(1), t = set(1);
            // Membership spreads over the union: with i = x and the sets s and t, the halves are
            // (x in (s union t)) and ((x in s) \/ (x in t)).
            return {paren(i.first + " in " + paren(s.first + " union " + t.first)),
                    paren(paren(i.second + " in " + s.second) + " \\/ " + paren(i.second + " in " + t.second))};
        }
        case 9: {
            const Pair s = set(1), t = set(1);
            // Inclusion here, and equality in the next case, unfold to a forall over v. Neither
            // set has v free, since set writes it only under its own binder, so the quantifier
            // captures nothing.
            return {paren(s.first + " subseteq " + t.first),
                    "(forall v @ (v in " + s.second + ") => (v in " + t.second + "))"};
        }
        case 10: {
            const Pair s = set(1), t = set(1);
            return {paren(s.first + " = " + t.first), "(forall v @ (v in " + s.second + ") == (v in " + t.second + "))"};
        }
        case 11: {
            const Pair l = sequence(1);
            return {"null " + paren(l.first), paren(l.second + " = []")};
        }
        case 12: {
            const Pair l = sequence(1), m = sequence(1);
            return {paren(l.first + " <<= " + m.first), paren(l.second + " <<= " + m.second)};
        }
        default: {
            const Pair l = sequence(1), m = sequence(1);
            return {paren(l.first + " = " + m.first), paren(m.second + " = " + l.second)};
        }
    }
}

// Connectives come back without outer brackets, so whoever puts the text beside an operator has to
// bracket it, as goal() and the cases below do. a is drawn before the case is picked, and the
// default, which covers two of the twelve picks, discards it for a fresh atom.
MathGoals::Pair MathGoals::pred(int d) {
    if (d <= 0) return atom();
    const Pair a = pred(d - 1);
    auto binder = [&]() -> std::string {
        // The names bound are ones the terms and atoms also draw, so a binder can catch real
        // occurrences in its body. Set and sequence names wait for the levels that have them.
        if (level_ >= 2 && r_.chance(6)) return r_.chance(2) ? "s" : "t";
        if (level_ >= 3 && r_.chance(6)) return "xs";
        const std::string v = intVar();
        if (!r_.chance(3)) return v;
        // The second name never repeats v: z is paired with y, and the other variables with z.
        return v + "," + (r_.chance(2) ? "b" : v == "z" ? "y" : "z");
    };
    switch (r_.pick(12)) {
        case 0: return {"~" + paren(a.first), "~" + paren(a.second)};
        case 1: {
            const Pair b = pred(d - 1);
            return {paren(a.first) + " /\\ " + paren(b.first), paren(b.second) + " /\\ " + paren(a.second)};
        }
        case 2: {
            const Pair b = pred(d - 1);
            return {paren(a.first) + " \\/ " + paren(b.first), paren(a.second) + " \\/ " + paren(b.second)};
        }
        case 3: {
            const Pair b = pred(d - 1);
            return {paren(a.first) + " => " + paren(b.first), "~" + paren(a.second) + " \\/ " + paren(b.second)};
        }
        case 4: {
            const Pair b = pred(d - 1);
            return {paren(a.first) + " == " + paren(b.first), paren(b.second) + " == " + paren(a.second)};
        }
        case 5:
        case 6:
        case 7: {
            static const std::vector<std::string> quantifiers{"forall", "exists", "exists1"};
            const std::string q = quantifiers[r_.pick(3)];
            const std::string vs = binder();
            if (r_.chance(3)) {
                const Pair rng = atom();
                return {paren(q + " " + vs + " | " + rng.first + " @ " + a.first),
                        paren(q + " " + vs + " | " + rng.second + " @ " + a.second)};
            }
            return {paren(q + " " + vs + " @ " + a.first), paren(q + " " + vs + " @ " + a.second)};
        }
        case 8: {
            const std::string v = intVar();
            const Pair e = integer(1);
            return {paren(paren(a.first) + "[ " + e.first + "//" + v + " ]"),
                    paren(paren(a.second) + "[ " + e.second + "//" + v + " ]")};
        }
        case 9: {
            // The one-point rule: v is not free in the number it is equal to.
            const std::string v = intVar();
            const std::string e = std::to_string(r_.pick(3));
            return {paren("exists " + v + " @ (" + v + " = " + e + ") /\\ " + paren(a.first)),
                    paren(paren(a.second) + "[ " + e + "//" + v + " ]")};
        }
        default: return atom();
    }
}

// ---- Relations -----------------------------------------------------------------------------------

std::vector<std::string> RelationGoals::directed() const {
    switch (f_) {
        case Family::Utp:
            return {"1|(c' /\\ P) ; Q == c' /\\ (P ; Q)",
                    "1|P ; (Q /\\ b) == (P ; Q) /\\ b",
                    "1|(P /\\ b) ; Q == P ; (b' /\\ Q)",
                    "1|(P /\\ c') ; Q == P ; (b /\\ Q)",
                    "1|(P /\\ c') ; Q == P ; (c /\\ Q)",
                    "1|(b /\\ P) ; Q == b /\\ (P ; Q)",
                    "1|[[ P \\/ Q => R ]] == [[ P => R ]] /\\ [[ Q => R ]]"};
        case Family::Design:
            return {"1|(x' = xm) ; (x = 1) == (xm = 1)",
                    "1|(forall a,c,d,e,f,g,h,i @ ok') == [[ ok' ]]",
                    "1|[[ ok' ]] == (forall ok,ok',x,x',y,y',z,z' @ ok')",
                    "1|(P |- Q) == (P |- P /\\ Q)",
                    "|(P |= Q) /\\ (Q |= R) => (P |= R)"};
        case Family::Reactive:
            // R2 puts tr0 ++ (tr' -- tr) for tr': its argument's tr' is
            // undefined where tr is no prefix of tr'.
            return {"12|R2(DEFD(tr')) == (tr <<= tr')", "1|CSP2(Q) == P ; JAY", "1|(ok' = ok0) ; ok == ok0",
                    "1|(ok' /\\ P) ; Q == ok' /\\ (P ; Q)", "1|CSP2(Q) == Q ; JAY",
                    "1|(tr' = tr0) ; (tr = tr') == (tr0 = tr')", "1|R1(R1(P)) == R1(P)",
                    "12|R2(tr' = tr') == (tr <<= tr')"};
        case Family::Algebra:
            return {"1|DIV ; II == DIV", "1|II ; DIV == DIV", "|~ok /\\ II == DIV", "1|GROW ; STET == GROW"};
    }
    return {};
}

// The depth is 1 or 2, without the extra level MathGoals adds. One pick gives a predicate alone,
// one equates two unrelated predicates, and the other six equate the halves of one pair.
std::string RelationGoals::goal() {
    const int d = 1 + static_cast<int>(r_.pick(2));
    const Pair p = pred(d);
    switch (r_.pick(8)) {
        case 0: return p.first;
        case 1: return paren(p.first) + " == " + paren(pred(d).first);
        default: return paren(p.first) + " == " + paren(p.second);
    }
}

// Undashed names only, since the condition of <| |> speaks of the state before. A condition with
// an operator carries its own brackets, so that pred can write ~ in front of it: ~(x = 1) negates
// the whole equation.
std::string RelationGoals::condition() {
    switch (f_) {
        case Family::Utp: return r_.one(std::vector<std::string>{"b", "c", "ok", "(x = 1)"});
        case Family::Design: return r_.one(std::vector<std::string>{"ok", "(x = 1)", "(y = z)"});
        case Family::Reactive:
        case Family::Algebra: return r_.one(std::vector<std::string>{"ok", "wait"});
    }
    return "ok";
}

// The halves are separate draws and need not agree; they may be P and FALSE. A caller may
// therefore use only one of them, as pred does at depth 0, where it puts the first on both sides.
RelationGoals::Pair RelationGoals::atom() {
    static const std::vector<std::string> utp{"P", "Q", "R", "b", "c", "b'", "c'", "ok", "ok'", "(x = 1)",
                                              "(x' = x)", "TRUE", "FALSE"};
    static const std::vector<std::string> design{"P", "Q", "ok", "ok'", "(x = 1)", "(x' = x)", "(x' = xm)",
                                                 "(y' = y)", "(z = 0)", "TRUE"};
    static const std::vector<std::string> reactive{"P", "Q", "ok", "ok'", "wait", "wait'", "(tr' = tr)",
                                                   "(tr <<= tr')", "(ref' = ref)", "JAY", "STET", "II",
                                                   "DIV", "GROW", "(ok' = ok0)", "DEFD(tr')", "(tr' = tr')"};
    static const std::vector<std::string> algebra{"GROW", "DIV", "RSTET", "STET", "II", "ok", "ok'"};
    switch (f_) {
        case Family::Utp: return {r_.one(utp), r_.one(utp)};
        case Family::Design: return {r_.one(design), r_.one(design)};
        case Family::Reactive: return {r_.one(reactive), r_.one(reactive)};
        case Family::Algebra: return {r_.one(algebra), r_.one(algebra)};
    }
    return {"TRUE", "TRUE"};
}

// Operands go beside operators without new brackets, so a text returned here has to be an atom, be
// bracketed, or be closed by its own form, as ~(...), [[ ... ]] and CSP2(...) are. b is drawn even
// for the cases that use only a.
RelationGoals::Pair RelationGoals::pred(int d) {
    if (d <= 0) {
        const std::string a = atom().first;
        return {a, a};
    }
    const Pair a = pred(d - 1), b = pred(d - 1);
    // Picks 0 to 6 are rewrites shared by the families; 7 to 9 leave this switch and go on to the
    // family's own cases.
    switch (r_.pick(10)) {
        case 0: {
            const Pair c = pred(d - 1);
            return {paren(paren(a.first + " ; " + b.first) + " ; " + c.first),
                    paren(a.second + " ; " + paren(b.second + " ; " + c.second))};
        }
        case 1: return {paren(a.first + " ; " + b.first), paren(a.second + " ; " + b.second)};
        case 2: return {paren(a.first + " /\\ " + b.first), paren(b.second + " /\\ " + a.second)};
        case 3: return {paren(a.first + " \\/ " + b.first), paren(a.second + " \\/ " + b.second)};
        case 4: return {"~" + paren(a.first), "~" + paren(a.second)};
        case 5: {
            const std::string c = condition();
            // Swapping the branches negates the condition: P, ok and Q give (P <| ok |> Q) and (Q
            // <| ~ok |> P).
            return {paren(a.first + " <| " + c + " |> " + b.first), paren(b.second + " <| ~" + c + " |> " + a.second)};
        }
        case 6: return {paren(a.first + " => " + b.first), paren("~" + paren(a.second) + " \\/ " + b.second)};
        default: break;
    }
    switch (f_) {
        case Family::Utp:
            switch (r_.pick(5)) {
                case 0: return {paren(paren("b /\\ " + a.first) + " ; " + b.first), paren("b /\\ " + paren(a.second + " ; " + b.second))};
                case 1: return {paren(a.first + " ; " + paren(b.first + " /\\ c'")), paren(paren(a.second + " ; " + b.second) + " /\\ c'")};
                // c' speaks of the state where the first relation ends and the second starts, so
                // it crosses ; as the undashed c. In the two cases above, the condition moves out
                // of ; unchanged, because b is about the start of the whole and c' about its end.
                case 2: return {paren(paren(a.first + " /\\ c'") + " ; " + b.first), paren(a.second + " ; " + paren("c /\\ " + b.second))};
                case 3: return {paren("FALSE ; " + a.first), "FALSE"};
                default: return {"[[ " + a.first + " ]]", "[[ " + a.second + " ]]"};
            }
        case Family::Design:
            switch (r_.pick(3)) {
                case 0: return {paren(a.first + " |- " + b.first), paren(paren("ok /\\ " + a.second) + " => " + paren("ok' /\\ " + b.second))};
                case 1: return {paren(a.first + " |= " + b.first), "[[ " + b.second + " => " + a.second + " ]]"};
                // The closure written out: the forall names ok, x, y, z and their dashed forms, so
                // another name, such as xm in an atom, stays free in the second half.
                default: return {"[[ " + a.first + " ]]", "(forall ok,ok',x,x',y,y',z,z' @ " + a.second + ")"};
            }
        case Family::Reactive:
            switch (r_.pick(5)) {
                case 0: return {"CSP2" + paren(a.first), paren(a.second + " ; JAY")};
                case 1: return {"CSP1" + paren(a.first), paren(a.second + " \\/ DIV")};
                case 2: return {"R1" + paren(a.first), paren(a.second + " /\\ GROW")};
                case 3: return {"R2" + paren(a.first), "R2" + paren(a.second)};
                default: return {"R3" + paren(a.first), paren("II <| wait |> " + a.second)};
            }
        case Family::Algebra: return {paren(a.first + " ; " + b.first), paren(a.second + " ; " + b.second)};
    }
    return a;
}

// ---- Binders over defined names, closures over free variables --------------------------------

std::string RelationGoals::binderGoal() {
    // Utp gives an empty string, which a caller has to skip. Design returns from its own block,
    // and Reactive and Algebra share the goals after the switch.
    switch (f_) {
        case Family::Utp: return "";
        case Family::Design: {
            // n is no observation: the closure leaves it free, and a
            // substitution, an abstraction or a binder reaches it.
            static const std::vector<std::string> bodies{"(x = n) \\/ (n = 1)", "(x' = n)", "ok /\\ (n = 0)",
                                                         "(x = n) /\\ P", "ok' \\/ (n = 1)"};
            const std::string body = r_.one(bodies);
            // Either a number or a name the closure binds: with x put for n and no renaming, (x =
            // n) under [[ ]] would turn into x = x.
            const std::string value = r_.chance(2) ? std::to_string(r_.pick(2)) : r_.chance(2) ? "y" : "x";
            switch (r_.pick(4)) {
                // Not a theorem for each draw: the body (x = n) \/ (n = 1) and the value 1 give [[
                // (x = 1) \/ (1 = 1) ]] on the left, which is true, while the right side still
                // depends on n.
                case 0: return "1|([[ " + body + " ]])[" + value + "//n] == [[ " + body + " ]]";
                case 1: return "1|((!\\ n @ [[ " + body + " ]])(" + value + ")) == [[ " + body + " ]]";
                case 2: return "1|(forall n @ [[ " + body + " ]]) == [[ " + body + " ]]";
                // Keys 1 1 stop at the closure, with n's value given only by the conjunct beside
                // it.
                default: return "11|([[ " + body + " ]] /\\ (n = " + value + ")) == (n = " + value + ")";
            }
        }
        case Family::Reactive:
        case Family::Algebra: break;
    }
    // A name the theories define as a predicate, or one they leave open,
    // bound by an abstraction applied to an argument: inside it, the name
    // is the argument. Keys 1 1 1 1 reach it: the left side, the
    // abstraction, its body, the body's first part.
    static const std::vector<std::string> constants{"II", "GROW", "STET", "DIV", "JAY", "SKIP", "R", "CHAOS"};
    static const std::vector<std::string> applied{"R1", "R2", "R3", "CSP1", "CSP2", "R"};
    static const std::vector<std::string> args{"FALSE", "TRUE", "ok", "wait", "(ok /\\ wait)", "P", "BEE"};
    static const std::vector<std::string> rest{"(x = 1)", "ok'", "P", "wait'", "TRUE"};
    const std::string arg = r_.one(args);
    const std::string other = r_.one(rest);
    // The first form is what the applications below reduce to, with arg in place of the bound
    // name. The second has no tie to arg, so a goal with it need not hold.
    const std::string rhs = r_.chance(2) ? "(" + arg + " /\\ " + other + ")" : "((DIV \\/ ok' /\\ STET) /\\ " + other + ")";
    switch (r_.pick(6)) {
        case 0:
        case 1: {
            const std::string n = r_.one(constants);
            return "1111|((!! " + n + " @ " + n + " /\\ " + other + ")(" + arg + ")) == " + rhs;
        }
        case 2: {
            const std::string n = r_.one(applied);
            // The argument is an abstraction that ignores its own X, so the bound name applied to
            // P reduces to arg whatever P is.
            return "1111|((!! " + n + " @ " + n + "(P) /\\ " + other + ")(!! X @ " + arg + ")) == " + rhs;
        }
        case 3: {
            const std::string n = r_.one(constants);
            return "111|(Forall " + n + " @ " + n + " /\\ " + other + ") == " + rhs;
        }
        case 4: {
            // The second-order binders are outside the models' fragment:
            // their steps are tried, not compared.
            const std::string n = r_.one(constants);
            return "111|(Exists " + n + " @ " + n + " \\/ " + other + ") == " + rhs;
        }
        default: {
            // The definitions that apply the open R: a part named R here
            // would narrow them.
            static const std::vector<std::string> uses{"PHI(TRUE)", "PHI(P)", "CHAOS", "SKIP"};
            return "21|" + r_.one(uses) + " == ((!! Q @ Q)(" + arg + " /\\ TRUE))";
        }
    }
}

// ---- Binders over the names definitions use ---------------------------------------------------

std::vector<std::pair<Name, Name>> namesDefinitionsUse(const TheoryStack& s) {
    // Each pair is a name and a defined name whose definition has the first one free, so the first
    // is the one to bind. The set drops repeats, as when two theories define m and both
    // definitions use n, and its sorting keeps a seed's picks independent of the order in which
    // the definitions are listed.
    std::set<std::pair<Name, Name>> out;
    // A definition that uses its own name gives no pair for it, since a binder of that name would
    // catch the use of m itself.
    for (const Trie<Pred>& t : envPreds(s))
        for (const auto& [m, def] : flattenTrie(t))
            for (const Name& n : predFreePVars(def))
                if (n != m) out.emplace(n, m);
    return std::vector<std::pair<Name, Name>>(out.begin(), out.end());
}

// uses must have an entry, as one pair is drawn from it. n is bound, or substituted for, around m,
// whose own text does not show n, and the right side leaves m as it is. The last shape also writes
// n itself, so arg takes its place there.
std::string definitionBinderGoal(Rand& r, const std::vector<std::pair<Name, Name>>& uses) {
    static const std::vector<std::string> args{"FALSE", "TRUE", "ok", "wait", "(ok /\\ wait')", "P"};
    static const std::vector<std::string> rest{"ok'", "P", "wait'", "TRUE"};
    const auto& [n, m] = r.one(uses);
    const std::string arg = r.one(args);
    const std::string other = r.one(rest);
    switch (r.pick(5)) {
        case 0: return "111|((!! " + n + " @ " + m + ")(" + arg + ")) == " + m;
        case 1: return "1111|((!! " + n + " @ " + m + " /\\ " + other + ")(" + arg + ")) == (" + m + " /\\ " + other + ")";
        // The same goal as the first shape, with the focus one step higher: on the abstraction
        // instead of its body.
        case 2: return "11|((!! " + n + " @ " + m + ")(" + arg + ")) == " + m;
        case 3: return "11|(" + m + "[ " + arg + "//" + n + " ]) == " + m;
        default: return "1|((!! " + n + " @ " + m + " \\/ " + n + ")(" + arg + ")) == (" + m + " \\/ " + arg + ")";
    }
}

// ---- Binders around a use of a definition that names the bound name ----------------------------

std::vector<std::string> definitionUseGoals(Rand& r, const TheoryStack& s, std::size_t each) {
    // Sorts the uses into three lists: definitions that are abstractions and so take an argument,
    // the other definitions used by name, and those others again with their text written out. The
    // parameter each caps the goals from one list, so a call returns at most three times that
    // many.
    struct Use {
        Name n, m;
        Pred def;
    };
    std::vector<Use> applied, named, written;
    std::set<Name> seen;
    for (const Trie<Pred>& t : envPreds(s))
        for (const auto& [m, def] : flattenTrie(t)) {
            // The first definition met for a name is the one kept. The name is marked before its
            // uses are looked at, so a later definition is skipped even when the first yields no
            // use.
            if (!seen.insert(m).second) continue;
            for (const Name& n : predFreePVars(def)) {
                if (n == m) continue;
                (def.is<Pred::Ppabs>() ? applied : named).push_back(Use{n, m, def});
                if (!def.is<Pred::Ppabs>()) written.push_back(Use{n, m, def});
            }
        }
    static const std::vector<std::string> args{"FALSE", "TRUE", "ok", "(ok /\\ wait')", "P"};
    std::vector<std::string> out;
    auto some = [&](std::vector<Use>& uses, const std::function<std::string(const Use&, const std::string&)>& goal) {
        // Draws without repeats: an entry is erased once its goal is written, and a short list
        // ends the loop early. With each = 4 and two entries, two goals come out.
        for (std::size_t i = 0; i < each && !uses.empty(); ++i) {
            const std::size_t k = r.pick(uses.size());
            out.push_back(goal(uses[k], r.one(args)));
            uses.erase(uses.begin() + static_cast<std::ptrdiff_t>(k));
        }
    };
    some(applied, [&](const Use& u, const std::string& arg) {
        // When x is the bound name, n occurs both as the written argument, which the abstraction
        // binds, and within m's definition, for which only the name m stands in the goal.
        const std::string x = r.chance(2) ? u.n : r.chance(2) ? "P" : "TRUE";
        const std::string use = u.m + "(" + x + ")";
        return "111|((!! " + u.n + " @ " + use + ")(" + arg + ")) == " + use;
    });
    some(named, [](const Use& u, const std::string& arg) {
        return "111|((!! " + u.n + " @ " + u.m + ")(" + arg + ")) == " + u.m;
    });
    some(written, [](const Use& u, const std::string& arg) {
        // With the definition's text in the body, its n lies under the binder by plain scoping and
        // arg takes its place, while the right side keeps the name m.
        return "111|((!! " + u.n + " @ " + predText(u.def) + ")(" + arg + ")) == " + u.m;
    });
    return out;
}

// ---- Arguments under the binders of an abstraction's body ----------------------------------

std::string argumentBinderGoal(Rand& r, const std::vector<std::string>& vars, bool sets) {
    // vars needs two different names. v is taken out of the pool before w and e are drawn, so
    // neither can be v; they are held as copies because erasing changes the pool. The argument (v
    // = w) has v free, each body binds v around the place it goes to, and the right sides read
    // that v as the binder's.
    std::vector<std::string> pool = vars;
    const std::string v = r.one(pool);
    std::erase(pool, v);
    const std::string w = r.one(pool);
    const std::string e = r.one(pool);  // may be w
    std::vector<std::string> others = pool;
    std::erase(others, w);
    const std::string arg = "(" + v + " = " + w + ")";
    // The keys of the outer application, or of the part its body holds.
    auto at = [&](const std::string& inner) { return r.chance(2) ? std::string("1") : inner; };
    // The seventh shape needs a third name for x, so it is open only when sets is true and a name
    // other than v and w is left.
    switch (r.pick(sets && !others.empty() ? 7 : 6)) {
        case 0: return at("111") + "|((!! P @ (!\\ " + v + " @ P)(" + e + "))" + arg + ") == (" + e + " = " + w + ")";
        case 1:
            return at("111") + "|((!! P @ exists " + v + " @ P /\\ (" + v + " = " + e + "))" + arg + ") == (" + e +
                   " = " + w + ")";
        case 2: return at("111") + "|((!! P @ (exists " + v + " @ P)[ " + e + "//" + v + " ])" + arg + ") == TRUE";
        case 3: return at("111") + "|((!! P @ forall " + v + " @ P \\/ ~(" + v + " = " + w + "))" + arg + ") == TRUE";
        case 4:
            // Two arguments meet under one binder: P brings (v = e) and Q brings (v = w), and a v
            // equal to both exists just when e = w.
            return at("111") + "|((!! Q @ (!! P @ exists " + v + " @ P /\\ Q)(" + v + " = " + e + "))" + arg +
                   ") == (" + e + " = " + w + ")";
        case 5:
            return at("111") + "|((!! Q @ (!\\ " + v + " @ (!! P @ P /\\ Q)(" + v + " = " + e + "))(" + w + "))" +
                   arg + ") == (" + w + " = " + e + ")";
        default: {
            // x is neither v nor w. The filter admits only v = w, so the set is {w} and membership
            // comes down to x = w.
            const std::string x = r.one(others);
            return at("111") + "|((!! P @ " + x + " in { " + v + " | P @ " + v + " })" + arg + ") == (" + x + " = " +
                   w + ")";
        }
    }
}

}  // namespace pel::property
