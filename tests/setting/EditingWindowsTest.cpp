// The main window's bookkeeping of its editing windows.

#include "MainWindowFixture.h"

#include "dialogs/SelectionForm.h"
#include "dialogs/clsSelectKino.h"
#include "setting/EditingWindow.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

using namespace testsupport;
using settingtest::MainWindowFixture;

namespace {

class TestWindow final : public QelmSet::EditingWindow {
public:
    // The form name given to EditingWindow is what the tests vary ("fParam", "fCusData",
    // "fHeader"), and the tag is the key that ExistForm and IsLoadedFormByTag look up.
    TestWindow(const QString& formName, const QString& tag) : EditingWindow(formName)
    {
        setTag(tag);
        // The title joins form name and tag, so each window in the MDI area can be told apart,
        // e.g. "fParam SPEED".
        setWindowTitle(formName + QLatin1Char(' ') + tag);
        (new QPushButton(QStringLiteral("Save"), this))->setObjectName(QStringLiteral("BTN1"));
    }
    // Always reports the update as done, so whether a window stays changed depends only on
    // BTN_Click.
    bool Update_Variable() override { return true; }
    // Button 1 is the Save button. A click on it records its index and clears the changed state,
    // which the main window takes as a successful save.
    void BTN_Click(int index) override
    {
        clicks << index;
        if (index == 1) // a save that succeeds
            ControlChange(false);
    }
    QList<int> clicks;
};

} // namespace

// Starts and shows the main window before each test. open() adds one window as an MDI subwindow,
// and the MDI area then owns its frame.
class EditingWindows : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(start());
        window().show();
    }

    TestWindow* open(const char* formName, const char* tag)
    {
        auto* form = new TestWindow(QLatin1String(formName), QLatin1String(tag));
        window().mdiArea().addSubWindow(form)->show();
        return form;
    }
};

// The test checks three things. Tag lookup is case-sensitive and ignores the fHeader window.
// IsLoadedFormByTag does not return an fCusData window even when its tag matches. CancelAllUpdate
// drops every pending change.
TEST_F(EditingWindows, FoundByTagAndAskedForChanges)
{
    // With no window open, there is nothing to report and QueryChanged asks nothing.
    EXPECT_FALSE(window().IsExistChanged());
    EXPECT_FALSE(window().QueryChanged());

    TestWindow* params = open("fParam", "SPEED");
    TestWindow* pins = open("fCusData", "3");
    open("fHeader", "Other"); // not an editing window
    EXPECT_TRUE(window().ExistForm(QStringLiteral("SPEED")));
    EXPECT_FALSE(window().ExistForm(QStringLiteral("speed")));
    EXPECT_FALSE(window().ExistForm(QStringLiteral("Other")));
    EXPECT_EQ(window().IsLoadedFormByTag(QStringLiteral("SPEED")), params);
    EXPECT_EQ(window().IsLoadedFormByTag(QStringLiteral("3")), nullptr); // a customize window

    // Marking the window changed enables its Save button, and clearing the change disables it
    // again.
    pins->ControlChange(true);
    EXPECT_TRUE(pins->findChild<QPushButton*>(QStringLiteral("BTN1"))->isEnabled());
    EXPECT_TRUE(window().IsExistChanged());
    EXPECT_TRUE(window().QueryChanged());
    window().CancelAllUpdate();
    EXPECT_FALSE(window().IsExistChanged());
    EXPECT_FALSE(pins->findChild<QPushButton*>(QStringLiteral("BTN1"))->isEnabled());

    window().SetFocusToForm(QStringLiteral("SPEED"));
    EXPECT_EQ(window().mdiArea().activeSubWindow()->widget(), params);
    // No message box or other UI call happened above, so QueryChanged decided without asking the
    // user.
    EXPECT_TRUE(scriptedUi().calls().empty());
}

// Only the changed window is asked: one message box for three open windows. The unchanged
// fOkuriParam window closes either way, and fHeader is never touched.
TEST_F(EditingWindows, ClosingAllAsksOnlyForChangedWindows)
{
    TestWindow* changed = open("fParam", "AllFunctions");
    open("fOkuriParam", "");
    open("fHeader", "Other");
    changed->ControlChange(true);

    // This single queued answer is used by the one question CloseAllForm asks.
    scriptedUi().answerMessageBox(platform::vbCancel);
    window().CloseAllForm();
    // Cancel keeps the changed window open with its edits; the unchanged one closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(scriptedUi().callsOf(UiCall::MessageBox).size(), 1u);
    EXPECT_TRUE(window().ExistForm(QStringLiteral("AllFunctions")));
    EXPECT_EQ(window().mdiArea().subWindowList().size(), 2); // the changed one and the header

    // Yes runs BTN_Click(1), which clears the changed state, so the window counts as saved and
    // closes. Only the header frame is left.
    scriptedUi().answerMessageBox(platform::vbYes);
    window().CloseAllForm();
    // Closed frames are deleted later. Flushing the deferred deletes makes subWindowList show only
    // what is still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window().ExistForm(QStringLiteral("AllFunctions")));
    EXPECT_EQ(window().mdiArea().subWindowList().size(), 1);
}

// LoadCustomForms creates two top-level selection forms named fSelCus, and CloseAllForm must
// unload them even when no MDI window exists.
TEST_F(EditingWindows, CloseAllFormUnloadsTheCustomizeSelections)
{
    // The top-level widgets are scanned again on each call, so the list always reflects the forms
    // alive at that moment.
    const auto selections = [] {
        QList<Sorvi27::SelectionForm*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = dynamic_cast<Sorvi27::SelectionForm*>(w); form && form->objectName() == "fSelCus")
                found << form;
        return found;
    };
    state().selectKino->LoadCustomForms();
    ASSERT_EQ(selections().size(), 2);
    for (auto* form : selections())
        EXPECT_TRUE(form->IsLoaded());

    EXPECT_TRUE(window().CloseAllForm()); // also with no editing window open
    for (auto* form : selections())
        EXPECT_FALSE(form->IsLoaded());
}

// Each call to Load_mnuParamCotentn appends one item and returns its index. Here that is 10, then
// 11, and index 12 does not exist yet.
TEST_F(EditingWindows, ParameterMenuGrowsByOneItemAtATime)
{
    // Start-up loaded items 1 to 9: All, Difference, a line and the six groups.
    EXPECT_EQ(window().Load_mnuParamCotentn(), 10);
    EXPECT_EQ(window().Load_mnuParamCotentn(), 11);
    EXPECT_EQ(window().mnuParamContent(11)->objectName(), QStringLiteral("mnuParamContent11"));
    // An index past the last item gives a null action, not an error.
    EXPECT_EQ(window().mnuParamContent(12), nullptr);
}
