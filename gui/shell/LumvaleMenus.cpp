/*
 * Describes the menu bar and the theory popup as data, each label paired with an action that takes
 * the state cell, so building a menu changes nothing. The five bar menus are made by mainMenus;
 * the popup is put together by thryManipMenu from the stacks and the clicked row, and a command
 * that does not apply is simply absent. Both pass through mainWindowCommands, which makes each
 * action clear the earlier status message first. The text-reader tests at the end parse typed
 * text, print it and parse the printed form again.
 */
#include "gui/shell/LumvaleMenus.h"

#include "builtin/Logic.h"
#include "builtin/Mathematics.h"
#include "builtin/QW.h"
#include "builtin/R.h"
#include "builtin/RAlg.h"
#include "builtin/UTP.h"
#include "core/Debug.h"
#include "gui/render/Appearance.h"
#include "gui/shell/LumvaleFilesBundle.h"
#include "gui/shell/LumvaleFilesExport.h"
#include "gui/shell/LumvaleFilesLoad.h"
#include "gui/shell/LumvaleFilesScript.h"
#include "gui/shell/LumvaleFilesSpace.h"
#include "gui/shell/LumvaleShell.h"
#include "gui/shell/LumvaleShellHooks.h"
#include "gui/shell/LumvaleStacks.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/render/StyleFile.h"
#include "latex/export/LaTeXTest.h"
#include "persist/Files.h"
#include "syntax/Print.h"
#include "theories/TextParsers.h"

