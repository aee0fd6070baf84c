#pragma once
// One thing a user does in the setting program's editing windows, as a
// replayable line of text: "open(TIMING)", "type(TIMING,M06,7,"5",Return)",
// "space(cus5,O1,14)", "save()". A sequence prints as its ops joined by "; "
// and reads back from that form, so a failing sequence can be run again.
//
// Windows: All (every group), SPEED, TRIM, FEED, TIMING, PRESSER, SPECIAL (the
// parameter windows), cus0 to cus5 (the customize window of a connector) and
// pitch (the feed-pitch window). A cell is a row and a column: in a parameter
// window the parameter's name and the user column 7; in a customize window the
// pin and a user column 13-22; in the feed-pitch window X1-X16 or Y1-Y16 (the
// user grid and its row) and a column 1-5.

#include <QRegularExpression>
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
        Save,     // the main window's Save button; a save taken is opened again and compared
    };
    // How a typed text is ended.
    enum End { None, Return, Tab, Escape };

    Kind kind = Save;
    QString window;
    QString row;
    int col = 0;
    int n = 0;
    QString text;
    End end = None;
};

namespace editops {

struct KindName {
    SettingEditOp::Kind kind;
    const char* name;
    const char* fields; // w window, r row, c col, n number, t text, e end
};
inline constexpr std::array<KindName, 12> kKinds{{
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
    {SettingEditOp::Save, "save", ""},
}};
inline constexpr std::array<const char*, 4> kEnds{"None", "Return", "Tab", "Escape"};

inline const KindName& kindOf(SettingEditOp::Kind kind)
{
    for (const KindName& k : kKinds)
        if (k.kind == kind)
            return k;
    return kKinds.back();
}

inline QString quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

inline QString unquoted(const QString& arg)
{
    QString text = arg.mid(1, arg.size() - 2);
    static const QRegularExpression escape(QStringLiteral(R"(\\(.))"));
    return text.replace(escape, QStringLiteral("\\1"));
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
        case 't': args << editops::quoted(op.text); break;
        case 'e': args << QLatin1String(editops::kEnds[op.end]); break;
        default: break;
        }
    }
    return QLatin1String(k.name) + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
}

inline QString toText(const std::vector<SettingEditOp>& ops)
{
    QStringList lines;
    for (const SettingEditOp& op : ops)
        lines << toText(op);
    return lines.join(QLatin1String("; "));
}

// Reads ops back from their text form; nothing when a part does not read.
inline std::optional<std::vector<SettingEditOp>> opsFromText(const QString& text)
{
    static const QRegularExpression opForm(QStringLiteral(R"re(\s*(\w+)\(((?:"(?:[^"\\]|\\.)*"|[^)"])*)\)\s*;?)re"));
    static const QRegularExpression argForm(QStringLiteral(R"re(\s*("(?:[^"\\]|\\.)*"|[^,]*)\s*(?:,|$))re"));
    std::vector<SettingEditOp> ops;
    qsizetype at = 0;
    while (at < text.size() && !text.mid(at).trimmed().isEmpty()) {
        const auto m =
            opForm.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            return std::nullopt;
        at = m.capturedEnd();
        const editops::KindName* k = nullptr;
        for (const auto& candidate : editops::kKinds)
            if (m.captured(1) == QLatin1String(candidate.name))
                k = &candidate;
        if (!k)
            return std::nullopt;
        QStringList args;
        const QString list = m.captured(2);
        for (qsizetype a = 0; a < list.size();) {
            const auto arg =
                argForm.match(list, a, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (!arg.hasMatch() || arg.capturedEnd() == a)
                return std::nullopt;
            args << arg.captured(1);
            a = arg.capturedEnd();
        }
        if (args.size() != static_cast<qsizetype>(qstrlen(k->fields)))
            return std::nullopt;
        SettingEditOp op;
        op.kind = k->kind;
        for (int i = 0; k->fields[i]; ++i) {
            const QString& arg = args[i];
            switch (k->fields[i]) {
            case 'w': op.window = arg; break;
            case 'r': op.row = arg; break;
            case 'c': op.col = arg.toInt(); break;
            case 'n': op.n = arg.toInt(); break;
            case 't': op.text = editops::unquoted(arg); break;
            case 'e':
                for (size_t e = 0; e < editops::kEnds.size(); ++e)
                    if (arg == QLatin1String(editops::kEnds[e]))
                        op.end = static_cast<SettingEditOp::End>(e);
                break;
            default: break;
            }
        }
        ops.push_back(op);
    }
    return ops;
}

} // namespace settingtest
