#pragma once
// A start of a program whose settings folder can't be written, and the one
// box that tells the user of it, whichever of the stores written at the start
// met the refusal first.

#include "ScriptedUi.h"
#include "TestFiles.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Ui.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

// Readies the folder of own (the program's settings store) for a start:
// empty at a first start, else holding a store of an earlier version with
// the lines `earlier`; with an OK queued for the one box of the folder.
inline void readyStoresOfAStart(const QString& own, bool firstStart, const QByteArray& earlier)
{
    const QString config = QFileInfo(own).path();
    QDir(config).removeRecursively();
    if (!firstStart && QDir().mkpath(config))
        writeFile(own, earlier);
    platform::settings::forgetTroublesForTesting();
    scriptedUi().reset();
    scriptedUi().answerMessageBox(platform::vbOK);
}

// The box of a settings folder that can't be written: titled with the
// program's name, naming the folder, then what is wrong and the remedy of
// that cause (`told`: never to use another disk or name, which the user
// can't), then that the program goes on with the settings held for this run.
inline void expectToldSettingsFolder(const UiCall& box, const QString& folder, const QString& told)
{
    const std::string text = box.text.toStdString();
    EXPECT_EQ(box.title, QCoreApplication::applicationName()) << text;
    EXPECT_EQ(box.style, platform::vbExclamation | platform::vbOKOnly) << text;
    EXPECT_EQ(box.text,
              "The settings folder " + QDir::toNativeSeparators(folder) + " cannot be written. " + told
                  + "\r\nThis program goes on with the settings held for this run: what you change holds until it "
                    "ends, and is saved once the settings can be written.");
}

} // namespace testsupport
