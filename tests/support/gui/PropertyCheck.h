// The run of a proof-window property check: goals proved through the keys,
// each step compared in finite models (tests/support/gui/PropertyModel.h).
//
// For each goal a proof is started with a random strategy (set up through
// the Setup menu's command; law-reduce and induction with their dialogs
// when asked for, the law instance they start from checked to hold), then,
// for a few rounds: "m" at the focus, each listed match (or a random share
// of them) applied with "l", the other one-key steps, and the commands that
// ask for a text with answers a user might type ("w", "S", "d", "f", "i",
// "M" and "?" followed by "l", "X"); the round goes on from one of the
// results and moves the focus at random, into observations' expressions
// too. The predicate being transformed before and after each step must mean
// the same in every model, and a proof may complete only on a goal that
// every model makes true. A step that changes the meaning is reported and
// not gone on from.
//
//     Tally t;
//     Rand r(seed);
//     PropertyCheck check(r, stack, options, t);
//     while (t.applied < budget) check.run(goal(r), budget);
//     std::cout << tallyLine(stack.name, t) << std::endl;
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "theories/ProofTypes.h"
#include "theories/Theories.h"
#include "tests/support/gui/PropertyModel.h"
#include "tests/support/gui/PropertyWindow.h"

namespace pel::property {

struct Goal {
    Pred pred;
    SideCond side;
    std::string law = {};  // the law the goal was made from, if any: law-reduce from it at times
    bool fromLaw = false;  // set up by law-reduce from that law always
};

// A stack under test and what its goals mean.
struct StackUnderTest {
    std::string name;
    TheoryStack stack;  // the Main stack of the proofs
    StackMeaning meaning;
    std::vector<Name> relations;   // the goals' predicate variables, random relations
    std::vector<Name> dependable;  // the names a relation may depend on
    std::size_t maxDeps = 4;
};

struct CheckOptions {
    std::u32string stepKeys;      // the one-key steps without a dialog tried at each focus
    std::size_t models = 3;       // models per goal
    std::size_t maxMatches = 0;   // matches applied at a focus (0: every one listed), those
                                  // of "Logic" after the others
    std::size_t keysPerRound = 0; // of stepKeys, tried at a focus (0: every one)
    bool textCommands = false;    // the commands that ask for a text or a menu choice
    std::size_t textCommandsPerRound = 8;  // of those, tried at a focus
    bool lawStrategies = false;   // law-reduce and induction set-ups among the strategies
    bool deepMoves = false;       // focus moves that go down into expressions more often
    bool assume = false;          // implications proved by "Assume, then ..." (a directed goal always):
                                  // the set-up and each step compared where the hypotheses hold
    std::size_t rounds = 6;       // rounds of steps per goal
    std::size_t thoroughPasses = 3;  // a directed goal's first round: capturing, default, random answers
    std::size_t keptFaults = 3;   // faults reported in full: the first of each kind
    std::size_t exhaustive = 512; // assignments compared one by one up to this many
    std::size_t samples = 96;     // else this many random ones
    bool wide = false;            // answers that capture: a law-reduce binder answered with a name
                                  // free where the law binds it, "d" with a predicate variable the
                                  // definitions leave open; a law step at an expression focus
                                  // compared on its term too
    bool undefinedWitnesses = false;  // "w" answered at times with terms that may be undefined
                                      // (1 / 0, 1 / x, hd [], tl xs, ...)
    bool theoremsAsLaws = false;  // a proof completed on a goal true in every model adds its theorem
                                  // to the laws of the stack (promoted, as the proof window does),
                                  // which the later goals' proofs then find (theorems())
};

struct Tally {
    std::int64_t goals = 0;
    std::int64_t matches = 0;          // matches listed by "m"
    std::int64_t applied = 0;          // steps that changed the predicate, compared
    std::int64_t unchanged = 0;        // refused, or nothing changed
    std::int64_t unknown = 0;          // outside the evaluated fragment
    std::int64_t undefined = 0;        // never defined on both sides
    std::int64_t completed = 0;        // proofs completed on a valid goal
    std::int64_t expressionMoves = 0;  // moves down from an observation or within an expression
    std::int64_t expressionFoci = 0;   // rounds at an expression focus
    std::int64_t expressionSteps = 0;  // law steps at an expression focus, compared
    std::map<std::string, std::int64_t> byCommand;   // compared steps per key
    std::map<std::string, std::int64_t> faultKinds;  // faults per key or law
    std::int64_t faultCount = 0;
    std::vector<std::string> faults;  // the first of each kind in full
};

class PropertyCheck {
public:
    PropertyCheck(Rand& r, const StackUnderTest& s, const CheckOptions& o, Tally& t);

    // One goal, until `budget` steps in all have been compared, from a
    // random focus; or, for a goal in which a step went wrong before, reduced
    // from the focus the keys `startKeys` move to, with a thorough first
    // round.
    void run(const Goal& g, std::int64_t budget, const std::optional<std::u32string>& startKeys = std::nullopt);

