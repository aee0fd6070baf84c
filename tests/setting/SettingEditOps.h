#pragma once
// One thing a user does in the setting program's editing windows, as a
// replayable line of text: "open(TIMING)", "type(TIMING,M06,7,"5",Return)",
// "space(cus5,O1,14)", "close(SPEED,7)", "save()". A sequence prints as its ops joined by "; "
// and reads back from that form, so a failing sequence can be run again.
//
// Windows: All (every group), SPEED, TRIM, FEED, TIMING, PRESSER, SPECIAL (the
// parameter windows), cus0 to cus5 (the customize window of a connector) and
// pitch (the feed-pitch window). A cell is a row and a column: in a parameter
// window the parameter's name and the user column 7; in a customize window the
// pin and a user column 13-22; in the feed-pitch window X1-X16 or Y1-Y16 (the
// user grid and its row) and a column 1-5.

#include "EditOpText.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace settingtest {

struct SettingEditOp {
    enum Kind {
        Open,     // window
        Type,     // window, row, col, the keys typed into the cell, then the end key
        Choose,   // window, row, col, the n-th entry of the cell's list
        Space,    // window, row, col: Space on the cell
        Function, // window, row: the function of code n chosen in the function dialog (-1 cancels it)
        Delete,   // window, row, col: the editor opened, its text selected and deleted, Enter
        Paste,    // window, row, col, the text pasted over the editor's text, Enter
        Reset,    // window: the window's Reset button, answered Yes
        ResetRow, // window, row: a click on the row's difference box
        Find,     // window, the name answered to Find
        Header,   // field n (1 table number, 2 data version, 3 name), the text typed into it; OK saves
        Close,    // window, n: the window's Close button, its question answered n (6 Yes, 7 No, 2 Cancel)
        Save,     // the main window's Save button; a save taken is opened again and compared
    };
    // How a typed text is ended.
    enum End { None, Return, Tab, Escape };

    // Every field has an initializer, so an op may name only the fields its kind uses.
    Kind kind = Save;
    QString window{};
    QString row{};
    int col = 0;
    int n = 0;
    QString text{};
    End end = None;
};

namespace editops {

struct KindName {
    SettingEditOp::Kind kind;
    const char* name;
    const char* fields; // w window, r row, c col, n number, t text, e end
};
inline constexpr std::array<KindName, 13> kKinds{{
    {SettingEditOp::Open, "open", "w"},
    {SettingEditOp::Type, "type", "wrcte"},
    {SettingEditOp::Choose, "choose", "wrcn"},
    {SettingEditOp::Space, "space", "wrc"},
    {SettingEditOp::Function, "function", "wrn"},
    {SettingEditOp::Delete, "delete", "wrc"},
    {SettingEditOp::Paste, "paste", "wrct"},
    {SettingEditOp::Reset, "reset", "w"},
    {SettingEditOp::ResetRow, "resetrow", "wr"},
    {SettingEditOp::Find, "find", "wt"},
    {SettingEditOp::Header, "header", "nt"},
    {SettingEditOp::Close, "close", "wn"},
    {SettingEditOp::Save, "save", ""},
}};

inline const KindName& kindOf(SettingEditOp::Kind kind)
{
    for (const KindName& k : kKinds)
        if (k.kind == kind)
            return k;
    return kKinds.back();
}

// The op a call writes; nothing when it names no kind or its arguments do not fit.
inline std::optional<SettingEditOp> opOf(const testsupport::OpCall& call)
{
    const KindName* k = testsupport::kindOfCall(kKinds, call);
    if (!k)
        return std::nullopt;
    SettingEditOp op;
    op.kind = k->kind;
    for (int i = 0; k->fields[i]; ++i) {
        const QString& arg = call.args[i];
        switch (k->fields[i]) {
        case 'w': op.window = arg; break;
        case 'r': op.row = arg; break;
        case 'c': op.col = arg.toInt(); break;
        case 'n': op.n = arg.toInt(); break;
        case 't': op.text = testsupport::unquoted(arg); break;
        case 'e': op.end = testsupport::endNamed<SettingEditOp::End>(arg); break;
        default: break;
        }
    }
    return op;
}

} // namespace editops

inline QString toText(const SettingEditOp& op)
{
    const editops::KindName& k = editops::kindOf(op.kind);
    QStringList args;
    for (const char* f = k.fields; *f; ++f) {
        switch (*f) {
        case 'w': args << op.window; break;
        case 'r': args << op.row; break;
        case 'c': args << QString::number(op.col); break;
        case 'n': args << QString::number(op.n); break;
        case 't': args << testsupport::quoted(op.text); break;
        case 'e': args << testsupport::endText(op.end); break;
        default: break;
        }
    }
    return testsupport::callText(QLatin1String(k.name), args);
}

inline QString toText(const std::vector<SettingEditOp>& ops)
{
    return testsupport::sequenceText(ops, [](const SettingEditOp& op) { return toText(op); });
}

// Reads ops back from their text form; nothing when a part does not read.
inline std::optional<std::vector<SettingEditOp>> opsFromText(const QString& text)
{
    return testsupport::sequenceOps<SettingEditOp>(text, editops::opOf);
}

} // namespace settingtest
