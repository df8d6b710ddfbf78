/*
 * Builds the program's identity strings, flips two options, saves the state and shuts down. The
 * strings are layered: fullname feeds the main title, the welcome and the about text, and the last
 * also carries the platform names picked by the preprocessor. closeDown reuses saveState, adds its
 * failures to that of the style file, and closes the windows once there are none or the user
 * accepts them. The closing flag is shared by closeDown, closingDown and resetClosingDown.
 */
#include "gui/shell/LumvaleShell.h"

#include "core/Unicode.h"
#include "core/Utilities.h"
#include "gui/shell/LumvaleShellHooks.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/state/LumvaleStateStyles.h"
#include "gui/render/StyleFile.h"
#include "syntax/Lexicon.h"
#include "theories/ProofScripts.h"

namespace pel {

namespace {

// Two steps are needed: # turns its argument into text unexpanded, so PEL_STR2(__GNUC__) alone
// would give "__GNUC__", while PEL_STR lets the macro expand to its number first.
#define PEL_STR2(x) #x
#define PEL_STR(x) PEL_STR2(x)

const char* archName() {
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    return "aarch64";
#elif defined(__i386__)
    return "i386";
#elif defined(__arm__)
    return "arm";
#else
    return "unknown";
#endif
}

const char* osName() {
#if defined(__linux__)
    return "linux";
#elif defined(__APPLE__)
    return "darwin";
#elif defined(_WIN32)
    return "mingw32";
#else
    return "unknown";
#endif
}

// Clang is tested first because it defines __GNUC__ as well and would otherwise be reported as
// gcc.
std::string compilerName() {
#if defined(__clang__)
    return "clang-" PEL_STR(__clang_major__) "." PEL_STR(__clang_minor__) "." PEL_STR(__clang_patchlevel__);
#elif defined(__GNUC__)
    return "gcc-" PEL_STR(__GNUC__) "." PEL_STR(__GNUC_MINOR__) "." PEL_STR(__GNUC_PATCHLEVEL__);
#else
    return "cc-0";
#endif
}

bool closing = false;

}  // namespace

std::string fullname() { return std::string(progname) + " v" + version; }

std::string buildLine() { return std::string("built (") + archName() + "-" + osName() + "-" + compilerName() + ")"; }

std::string aboutText() {
    std::string focus = encodeUtf8(pFocusStart) + encodeUtf8(eFocusStart) + encodeUtf8(eFocusEnd) + encodeUtf8(pFocusEnd) +
                        " " + std::string{beginPFocus, beginEFocus, deepFocus, endEFocus, endPFocus};
    return fullname() + "\n\n2nd-order Partial-Logic Equational-Reasoning Proof-Assistant for UTP\n\n" + buildLine() +
           "\n\n" + focus + "\n";
}

std::string mainTitleFor(const std::string& user) { return fullname() + " - " + user; }

std::string welcomeText(const std::string& user, const std::string& m1, const std::string& m2) {
    return "Welcome, " + user + ", to " + fullname() + ", " + m1 + ", " + m2;
}

void toggleAST(StateCell& c) {
    bool now = !getAST(c);
    setAST(c, now);
    alert(c, getSts(c), std::string("Auto-save of Theorems is now ") + (now ? "ON" : "OFF"));
}

void toggleAPT(StateCell& c) {
    bool now = !getAPT(c);
    setAPT(c, now);
    alert(c, getSts(c), std::string("Auto-promotion of Theorems is now ") + (now ? "ON" : "OFF"));
}

WriteFailures saveState(StateCell& c) {
    toConsole("Saving state...");
    WriteFailures failures = saveTheoriesAndStacks(c);
    // The hook's failure goes after those of the theories and stacks, which keeps the order
    // attempted; it is alerted here as well as returned.
    if (std::optional<std::string> f = shellHooks().saveActiveProof(c)) {
        failures.push_back(*f);
        alert(c, getSts(c), *f);
    }
    toConsole("... done!");
    getTop(c).refresh();
    return failures;
}

bool closingDown() { return closing; }
void resetClosingDown() { closing = false; }

bool closeDown(const WindowHandle& frame, StateCell& c) {
    WindowHandle top = getTop(c);
    WriteFailures failures;
    if (getStyleStatus(c)) {
        bool yes = c.dialogs().askYesNo(
            YesNoRequest{top, "Confirm", "The appearance has been changed. Do you wish to save it?", true});
        if (yes) {
            saveStyleState(c);
            // The style status is read again: still set after the save, it means the write did not
            // succeed. Answering No to the question adds no failure.
            if (getStyleStatus(c)) failures.push_back("the style file was not written");
        }
    }
    WriteFailures saved = saveState(c);
    failures.insert(failures.end(), saved.begin(), saved.end());
    if (!failures.empty()) {
        std::string list;
        for (const std::string& f : failures) list += f + "\n";
        c.dialogs().showError(MessageRequest{top, "Saving failed", list});
        if (!c.dialogs().askYesNo(YesNoRequest{top, "Confirm", "Quit anyway?", false})) return false;
    }
    // Set after the last return that keeps the program running and before the first close, so that
    // a close box reached from here already sees it.
    closing = true;
    Trie<TW> frames = getThryFrames(c);
    std::string names;
    bool first = true;
    for (const auto& [name, tw] : flattenTrie(frames)) {
        names += (first ? "" : ",") + name;
        first = false;
    }
    toConsole("closing theories : " + names);
    for (const auto& [name, tw] : flattenTrie(frames))
        if (tw.twFrame.present()) tw.twFrame.close();
    WindowHandle pf = getPrfFrm(c);
    // The proof frame equals the main frame when no separate proof window was built; the test
    // keeps that frame from being closed twice.
    if (pf.present() && !(pf == frame)) pf.close();
    if (frame.present()) frame.close();
    shellHooks().endProgram();
    toConsole("... closed !!! ");
    return true;
}

}  // namespace pel
