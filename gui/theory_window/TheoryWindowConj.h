// The Conjectures page: proving, refuting, adding, loading and deleting
// conjectures, and making a theory the top of the Main stack.
//
// Every command takes the state cell first-hand from its caller (a mouse
// handler or a popup item) and finds its window record and theory by name
// at the moment it runs. Updates re-read the theory when they write it, so
// nothing read before a modal dialog is written back.
#pragma once

#include <string>
#include <utility>

#include "gui/state/LumvaleState.h"
#include "gui/theory_window/TheoryWindowMenus.h"
#include "theories/Theories.h"

namespace pel {

// ---- Stacks -----------------------------------------------------------------------------------

// The walk from the front of `walk`: the first theory of the name (or the
// last one of the walk) and every theory after it form the new Main stack;
// the theories passed, each pushed on the front of `passed`, form the new
// Reserve stack. An empty walk gives (empty, passed).
std::pair<TheoryStack, TheoryStack> settop(std::string_view name, const TheoryStack& passed, const TheoryStack& walk);

// Makes the named theory the top of the Main stack (walking the Reserve
// stack bottom to top, then the Main stack top to bottom) and marks the
// stacks modified.
void setTheoryAsTop(std::string_view name, StateCell& c);

// ---- Names and goals --------------------------------------------------------------------------

// Empty, or already a conjecture of the theory.
bool badCJname(const Theory& t, std::string_view name);
// What New and Load Conjecture refuse: badCJname, or a name that is not
// one path component (it names a theorem's files and a proof-local theory).
bool badConjName(const Theory& t, std::string_view name);

// The refutation of conjecture N (P, S): N + "-NOT!", (Not P, S).
std::pair<std::string, Law> refutationGoal(const std::string& name, const Law& conj);

// ---- Commands ---------------------------------------------------------------------------------

// Alerts "Must end current proof before starting another" on sts while a
// proof is active; otherwise setTheoryAsTop, makePLT, startProof.
void setupConjProof(const std::string& thname, const std::string& cname, const Law& conj, const StatusHandle& sts,
                    StateCell& c);

void newConj(const std::string& thname, StateCell& c);
void newConjPrime(const std::string& thname, const TW& w, StateCell& c);
void readConj(const std::string& thname, StateCell& c);
void readConjPrime(const std::string& thname, const TW& w, StateCell& c);
void deleteConj(const std::string& thname, const std::string& cname, const TW& w, StateCell& c);

// ---- Menus and mouse handlers -----------------------------------------------------------------

// "Handling Conjecture '<N>'": Prove, Refute, Delete, New Conjecture, Load
// Conjecture.
MenuModel namedConjMenu(const std::string& thname, const std::string& cname, const Law& conj, const TW& w);
// "Conjecture Handling": New Conjecture, Load Conjecture.
MenuModel conjGenMenu(const std::string& thname);

// Shows the menu over the record's frame at p, runs the chosen item, then
// repaints the Conjectures page.
void buildNamedConjMenu(const std::string& thname, const std::string& cname, const Law& conj, const TW& w,
                        StateCell& c, Point p);
void buildConjGenMenu(const std::string& thname, const TW& w, StateCell& c, Point p);
void buildConjRhtClickMenu(const std::string& thname, const TW& w, StateCell& c, Point p);

void handleConjDblClick(const std::string& thname, StateCell& c, Point p);
void handleConjRhtClick(const std::string& thname, StateCell& c, Point p);

}  // namespace pel
