/*
 * Turns a dialog kind into the spelling of its enumerator. The switch has no default case, so a
 * value that matches none of its cases falls through to fatal and yields no name.
 */
#include "gui/state/Dialogs.h"

#include "core/Utilities.h"

namespace pel {

const char* dialogKindName(DialogKind k) {
    switch (k) {
    case DialogKind::FileOpen: return "FileOpen";
    case DialogKind::FileSave: return "FileSave";
    case DialogKind::DirChoose: return "DirChoose";
    case DialogKind::TextEntry: return "TextEntry";
    case DialogKind::YesNo: return "YesNo";
    case DialogKind::Info: return "Info";
    case DialogKind::Error: return "Error";
    case DialogKind::PopupMenu: return "PopupMenu";
    case DialogKind::FontChoose: return "FontChoose";
    case DialogKind::ColourChoose: return "ColourChoose";
    }
    fatal("dialogKindName: unknown kind");
}

}  // namespace pel
