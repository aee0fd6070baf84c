#pragma once
// What a test sees of a refusal of the user's surroundings that no operation
// words its own way: the library tells it in a plain box naming the file
// (platform/errors/PlainRefusal.h), never in an error report.

#include "ScriptedUi.h"

#include <QString>

namespace testsupport {

// The file the last message box named when it told a refusal plainly (its
// first line); "<no plain box>" when the last box was an error report or no
// box was shown.
inline QString toldFile()
{
    const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
    if (boxes.empty() || boxes.back().title == QLatin1String("ERROR"))
        return QStringLiteral("<no plain box>");
    return boxes.back().text.section(QStringLiteral("\r\n"), 0, 0);
}

} // namespace testsupport
