// The step editor's windows and dialogs on a real desktop, at whatever size
// the tier's X server has: the first step window fills the area the main
// window's frame leaves, and each window and dialog opens on the screen,
// inside its owner, whole and in sight.

#include "Placement.h"
#include "PlacementFixture.h"
#include "XDesktop.h"

#include "StepEditorFixture.h"
#include "WindowDriver.h"

#include "platform/grid/FlexGrid.h"
#include "platform/ui/Ui.h"
#include "stepeditor/fFind.h"
#include "stepeditor/fInpMemo.h"
#include "stepeditor/grid/StepColumns.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

using namespace testsupport;

namespace xdesktop {

class StepEditorPlacement : public PlacementFixture<steptest::StepEditorFixture> {
protected:
    void expectStepWindowsFit()
    {
        QMdiArea& area = window().mdiArea();
        // The arrangement follows the area the frame leaves, a moment after it.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                for (const QMdiSubWindow* frame : area.subWindowList())
                    if (frame->isVisible() && !area.viewport()->rect().contains(frame->geometry()))
                        return false;
                return !area.horizontalScrollBar()->isVisible() && !area.verticalScrollBar()->isVisible();
            },
            kWaitMs));
        expectWindowsFitArea(area);
    }

    // Answers a modal window so that the command goes on: the demo step file
    // for a file dialog, the password for its question, OK for the table choice.
    void answerToGoOn(QWidget& modal)
    {
        if (auto* files = qobject_cast<QFileDialog*>(&modal)) {
            // The dialog leaves the name a user is typing alone: the name
            // field, which has the focus once shown, gives it up first.
            if (QWidget* typing = files->focusWidget())
                typing->clearFocus();
            files->selectFile(demo_);
            static_cast<QDialog*>(files)->accept(); // the file dialog's own, which takes the selection
        } else if (auto* input = qobject_cast<QInputDialog*>(&modal)) {
            input->setTextValue(QLatin1String(kPassword));
            input->accept();
        } else if (modal.objectName() == QLatin1String("fSelTable")) {
            WindowDriver(modal).ok();
        } else {
            rejectModal(modal);
        }
    }

    void chooseInfo(const char* itemKey)
    {
        QMenu* menu = userWindow().buttonMenu(QStringLiteral("keyFUZOKU"));
        ASSERT_NE(menu, nullptr);
        QAction* item = menu->findChild<QAction*>(QLatin1String(itemKey));
        ASSERT_NE(item, nullptr) << itemKey;
        item->trigger();
    }

    // F2 on the first function cell of the first step row asks the function dialog.
    void askFunctionDialog()
    {
        platform::grid::FlexGrid& grid = userWindow().fg();
        for (int32_t col = 0; col < grid.data().Cols(); ++col)
            if (grid.data().ColData(col) == QelmStp::eColOutput) {
                grid.data().Select(grid.data().FixedRows(), col);
                grid.setFocus();
                QTest::keyClick(&grid, Qt::Key_F2);
                return;
            }
        ADD_FAILURE() << "no output column";
    }

    QString demo_;
};

// The window manager frames the main window a moment after it is shown, at
// a time that varies from start to start: several starts, each one checked.
TEST_F(StepEditorPlacement, TheFirstStepWindowFillsTheAreaTheFrameLeaves)
{
    constexpr int kStarts = 4;
    for (int i = 0; i < kStarts; ++i) {
        SCOPED_TRACE(testing::Message() << "start " << i + 1);
        ASSERT_TRUE(start());
        showFramed();
        expectPlaced(window());
        expectStepWindowsFit();
        window_.reset();
    }
}

TEST_F(StepEditorPlacement, EachWindowAndDialogOpensPlaced)
{
    demo_ = startOnDemoProgram();
    ASSERT_FALSE(demo_.isEmpty());
    showFramed();
    QelmStp::fStep& user = userWindow();

    // The windows that stay open beside the step windows.
    user.toolKey(QStringLiteral("keyFIND"))->trigger();
    expectPlaced(*state().frmFindUsr);
    state().frmFindUsr->hide();
    user.tBar_ButtonMenuClick(QStringLiteral("keyREM"));
    ASSERT_TRUE(QelmStp::fInpMemo::IsOpen(state()));
    expectPlaced(*state().frmMemo);

    // The modal dialogs, while the memo window is kept on top.
    const auto answer = [this](QWidget& modal) { answerToGoOn(modal); };
    const struct {
        const char* command;
        std::function<void()> run;
    } commands[] = {
        {"message box",
         [] {
             platform::ui().messageBox(QStringLiteral("Value is out of range."), platform::vbExclamation,
                                       QStringLiteral("QELM_STP"));
         }},
        {"counter", [this] { chooseInfo("keyCOUNTER"); }},
        {"password", [this] { chooseInfo("keyPASS"); }},
        {"print", [&] { user.toolKey(QStringLiteral("keyPRINT"))->trigger(); }},
        {"function", [this] { askFunctionDialog(); }},
        {"reference", [&] { user.tBar_ButtonMenuClick(QStringLiteral("keyREAD_STD")); }},
        {"data copy", [this] { window().toolKey(QStringLiteral("DataCopy"))->trigger(); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        const std::vector<QString> met = placeEachModal(c.run, answer);
        EXPECT_FALSE(met.empty()) << "no dialog shown";
    }
    QelmStp::fInpMemo::UnloadOpen(state());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    // With the memo window open the data copy only asks to close it first.
    EXPECT_EQ(placeEachModal([this] { window().toolKey(QStringLiteral("DataCopy"))->trigger(); }, answer),
              std::vector<QString>{QStringLiteral("fCopyData")});
    expectStepWindowsFit();
}

} // namespace xdesktop