namespace pel {

namespace {

using Action = std::function<void(StateCell&)>;

MenuItemModel item(std::string label, std::string accel, std::string help, Action a) {
    return MenuItemModel::item(std::move(label), std::move(accel), std::move(help), std::move(a));
}

// Takes the help before the items, the reverse of MenuItemModel::sub, so that the long item list
// comes last at the call.
MenuItemModel submenu(std::string label, std::string help, std::vector<MenuItemModel> items) {
    return MenuItemModel::sub(std::move(label), std::move(items), std::move(help));
}

MenuItemModel stock(MenuStock kind, std::string label, std::string accel, std::string help, Action a) {
    MenuItemModel m = item(std::move(label), std::move(accel), std::move(help), std::move(a));
    m.stock = kind;
    return m;
}

}  // namespace

// ---- The menu bar ------------------------------------------------------------------------------------

MenuModel buildFileMenu(const WindowHandle& frame) {
    MenuModel m{"&File", {}};
    m.items.push_back(item("Load &Theory", "Ctrl+T",
                           "load a theory(" + std::string(teoric) + "," + std::string(utp) + ")", loadTheory));
    m.items.push_back(item("Load Theory &Bundle", "Ctrl+B", "load a theory bundle (uttxt+teoric)", loadTheoryBundle));
    // The returned failures can be dropped: the saving functions have already alerted each one on
    // the status field.
    m.items.push_back(item("Save Theories", "", "Save any modified theories", [](StateCell& c) { saveTheoriesAndStacks(c); }));
    m.items.push_back(
        item("Save Stack Details", "", "Save startup stack configuration", [](StateCell& c) { saveStartupScript(c); }));
    m.items.push_back(item("Save Appearance", "", "Save appearance configuration", saveStyleState));
    m.items.push_back(item("Load Proof", "", "load a proof(" + std::string(cruthu) + ")",
                           [](StateCell& c) { shellHooks().importProof(c); }));
    // The frame is captured by value because the action runs long after this builder has returned,
    // when a reference to the parameter would dangle.
    m.items.push_back(item("Change Working Filespace", "", "", [frame](StateCell& c) { changeWorking(frame, c); }));
    m.items.push_back(item("Previous Filespaces...", "", "", [frame](StateCell& c) { revertWorking(frame, c); }));
    m.items.push_back(stock(MenuStock::Quit, "&Quit", "Ctrl+Q", "Quit", [frame](StateCell& c) { closeDown(frame, c); }));
    return m;
}

MenuModel buildOptionMenu() {
    return MenuModel{"&Options",
                     {item("toggle Auto-Save", "", "toggle automatic save of completed theorems", toggleAST),
                      item("toggle Auto-Promote", "", "toggle automatic promotion of theorems to laws", toggleAPT)}};
}

MenuModel buildHelpMenu() {
    return MenuModel{"&Help", {stock(MenuStock::About, "&About...", "", "About " + std::string(progname), [](StateCell& c) {
                                   c.dialogs().inform(MessageRequest{getFrame(c), "About..", aboutText()});
                               })}};
}

// The order here is the order in which "All" passes the theories to the hook. The QW3001 and
// XYZDesign theories are not in it; they have only their own entries in generateTable.
std::vector<Theory> generateAllSequence() {
    return {rootTheory(),       logicProofContext(), qwLogicProofContext(), qwLogicAllProofContext(),
            theoryEquality(),   theoryArithmetic(),  theorySets(),          theoryLists(),
            theory7QC52Lists(), utpProofContext(),   rAlgAxProofContext(),  rAlgCjProofContext(),
            rProofContext(),    ltxTestTheory()};
}

std::vector<GenerateEntry> generateTable() {
    // Wraps a builder so that it is called only when the entry is used, then copies its theory
    // into a list of one. Every entry can thus be run in the same way as "All".
    auto one = [](const Theory& (*f)()) { return [f] { return std::vector<Theory>{f()}; }; };
    return {
        {"All", "generate all default theories", generateAllSequence},
        {std::string(rootName), "generate default root theory", one(rootTheory)},
        {"Logic", "generate default Logic theory", one(logicProofContext)},
        {"QWLogic", "generate default QWLogic theory", one(qwLogicProofContext)},
        {"QWLogicAll", "generate full QWLogic theory", one(qwLogicAllProofContext)},
        {"QW3001", "generate default QW3001 theory", one(qw3001ProofContext)},
        {"Equality", "generate default Equality theory", one(theoryEquality)},
        {"Arithmetic", "generate default Arithmetic theory", one(theoryArithmetic)},
        {"Sets", "generate default Sets theory", one(theorySets)},
        {"Lists", "generate default Lists theory", one(theoryLists)},
        {"7QC52Lists", "generate default 7QC52Lists theory", one(theory7QC52Lists)},
        {"UTP", "generate default UTP theory", one(utpProofContext)},
        {"RAlgAxioms", "generate default Reactive-Algebra axioms", one(rAlgAxProofContext)},
        {"RAlgConjs", "generate default Reactive-Algebra conjectures", one(rAlgCjProofContext)},
        {"R", "generate default Reactive theory", one(rProofContext)},
        {"X", "generate default XYZDesign theory", one(xyzProofContext)},
        {"LaTex Test", "LaTeX test theory", one(ltxTestTheory)},
    };
}

MenuModel mkMaintMenu() {
    std::vector<MenuItemModel> gen;
    for (const GenerateEntry& e : generateTable())
        gen.push_back(item(e.label, "", e.help, [th = e.theories](StateCell& c) {
            for (const Theory& t : th()) shellHooks().genProofCtxt(t, c);
        }));
    return MenuModel{"&Maintenance",
                     {submenu("Generate Proof Context", "Replaces specified ProofContext with Built-in", std::move(gen)),
                      item("Debug UTP Parser", "", "", loadTheoryDebug),
                      item("View Fonts", "", "", [](StateCell& c) { shellHooks().viewFonts(c); }),
                      item("Test Text Parser (&Type)", "Ctrl-Y", "", textTestType),
                      item("Test Text Parser (&Expr)", "Ctrl-X", "", textTestExpr),
                      item("Test Text Parser (&Pred)", "Ctrl-P", "", textTestPred)}};
}

MenuModel mkAppMenu() {
    // Label and action come from the same n, so width(2) shows "2" and calls changePenWidth(2, c).
    auto width = [](std::int32_t n) { return item(std::to_string(n), "", "", [n](StateCell& c) { changePenWidth(n, c); }); };
    // The number is what changeTableStyle receives; the label only pictures the line, so "- . -"
    // sends 3.
    auto style = [](const char* label, std::int32_t n) {
        return item(label, "", "", [n](StateCell& c) { changeTableStyle(n, c); });
    };
    return MenuModel{
        "Appearance",
        {submenu("Table Border Width", "Change the width of the table borders", {width(1), width(2), width(3)}),
         submenu("Table Border Style", "Change the pen style of the table borders",
                 {style("----", 1), style("_ _ _", 2), style("- . -", 3), style("____", 4)}),
         item("Font", "", "", changeFont), item("Text Colour", "", "", changeTextCol),
         item("Table colour", "", "", changeTCol), item("Background Colour", "", "", changeBgColour),
         item("Reset", "", "", resetStyles)}};
}

namespace {

// Changes the items in place, going down into submenus at any depth.
void asMainCommands(std::vector<MenuItemModel>& items) {
    for (MenuItemModel& i : items) {
        asMainCommands(i.submenu);
        // A heading that only opens a submenu has no action and must stay that way: a wrapper
        // around an empty std::function would throw when called.
        if (!i.action) continue;
        // The old action is moved into the new one before the assignment replaces it. Clearing
        // comes first, so a message that the action itself writes stays visible.
        i.action = [a = std::move(i.action)](StateCell& c) {
            clearEarlierMainMessage(c);
            a(c);
        };
    }
}

}  // namespace

// Works on its own copy of the menu, so the caller must use the result.
MenuModel mainWindowCommands(MenuModel m) {
    asMainCommands(m.items);
    return m;
}

// The position of each menu counts, since menuBarOrder picks them by index: File, Options, Help,
// Maintenance, Appearance.
std::vector<MenuModel> mainMenus(StateCell&, const WindowHandle& frame) {
    return {mainWindowCommands(buildFileMenu(frame)), mainWindowCommands(buildOptionMenu()),
            mainWindowCommands(buildHelpMenu()), mainWindowCommands(mkMaintMenu()), mainWindowCommands(mkAppMenu())};
}

// Swaps the last two of the five, which puts Appearance before Maintenance. A list of another
// length is returned as it is, which also keeps the indexes in range.
std::vector<MenuModel> menuBarOrder(const std::vector<MenuModel>& b) {
    if (b.size() != 5) return b;
    return {b[0], b[1], b[2], b[4], b[3]};
}

// ---- The pane's popup --------------------------------------------------------------------------------------

namespace {

bool cites(const Theory& t, const std::string& name) {
    for (const std::string& d : t.proofDeps)
        if (d == name) return true;
    return false;
}

// Must be tested before *row is read or used as an index. With len 0 no row passes.
bool validRow(std::int32_t len, std::optional<std::int32_t> row) { return row && *row >= 0 && *row < len; }

}  // namespace

// Row 0 is the top and has nothing above it. The move is not offered when the theory above lists
// this one in proofDeps, as it would then lie below a theory it depends on: in [Sets, Logic,
// _ROOT] with Sets citing Logic, row 1 gets no Up item.
std::vector<MenuItemModel> addMUItem(const TheoryStack& m, std::int32_t len, std::optional<std::int32_t> row) {
    if (!validRow(len, row) || *row == 0) return {};
    std::int32_t x = *row;
    const Theory& t = m[static_cast<std::size_t>(x)];
    if (cites(m[static_cast<std::size_t>(x) - 1], t.thryName)) return {};
    return {item("Move " + t.thryName + " Up", "", "", [m, x](StateCell& c) { moveTheoryUp(m, x, c); })};
}

// The mirror of addMUItem: here the clicked theory must not cite the one below it. Leaving out the
// last row also keeps x + 1 inside the stack.
std::vector<MenuItemModel> addMDItem(const TheoryStack& m, std::int32_t len, std::optional<std::int32_t> row) {
    if (!validRow(len, row) || *row >= len - 1) return {};
    std::int32_t x = *row;
    const Theory& t = m[static_cast<std::size_t>(x)];
    if (cites(t, m[static_cast<std::size_t>(x) + 1].thryName)) return {};
    return {item("Move " + t.thryName + " Down", "", "", [m, x](StateCell& c) { moveTheoryDown(m, x, c); })};
}

// A Transient theory gets no item, in line with saveModTheory, which returns such a theory
// unchanged.
std::vector<MenuItemModel> addSAVEItem(const TheoryStack& m, std::int32_t len, std::optional<std::int32_t> row) {
    if (!validRow(len, row)) return {};
    std::int32_t x = *row;
    const Theory& t = m[static_cast<std::size_t>(x)];
    if (t.modified == ModLevel::Transient) return {};
    return {item("Save " + t.thryName + " (" + levelName(t.modified) + ")", "", "",
                 [t, m, x](StateCell& c) { saveTheory(t, m, c, x); })};
}

std::vector<MenuItemModel> addEXPORTItem(const TheoryStack& m, std::int32_t len, std::optional<std::int32_t> row) {
    if (!validRow(len, row)) return {};
    const Theory t = m[static_cast<std::size_t>(*row)];
    // The theories under the clicked one, which the text and bundle exports need besides the
    // theory itself. Row 1 of 4 gives rows 2 and 3; the last row gives an empty stack.
    const TheoryStack below(m.begin() + *row + 1, m.end());
    return {item("Export LaTeX (" + std::string(utp) + ")", "", "", [t](StateCell& c) { exportLaTeXTheory(t, c); }),
            item("Export Text (" + std::string(uttxt) + ")", "", "",
                 [t, below](StateCell& c) { exportTexTTheory(below, t, c); }),
            item("Export Bundle (" + std::string(uttxt) + "," + std::string(teoric) + ")", "", "",
                 [t, below](StateCell& c) { exportTheoryBundle(below, t, c); })};
}

// A valid row with len 1 can only be 0, so the extra test keeps the last remaining theory from
// being dropped. The action holds just the index, which therefore has to fit the stack in the cell
// when it runs.
std::vector<MenuItemModel> addDROPItem(const TheoryStack&, std::int32_t len, std::optional<std::int32_t> row) {
    if (!validRow(len, row) || (*row == 0 && len == 1)) return {};
    std::int32_t x = *row;
    return {item("Drop Theory", "", "", [x](StateCell& c) { dropTheory(c, x); })};
}

// Offered at every level, Transient included, so a theory without a Save item can be given a level
// that has one.
std::vector<MenuItemModel> addTOUCHItem(const TheoryStack& m, std::int32_t len, std::optional<std::int32_t> row) {
    if (!validRow(len, row)) return {};
    std::int32_t x = *row;
    const Theory t = m[static_cast<std::size_t>(x)];
    return {item("Touch " + t.thryName + " as LOG", "", "",
                 [t, m, x](StateCell& c) { touchTheory(ModLevel::Log, t, m, c, x); }),
            item("Touch " + t.thryName + " as UPGRADE", "", "",
                 [t, m, x](StateCell& c) { touchTheory(ModLevel::Upgrade, t, m, c, x); })};
}

// At least two theories are required, so the move leaves one on Main.
std::vector<MenuItemModel> addM2RItem(const TheoryStack& m, std::int32_t len, const TheoryStack& r) {
    if (len < 2) return {};
    return {item("Move Main-top to Reserve", "", "", [m, r](StateCell& c) { moveMainTopToReserve(m, r, c); })};
}

// Does not depend on the clicked row, so it is offered even when the click hit no theory.
std::vector<MenuItemModel> addR2MItem(const TheoryStack& m, const TheoryStack& r) {
    if (r.empty()) return {};
    return {item("Move Reserve-top to Main", "", "", [m, r](StateCell& c) { moveReserveTopToMain(m, r, c); })};
}

std::vector<MenuItemModel> addALLR2MItem(const TheoryStack& m, const TheoryStack& r) {
    if (r.empty()) return {};
    return {item("Move All Reserve back to Main", "", "", [m, r](StateCell& c) { moveAllReserveToMain(m, r, c); })};
}

// One theory above Transient in either stack is enough. saveTheoriesMR stores m and r back as the
// two stacks, so these copies must still match the cell when the item is chosen.
std::vector<MenuItemModel> addSAVEALLItem(const TheoryStack& m, const TheoryStack& r) {
    bool any = false;
    for (const Theory& t : m) any = any || t.modified != ModLevel::Transient;
    for (const Theory& t : r) any = any || t.modified != ModLevel::Transient;
    if (!any) return {};
    return {item("Save all modified theories", "", "", [m, r](StateCell& c) { saveTheoriesMR(m, r, c); })};
}

// The calls below fix the order of the popup. Without a row the first five add nothing: a click
// beside a Main stack of three, with Reserve empty, leaves "Move Main-top to Reserve" and, if
// something is modified, the save of all.
MenuModel thryManipMenu(const TheoryStack& m, const TheoryStack& r, std::optional<std::int32_t> row) {
    const auto len = static_cast<std::int32_t>(m.size());
    MenuModel menu{"Theory-Stack Manipulations", {}};
    auto add = [&menu](std::vector<MenuItemModel> xs) {
        for (MenuItemModel& x : xs) menu.items.push_back(std::move(x));
    };
    add(addMUItem(m, len, row));
    add(addMDItem(m, len, row));
    add(addSAVEItem(m, len, row));
    add(addEXPORTItem(m, len, row));
    add(addDROPItem(m, len, row));
    add(addM2RItem(m, len, r));
    add(addR2MItem(m, r));
    add(addALLR2MItem(m, r));
    add(addSAVEALLItem(m, r));
    return mainWindowCommands(std::move(menu));
}

void theoryManipulationMenu(StateCell& c, Point popupAt, std::optional<std::int32_t> row) {
    if (getCurrprf(c)) {
        alert(c, getSts(c), "Theory stack changes not allowed during active proof");
        return;
    }
    // The stacks are read at the moment the popup opens, and most of its items carry these copies.
    // Refusing during a proof keeps the items from moving or dropping theories under it.
    MenuModel menu = thryManipMenu(getMstk(c), getRstk(c), row);
    WindowHandle top = getTop(c);
    runPopupMenu(c, top, popupAt, menu);
    top.refresh();
}

// Two points are needed: at finds the row in the pane, popupAt says where the menu appears.
void handleTopRightClick(StateCell& c, Point at, Point popupAt) {
    theoryManipulationMenu(c, popupAt, mainRowAt(c.peek(), at));
}

// ---- The text-reader test ----------------------------------------------------------------------------------------

namespace {

// Checks that the printer and the reader agree. The value is shown in its debug form and as
// printed text, and the printed text is parsed again; when both agree, the two debug forms in the
// dialog are equal.
template <class V, class Dbg, class Show>
void textTest(StateCell& c, const std::string& kind, TextReader<V> reader, Dbg debug, Show show) {
    WindowHandle frame = getTop(c).topFrame();
    // If the dialog returns no text, an empty one goes to the reader, so the test continues and
    // shows a result.
    std::string text =
        c.dialogs().enterText(TextRequest{frame, "Enter " + kind, kind, "", std::nullopt}).value_or("");
    // One copy of the stack serves both parses, so a difference between them cannot come from
    // changed definitions.
    TheoryStack m = getMstk(c);
    Conv<V> r = reader(m, "<user>", text);
    if (convFailed(r)) {
        c.dialogs().showError(MessageRequest{frame, "parse Failed", text + "\n\n" + convMsg(r)});
        return;
    }
    const V& v = std::get<1>(r);
    std::string shown = show(v);
    Conv<V> again = reader(m, "<show>", shown);
    // A failure of the second parse is shown inside the "Parse OK" dialog, next to the text that
    // caused it, because the typed text itself was accepted.
    std::string re = convFailed(again) ? convMsg(again) : debug(std::get<1>(again));
    c.dialogs().inform(MessageRequest{
        frame, "Parse OK", text + "\n\n" + debug(v) + "\n\n" + shown + "\n\nre-Parsing:\n" + re});
}

}  // namespace

// The two lambdas have different tasks: debugPshow exposes the structure, while predText has to
// give text that predTextParser can read back.
void textTestPred(StateCell& c) {
    textTest<Pred>(c, "Predicate", predTextParser, [](const Pred& p) { return debugPshow(p); },
                   [](const Pred& p) { return predText(p); });
}

void textTestExpr(StateCell& c) {
    textTest<Expr>(c, "Expression", exprTextParser, [](const Expr& e) { return debugEshow(e); },
                   [](const Expr& e) { return exprText(e); });
}

void textTestType(StateCell& c) {
    textTest<Type>(c, "Type", typeTextParser, [](const Type& t) { return debugTshow(t); },
                   [](const Type& t) { return typeText(t); });
}

}  // namespace pel
