#pragma once
// The text form of the edit sequences the random-edit tests play, so that a
// failing sequence can be printed and run again: each op is a call
// "name(arg,arg,...)", a sequence is its calls joined by "; ", and a text
// argument is quoted, with '"' and '\' escaped by a backslash. Each program's
// op header keeps its own op kinds: a table of entries with a `name` and
// `fields` (one letter an argument), and how a field is written and read.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <array>
#include <iterator>
#include <optional>
#include <vector>

namespace testsupport {

// One op as written: its name and its arguments, a text still quoted.
struct OpCall {
    QString name;
    QStringList args;
};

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

inline QString callText(const QString& name, const QStringList& args)
{
    return name + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
}

// A sequence's text from its ops; `opText` writes one op.
template <class Op, class OpText>
QString sequenceText(const std::vector<Op>& ops, OpText opText)
{
    QStringList calls;
    for (const Op& op : ops)
        calls << opText(op);
    return calls.join(QLatin1String("; "));
}

// The keys that end a typed text, by name; an op's End enum counts them in
// this order.
inline constexpr std::array<const char*, 4> kEndNames{"None", "Return", "Tab", "Escape"};

inline QString endText(int end) { return QLatin1String(kEndNames[static_cast<size_t>(end)]); }

// The end key named; none for a name that is no end key's.
template <class End>
End endNamed(const QString& name)
{
    for (size_t e = 0; e < kEndNames.size(); ++e)
        if (name == QLatin1String(kEndNames[e]))
            return static_cast<End>(e);
    return End{};
}

// The calls of a sequence's text; nothing when a part does not read as a call.
inline std::optional<std::vector<OpCall>> callsFromText(const QString& text)
{
    static const QRegularExpression callForm(QStringLiteral(R"re(\s*(\w+)\(((?:"(?:[^"\\]|\\.)*"|[^)"])*)\)\s*;?)re"));
    static const QRegularExpression argForm(QStringLiteral(R"re(\s*("(?:[^"\\]|\\.)*"|[^,]*)\s*(?:,|$))re"));
    std::vector<OpCall> calls;
    qsizetype at = 0;
    while (at < text.size() && !text.mid(at).trimmed().isEmpty()) {
        const auto m =
            callForm.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            return std::nullopt;
        at = m.capturedEnd();
        OpCall call{m.captured(1), {}};
        const QString list = m.captured(2);
        for (qsizetype a = 0; a < list.size();) {
            const auto arg =
                argForm.match(list, a, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (!arg.hasMatch() || arg.capturedEnd() == a)
                return std::nullopt;
            call.args << arg.captured(1);
            a = arg.capturedEnd();
        }
        calls.push_back(call);
    }
    return calls;
}

// The entry of `kinds` a call names, when the call has an argument for each of
// its fields; null otherwise.
template <class Kinds>
auto kindOfCall(const Kinds& kinds, const OpCall& call) -> decltype(&*std::begin(kinds))
{
    for (const auto& kind : kinds)
        if (call.name == QLatin1String(kind.name))
            return call.args.size() == static_cast<qsizetype>(qstrlen(kind.fields)) ? &kind : nullptr;
    return nullptr;
}

// The ops of a sequence's text; `opOf` makes the op of one call, or nothing.
// Nothing when a call does not read or makes no op.
template <class Op, class OpOf>
std::optional<std::vector<Op>> sequenceOps(const QString& text, OpOf opOf)
{
    const auto calls = callsFromText(text);
    if (!calls)
        return std::nullopt;
    std::vector<Op> ops;
    for (const OpCall& call : *calls) {
        const std::optional<Op> op = opOf(call);
        if (!op)
            return std::nullopt;
        ops.push_back(*op);
    }
    return ops;
}

} // namespace testsupport
