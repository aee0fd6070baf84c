#pragma once
// A start of a program whose settings folder can't be written: the stores it
// writes as it starts, and the box that tells the user of each.

#include "ScriptedUi.h"
#include "TestFiles.h"
#include "UnusableFiles.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Ui.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace testsupport {

// Readies the folder of own (the program's settings store) for a start:
// empty at a first start, else holding a store of an earlier version with
// the lines `earlier`. Answers the stores the start writes (its own, that of
// `program`, the one that publishes its folder, and the dialogs'), with an OK
// queued for the box of each.
inline std::vector<QString> storesOfAStart(const QString& own, const QString& program, bool firstStart,
                                           const QByteArray& earlier)
{
    const QString config = QFileInfo(own).path();
    QDir(config).removeRecursively();
    if (!firstStart && QDir().mkpath(config))
        writeFile(own, earlier);
    platform::settings::forgetTroublesForTesting();
    scriptedUi().reset();
    const std::vector<QString> stores = {own, platform::settings::filePath(program),
                                         platform::settings::filePath(QStringLiteral("Sorvi27"))};
    for (size_t i = 0; i < stores.size(); ++i)
        scriptedUi().answerMessageBox(platform::vbOK);
    return stores;
}

// The boxes of the start: one for each store, naming it, saying it can't be
// written and why (`told`).
inline void expectEachStoreToldOnce(const std::vector<UiCall>& boxes, const std::vector<QString>& stores,
                                    const char* told)
{
    ASSERT_EQ(boxes.size(), stores.size());
    for (const QString& store : stores) {
        const QString shown = QDir::toNativeSeparators(store);
        const auto box =
            std::find_if(boxes.begin(), boxes.end(), [&](const UiCall& b) { return b.text.contains(shown + " "); });
        ASSERT_NE(box, boxes.end()) << shown.toStdString();
        expectToldTheUser(*box, "The settings file " + shown + " cannot be written.", shown, told);
    }
}

} // namespace testsupport
