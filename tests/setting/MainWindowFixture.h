#pragma once
// Starts the real main window of the setting program as a user's start would
// (see ProgramWindowFixture).

#include "ProgramWindowFixture.h"
#include "ScriptedUi.h"
#include "TestFiles.h"
#include "WindowLook.h"

#include "setting/ProgramState.h"
#include "setting/fMain.h"
#include "setting/mMOD.h"

#include "datamodel/common/Enums.h"
#include "platform/settings/Settings.h"

#include <QCoreApplication>

namespace settingtest {

using testsupport::demoFile;
using testsupport::grabIfAsked;

class MainWindowFixture : public testsupport::ProgramWindowFixture<QelmSet::fMain> {
protected:
    // Reads copies of the demo's factory and user tables into the started window.
    void loadDemoTables()
    {
        window_->ReadQELMData(Telva27::eSTD, dataCopy("DEMO_STD.etb"));
        window_->ReadQELMData(Telva27::eUSR, dataCopy("DEMO_USR.etb"));
    }

    // Saves over the user file with the toolbar's command (its question
    // answered Yes), closes the editing windows and reads the file again:
    // the windows opened next show what the file holds.
    void saveAndReadAgain()
    {
        testsupport::scriptedUi().answerMessageBox(platform::vbYes);
        window_->toolKey(QStringLiteral("keyOVERWRITE"))->trigger();
        EXPECT_EQ(testsupport::scriptedUi().messageTexts().back(), QelmSet::mMOD::MessageText(45));
        EXPECT_FALSE(window_->IsExistChanged());
        EXPECT_TRUE(window_->CloseAllForm());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window_->ReadQELMData(Telva27::eUSR, window_->UsrFilePath());
    }
};

} // namespace settingtest