    // One goal proved as a user proves it, with Reduce, each step compared:
    // a step is the keys to press ("^" for up), or "l " and a law's name
    // for "m" and "l" on that law's first listed match. With
    // theoremsAsLaws a completed proof of a true goal joins the laws, so the
    // later goals meet theorems that random steps seldom prove.
    void proveBy(const Goal& g, const std::vector<std::string>& steps);

    // With theoremsAsLaws: the theorems proved so far, in order, and the
    // stack they have joined.
    const std::vector<NamedLaw>& theorems() const { return theorems_; }
    const TheoryStack& stack() const { return stack_; }

private:
    struct State {
        Proof proof;
        TheoryStack stack;
    };

    // A proof of the goal with a random strategy (from a law or an
    // induction law too when the options ask for them), or with "Reduce".
    void start(const Goal& g, bool anyStrategy);
    void setStrategy(const Proof& p, bool anyStrategy);
    void restore(const State& s);
    State now() const;
    // The steps at the current focus, then the proof goes on from one of
    // their results with the focus moved. A thorough round tries every key,
    // every match of the theories other than "Logic" and every command with
    // a text, once with each kind of answers (as many as thoroughPasses).
    void round(bool thorough);
    void stepsAt(const State& at, std::vector<State>& results);
    Key randomMove();
    // The key, counted as a move into an expression when it goes down from
    // an observation or within an expression.
    void move(const Key& k);
    void textCommands(const State& at, const List<RankedMatch>& ms, std::vector<State>& results);
    void namedLaw(const State& at, const List<RankedMatch>& ms, char32_t k, const char* caption,
                  std::vector<State>& results);
    // Runs act from `before` and compares; results gets the new state. kind
    // names the step among the faults ("key w", "key l <law>"), detail
    // tells the answers.
    void step(const State& before, const std::string& kind, const std::string& detail,
              const std::function<void()>& act, std::vector<State>& results, bool compared = true);
    void fault(const std::string& kind, const std::string& text);
    // A proof completed by `what` from `from`: a fault unless the goal is
    // true in every model; with theoremsAsLaws, the theorem joins stack_.
    void completed(const std::string& kind, const std::string& what, const Pred& from);
    // Whether a law step at an expression focus kept the value of the term
    // there wherever it had one; a fault when it did not.
    bool termKept(const State& before, const Proof& after, const std::string& kind, const std::string& what);
    Comparison compareHere(const Meant& a, const Meant& b);

    std::string bindingAnswer(const TextRequest& r);
    std::string witnessAnswer(const Pred& focus);
    std::string renamingAnswer(const Pred& focus);
    std::vector<Name> namesOfSort(Sort s);
    std::vector<Name> goalNamesOfSort(Sort s) const;
    std::string valueTextOfSort(Sort s);
    // A term of the sort that may be undefined: a partial operator at or
    // near its boundary ("1 / 0", "1 / x", "hd []", "tl xs").
    std::string undefinableTextOfSort(Sort s);

    // How the dialogs are answered: at random (defaults, names of the
    // variable's sort, names of the goal), with names free in the goal (that
    // a new binder would capture), or with the defaults.
    enum class Answers : std::uint8_t { Random, Capturing, Defaults };

    Rand& r_;
    bool thorough_ = false;
    Answers answers_ = Answers::Random;
    const StackUnderTest& s_;
    TheoryStack stack_;  // s_.stack, with the theorems proved so far among its laws
    std::vector<NamedLaw> theorems_;
    CheckOptions o_;
    Tally& t_;
    PropertyWindow w_;
    Goal goal_;
    std::string goalName_;  // the proof's name, the theorem's once it completes
    std::vector<Name> goalNames_;
    std::vector<Model> models_;
    std::string goalText_;
    std::vector<std::string> lawNames_;
    std::vector<Name> openNames_;     // predicate variables the definitions leave open
    std::vector<Name> relations_;     // the goals' and the open ones
    std::vector<Name> captureNames_;  // names a binding answer may capture
    std::optional<Pred> setUpLaw_;    // the law a law-reduce set-up is asking about
};

// "proof property [name]: ..." with the counts of the tally.
std::string tallyLine(const std::string& name, const Tally& t);

// The number in the environment variable, or dflt.
std::int64_t envNumber(const char* name, std::int64_t dflt);

// Whether the stack of this name is among PELMORA_PROPERTY_STACKS (names,
// comma-separated); every stack is when it is unset or empty.
bool stackChosen(const std::string& name);

// Whether the focus of p is an expression inside an observation.
bool atExpressionFocus(const Pred& p);
// The term at an expression focus of p, or null.
const Expr* focusedTerm(const Pred& p);

}  // namespace pel::property
