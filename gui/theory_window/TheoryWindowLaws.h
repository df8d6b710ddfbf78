// The Laws page: finding the law under the pointer, the two popup menus,
// adding a law typed in or read from a file, and handing a law to the proof
// window to be matched against the focus.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "gui/state/LumvaleState.h"
#include "gui/theory_window/TheoryWindowMenus.h"
#include "theories/Theories.h"

namespace pel {

// Empty, or the name of an entry of the theory's law list.
bool badLWname(const Theory& t, std::string_view name);

// "Laws for  «T»": New Law, Read Law from file.
MenuModel lawGenMenu(const std::string& thname);
// "Law «T$L»": Match against proof focus, New Law, Read Law from file.
MenuModel lawRowMenu(const std::string& thname, std::int32_t version, const std::string& lawName, const Law& law,
                     const TW& w);

void buildLawRhtClickMenu(const std::string& thname, const TW& w, StateCell& c, Point p);
void buildLawSelRhtClickMenu(const std::string& thname, std::int32_t version, const std::string& lawName,
                             const Law& law, const TW& w, StateCell& c, Point p);

// Prints "Got Law Right CLick at x,y" on standard output, then shows the
// row menu over a law row, the background menu elsewhere.
void handleLawRhtClick(const std::string& thname, StateCell& c, Point p);
void handleLawRhtClickPrime(const std::string& thname, const TW& w, StateCell& c, Point p);

void newLaw(const std::string& thname, StateCell& c);
void newLawPrime(const std::string& thname, const TW& w, StateCell& c);
void readLaw(const std::string& thname, StateCell& c);
void readLawPrime(const std::string& thname, const TW& w, StateCell& c);

// Hands the law to the proof window's matcher against the current proof's
// focus, then repaints the goal panel and the match panel. With no proof in
// progress nothing is matched (no proof comes into being) and the main
// status field says so.
void matchLawToProof(const std::string& thname, std::int32_t version, const std::string& lawName, const Law& law,
                     const StatusHandle& sts, const WindowHandle& frame, StateCell& c);

// The unfinished predicate dialog ("Build Predicate", button "Ok") and its
// one user; offered by no menu. The dialog always gives the placeholder
// predicate (the seam's message box does not tell "Ok" from closing).
std::optional<Pred> predDialog(const WindowHandle& parent, StateCell& c);
void buildNewConj(StateCell& c);

}  // namespace pel
