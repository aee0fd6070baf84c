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
#include <functional>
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

// A box of settings that can't be written, titled with the program's name:
// what can't be written, why and what to do (`what`), then that the program
// goes on with the settings held for this run.
inline void expectToldSettings(const UiCall& box, const QString& what)
{
    const std::string text = box.text.toStdString();
    EXPECT_EQ(box.title, QCoreApplication::applicationName()) << text;
    EXPECT_EQ(box.style, platform::vbExclamation | platform::vbOKOnly) << text;
    EXPECT_EQ(text,
              (what
               + "\r\nThis program goes on with the settings held for this run: what you change holds until it "
                 "ends, and is saved once the settings can be written.")
                  .toStdString());
}

// The box of a settings folder that can't be written: titled with the
// program's name, naming the folder, then what is wrong and the remedy of
// that cause (`told`: never to use another disk or name, which the user
// can't), then that the program goes on with the settings held for this run.
inline void expectToldSettingsFolder(const UiCall& box, const QString& folder, const QString& told)
{
    expectToldSettings(box, "The settings folder " + QDir::toNativeSeparators(folder) + " cannot be written. " + told);
}

// The box of a settings folder that does not exist yet and can't be made in
// `madeIn`, the nearest folder that exists: naming both, then what is wrong
// there and the remedy of that cause, which the user follows in `madeIn`.
inline void expectToldSettingsFolderUnmade(const UiCall& box, const QString& folder, const QString& madeIn,
                                           const QString& told)
{
    expectToldSettings(box,
                       "The settings folder " + QDir::toNativeSeparators(folder) + " cannot be made in the folder "
                           + QDir::toNativeSeparators(madeIn) + ". " + told);
}

// A file where the settings folder belongs: at the folder's own name, or at
// the name of a folder on its way (the users' configuration folder then
// named inside that file). Each is told naming that file as a file.
enum class SettingsFolderInTheWay { InItsPlace, OnItsWay };
inline constexpr SettingsFolderInTheWay kSettingsFoldersInTheWay[] = {SettingsFolderInTheWay::InItsPlace,
                                                                      SettingsFolderInTheWay::OnItsWay};

// While alive, a file stands where the settings folder belongs, as `where`
// says, in the users' configuration folder of the case.
class FileInTheSettingsFolderPlace {
public:
    explicit FileInTheSettingsFolderPlace(SettingsFolderInTheWay where)
        : configHome_(qgetenv("XDG_CONFIG_HOME")), where_(where)
    {
        const QString config = QString::fromLocal8Bit(configHome_);
        file_ = QDir(config).filePath(where == SettingsFolderInTheWay::InItsPlace ? QStringLiteral("QELM")
                                                                                  : QStringLiteral("plain"));
        writeFile(file_, "a file");
        if (where == SettingsFolderInTheWay::OnItsWay)
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(file_ + QStringLiteral("/config")));
    }
    ~FileInTheSettingsFolderPlace()
    {
        qputenv("XDG_CONFIG_HOME", configHome_);
        QFile::remove(file_);
    }
    FileInTheSettingsFolderPlace(const FileInTheSettingsFolderPlace&) = delete;
    FileInTheSettingsFolderPlace& operator=(const FileInTheSettingsFolderPlace&) = delete;

    const char* name() const
    {
        return where_ == SettingsFolderInTheWay::InItsPlace ? "a file in its place" : "a file on its way";
    }
    const QString& file() const { return file_; }
    // The settings folder as the stores find it.
    QString folder() const { return QFileInfo(platform::settings::filePath(QStringLiteral("QELM_SET"))).path(); }
    // Expects the box of the settings folder, naming the file.
    void expectTold(const UiCall& box) const
    {
        expectToldSettingsFolder(box, folder(),
                                 QDir::toNativeSeparators(file_)
                                     + QStringLiteral(" is a file, not a folder. Move or rename that file."));
    }

private:
    QByteArray configHome_;
    SettingsFolderInTheWay where_;
    QString file_;
};

// Starts a program once with each file where the settings folder belongs:
// `start` starts it and answers whether it did, `wentOn` checks what it goes
// on with and `close` ends it. Each start is told once, naming the file as a
// file, and leaves the file as it was.
inline void startWithEachSettingsFolderInTheWay(const std::function<bool()>& start, const std::function<void()>& wentOn,
                                                const std::function<void()>& close)
{
    for (const SettingsFolderInTheWay where : kSettingsFoldersInTheWay) {
        close();
        const FileInTheSettingsFolderPlace inTheWay(where);
        SCOPED_TRACE(inTheWay.name());
        platform::settings::forgetTroublesForTesting();
        scriptedUi().reset();
        scriptedUi().answerMessageBox(platform::vbOK);
        ASSERT_TRUE(start());
        const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        inTheWay.expectTold(boxes[0]);
        wentOn();
        close();
        EXPECT_EQ(readFile(inTheWay.file()), "a file");
    }
}

} // namespace testsupport
