#pragma once
// One edit a user makes in the step window, as a replayable line of text:
// "type(12,5,"clamp",Return)", "cutrows(4,6)", "replace("CLAMP","LAMP")".
// A sequence prints as its ops joined by "; " and reads back from that form,
// so a failing sequence can be run again exactly, or cut down op by op.

#include "EditOpText.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace steptest {

struct StepEditOp {
    enum Kind {
        Type,     // row, col, text typed into the cell, then the end key
        Space,    // row, col
        Delete,   // row, col
        F2,       // row, col, the function chosen in the function dialog ("" cancels it)
        Step,     // row, output, input: a whole step typed cell by cell
        Copy,     // block row1, col1, row2, col2
        CopyRows, // row1, row2
        Cut,      // block row1, col1, row2, col2
        CutRows,  // row1, row2
        Paste,    // row, col
        Insert,   // rows row1..row2 selected, then Insert
        Rem,      // rows row1..row2 selected, then REM
        Undo,
        Replace, // replace all: from, to
        Save,    // save over the file; when it is taken, the file is opened again and compared
    };
    // How a typed text is ended.
    enum End { None, Return, Tab, Escape };

    // Every field has an initializer, so an op may name only the fields its kind uses.
    Kind kind = Undo;
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    QString text{}, text2{};
    End end = None;
};

namespace editops {

struct KindName {
    StepEditOp::Kind kind;
    const char* name;
    const char* fields; // r row1, c col1, R row2, C col2, t text, u text2, e end
};
inline constexpr std::array<KindName, 15> kKinds{{
    {StepEditOp::Type, "type", "rcte"},
    {StepEditOp::Space, "space", "rc"},
    {StepEditOp::Delete, "delete", "rc"},
    {StepEditOp::F2, "f2", "rct"},
    {StepEditOp::Step, "step", "rtu"},
    {StepEditOp::Copy, "copy", "rcRC"},
    {StepEditOp::CopyRows, "copyrows", "rR"},
    {StepEditOp::Cut, "cut", "rcRC"},
    {StepEditOp::CutRows, "cutrows", "rR"},
    {StepEditOp::Paste, "paste", "rc"},
    {StepEditOp::Insert, "insert", "rR"},
    {StepEditOp::Rem, "rem", "rR"},
    {StepEditOp::Undo, "undo", ""},
    {StepEditOp::Replace, "replace", "tu"},
    {StepEditOp::Save, "save", ""},
}};

inline const KindName* kindOf(StepEditOp::Kind kind)
{
    for (const KindName& k : kKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

// The op a call writes; nothing when it names no kind or its arguments do not fit.
inline std::optional<StepEditOp> opOf(const testsupport::OpCall& call)
{
    const KindName* k = testsupport::kindOfCall(kKinds, call);
    if (!k)
        return std::nullopt;
    StepEditOp op;
    op.kind = k->kind;
    for (int i = 0; k->fields[i]; ++i) {
        const QString& arg = call.args[i];
        switch (k->fields[i]) {
        case 'r': op.row1 = arg.toInt(); break;
        case 'c': op.col1 = arg.toInt(); break;
        case 'R': op.row2 = arg.toInt(); break;
        case 'C': op.col2 = arg.toInt(); break;
        case 't': op.text = testsupport::unquoted(arg); break;
        case 'u': op.text2 = testsupport::unquoted(arg); break;
        case 'e': op.end = testsupport::endNamed<StepEditOp::End>(arg); break;
        default: break;
        }
    }
    return op;
}

} // namespace editops

inline QString toText(const StepEditOp& op)
{
    const editops::KindName* k = editops::kindOf(op.kind);
    QStringList args;
    for (const char* f = k->fields; *f; ++f) {
        switch (*f) {
        case 'r': args << QString::number(op.row1); break;
        case 'c': args << QString::number(op.col1); break;
        case 'R': args << QString::number(op.row2); break;
        case 'C': args << QString::number(op.col2); break;
        case 't': args << testsupport::quoted(op.text); break;
        case 'u': args << testsupport::quoted(op.text2); break;
        case 'e': args << testsupport::endText(op.end); break;
        default: break;
        }
    }
    return testsupport::callText(QLatin1String(k->name), args);
}

inline QString toText(const std::vector<StepEditOp>& ops)
{
    return testsupport::sequenceText(ops, [](const StepEditOp& op) { return toText(op); });
}

// Reads ops back from their text form; nothing when a part does not read.
inline std::optional<std::vector<StepEditOp>> opsFromText(const QString& text)
{
    return testsupport::sequenceOps<StepEditOp>(text, editops::opOf);
}

} // namespace steptest
