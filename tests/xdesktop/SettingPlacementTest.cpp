// The setting program's windows and dialogs on a real desktop, at whatever
// size the tier's X server has: each opens on the screen, inside its owner,
// whole and in sight; its editing windows fill the area without scrolling.

#include "Placement.h"
#include "PlacementFixture.h"
#include "XDesktop.h"

#include "MainWindowFixture.h"
#include "ParamWindowFixture.h"
#include "WindowDriver.h"

#include "datamodel/common/InOut.h"
#include "dialogs/clsSelectKino.h"
#include "platform/ui/Ui.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace testsupport;

namespace xdesktop {

class SettingPlacement : public PlacementFixture<settingtest::MainWindowFixture> {
protected:
    void SetUp() override
    {
        PlacementFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(start());
        loadDemoTables();
        showFramed();
    }

    // The first window of the customize menu.
    void openCustomizeWindow()
    {
        for (QAction* item : window().mnuCustomize().actions())
            if (!item->isSeparator() && item->isEnabled()) {
                item->trigger();
                return;
            }
        ADD_FAILURE() << "no customize window to open";
    }

    // The area's windows fit it once the arrangement is done.
    void expectEditingWindowsFit()
    {
        QApplication::processEvents();
        expectWindowsFitArea(window().mdiArea());
    }
};

// Clicks the message box's button, if it has it; else the dialog is left.
void clickOrReject(QWidget& modal, QMessageBox::StandardButton button)
{
    if (auto* box = qobject_cast<QMessageBox*>(&modal); box && box->button(button))
        box->button(button)->click();
    else
        rejectModal(modal);
}

// Yes to a question (the feed-pitch window's guard), else the dialog is left.
void answerYes(QWidget& modal) { clickOrReject(modal, QMessageBox::Yes); }

// Table 1 of an eight-table file; table 0 too, besides the loaded one, for a
// save into other tables, so that the save asks before it replaces the
// factory table; no to that question, so nothing is written.
void answerTables(QWidget& modal)
{
    const WindowDriver w(modal);
    if (modal.objectName() == QLatin1String("fSelTable")) {
        w.ok();
    } else if (modal.objectName() == QLatin1String("fSelTableMulti")) {
        w.press(Qt::Key_0, Qt::AltModifier); // shows table 0
        w.click(QStringLiteral("chk0"));
        w.ok();
    } else {
        clickOrReject(modal, QMessageBox::No);
    }
}

TEST_F(SettingPlacement, EachWindowAndDialogOpensPlaced)
{
    expectPlaced(window());

    // The editing windows, one of each kind, arranged in the area.
    window().mnuParamContent(settingtest::itemTiming)->trigger();
    openCustomizeWindow();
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

TEST_F(SettingPlacement, EachNewEditingWindowOpensInSightAndArrangedWindowsStayThere)
{
    QMdiArea& area = window().mdiArea();
    const auto expectNewestInSightAndActive = [&] {
        QApplication::processEvents();
        const QList<QMdiSubWindow*> frames = area.subWindowList(QMdiArea::CreationOrder);
        ASSERT_FALSE(frames.isEmpty());
        SCOPED_TRACE(frames.last()->widget()->windowTitle().toStdString());
        EXPECT_EQ(area.activeSubWindow(), frames.last());
        expectInSight(area, *frames.last());
    };
    for (const int item : {settingtest::itemSpeed, settingtest::itemTrim, settingtest::itemFeed}) {
        window().mnuParamContent(item)->trigger();
        expectNewestInSightAndActive();
    }
    for (QAction* item : window().mnuCustomize().actions())
        if (item->text().contains(QLatin1String("CONG")))
            item->trigger();
    ASSERT_EQ(area.subWindowList().size(), 4);
    expectNewestInSightAndActive();
    window().heldModifiers = [] { return Qt::ShiftModifier | Qt::ControlModifier; };
    placeEachModal([&] { window().toolKey(QStringLiteral("keyOKURIPARAM"))->trigger(); }, answerYes);
    window().heldModifiers = nullptr;
    ASSERT_EQ(area.subWindowList().size(), 5);
    expectNewestInSightAndActive();

    // Moved about and arranged again: every window back in sight.
    area.subWindowList()[1]->move(area.width() / 2, area.height() / 2);
    window().toolKey(QStringLiteral("keyWARRANGE"))->trigger();
    expectEditingWindowsFit();
}

TEST_F(SettingPlacement, EachDialogOfOpeningAndSavingOpensPlaced)
{
    using Met = std::vector<QString>;
    const QString stg = dataCopy("DEMO.stg");
    dataCopy("DEMO.SEK");
    openCustomizeWindow(); // whose function cells choose a custom value, before an opening closes it
    const struct {
        const char* command;
        std::function<void()> run;
        ModalAnswer answer;
        Met met;
    } commands[] = {
        {"custom value", [this] { static_cast<void>(state().selectKino->GetCustomValue(Telva27::eOUTPUT, 0)); },
         rejectModal, Met{QStringLiteral("fSelCus")}},
        {"file dialog", [this] { window().tBar_ButtonMenuClick(QStringLiteral("keyREAD_USER")); }, rejectModal,
         Met{QStringLiteral("QFileDialog")}},
        {"table choice", [&] { window().ReadQELMData(Telva27::eUSR, stg); }, answerTables,
         Met{QStringLiteral("fSelTable")}},
        {"tables to save into and replacing",
         [this] { window().tBar_ButtonMenuClick(QStringLiteral("keySAVEASOTHERTB")); }, answerTables,
         Met{QStringLiteral("fSelTableMulti"), QStringLiteral("QMessageBox")}},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(placeEachModal(c.run, c.answer), c.met);
    }
}

} // namespace xdesktop
