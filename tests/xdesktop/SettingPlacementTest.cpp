// The setting program's windows and dialogs on a real desktop, at whatever
// size the tier's X server has: each opens on the screen, inside its owner,
// whole and in sight; its editing windows fill the area without scrolling.

#include "Placement.h"
#include "XDesktop.h"

#include "MainWindowFixture.h"
#include "ParamWindowFixture.h"

#include "platform/Ui.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace testsupport;

namespace xdesktop {

class SettingPlacement : public settingtest::MainWindowFixture {
protected:
    void SetUp() override
    {
        XDESKTOP_SKIP_WITHOUT_X_SERVER();
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); // the same file dialog on every desktop
        QApplication::setQuitOnLastWindowClosed(false);
        MainWindowFixture::SetUp();
        ASSERT_TRUE(start());
        loadDemoTables();
        window().show();
        ASSERT_TRUE(waitUntilFramed(window()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    // The area's windows fit it once the arrangement is done.
    void expectEditingWindowsFit()
    {
        QApplication::processEvents();
        expectWindowsFitArea(window().mdiArea());
    }
};

// Yes to a question (the feed-pitch window's guard), else the dialog is left.
void answerYes(QWidget& modal)
{
    if (auto* box = qobject_cast<QMessageBox*>(&modal); box && box->button(QMessageBox::Yes))
        box->button(QMessageBox::Yes)->click();
    else
        rejectModal(modal);
}

TEST_F(SettingPlacement, EachWindowAndDialogOpensPlaced)
{
    expectPlaced(window());

    // The editing windows, one of each kind, arranged in the area.
    window().mnuParamContent(settingtest::itemTiming)->trigger();
    for (QAction* item : window().mnuCustomize().actions())
        if (!item->isSeparator() && item->isEnabled()) {
            item->trigger();
            break;
        }
    window().heldModifiers = [] { return Qt::ShiftModifier | Qt::ControlModifier; };
    placeEachModal([&] { window().toolKey(QStringLiteral("keyOKURIPARAM"))->trigger(); }, answerYes);
    window().heldModifiers = nullptr;
    window().toolKey(QStringLiteral("keyWARRANGE"))->trigger();
    ASSERT_EQ(window().mdiArea().subWindowList().size(), 3);
    expectEditingWindowsFit();

    const struct {
        const char* command;
        std::function<void()> run;
    } commands[] = {
        {"message box",
         [] {
             platform::ui().messageBox(QStringLiteral("Value is out of range."), platform::vbExclamation,
                                       QStringLiteral("QELM_SET"));
         }},
        {"header", [this] { window().toolKey(QStringLiteral("keyHEADDER"))->trigger(); }},
        {"data copy", [this] { window().toolKey(QStringLiteral("DataCopy"))->trigger(); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        EXPECT_FALSE(placeEachModal(c.run).empty()) << "no dialog shown";
    }
}

} // namespace xdesktop
