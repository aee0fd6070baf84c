// The place of each selection dialog is in the settings store as soon as the
// user has moved or resized the dialog, while it is still open: an end of the
// program by a signal closes no window, so a place written only by the
// dialog's close would be lost.

#include "SelectionDialogFixture.h"

#include "platform/ui/Twips.h"

#include <QPoint>
#include <QSize>

#include <string>

namespace selectiontest {
namespace {

const Entry kCustomize[] = {{"NONE", 0, "GENERAL"}, {"TRIM_SW", 1, "TRIM"}};
const Entry kStepInputs[] = {{"NONE", 0, "IN"}, {"S001", -32768, "STEP"}};
const Entry kStepOutputs[] = {{"NONE", 0, "OUT"}, {"J001", -32768, "JMP"}, {"C001", -16384, "CALL"}};

class SelectionPlaceTest : public SelectionDialogTest {
protected:
    void SetUp() override
    {
        SelectionDialogTest::SetUp();
        fill(kino->cusinp(), kCustomize);
        fill(kino->cusout(), kCustomize);
        fill(kino->stpinp(), kStepInputs);
        fill(kino->stpout(), kStepOutputs);
        kino->LoadCustomForms();
        kino->LoadStepForms();
    }

    // The stored part of a dialog's place ("fSelCusIn" and "Left": fSelCusIn_Left).
    static std::string stored(const char* dialog, const char* part)
    {
        return platform::settings::read(kApp, QStringLiteral("Location"),
                                        QLatin1String(dialog) + QLatin1Char('_') + QLatin1String(part))
            .value_or(QStringLiteral("<missing>"))
            .toStdString();
    }

    // Opens a step selection dialog (else a customize one) of inputs (1) or outputs (2).
    void openSelection(bool step, int32_t inOut)
    {
        if (step)
            kino->GetKinoValue(inOut, -1, 2, false);
        else
            kino->GetCustomValue(inOut, 0);
    }
};

TEST_F(SelectionPlaceTest, AMovedAndResizedDialogIsStoredWhileItStaysOpen)
{
    struct Case {
        const char* dialog; // the stored name of its place
        bool step;          // the step dialogs, else the customize ones
        int32_t inOut;
    };
    const Case cases[] = {
        {"fSelCusIn", false, 1},
        {"fSelCusOut", false, 2},
        {"fSelStepIn", true, 1},
        {"fSelStepOut", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        scriptedUi().answerDialog([&](QDialog& d) {
            // A drag by the title bar passes many places; the window is let go at the last.
            for (int step = 0; step <= 10; ++step) {
                d.move(QPoint(20, 30) + QPoint(2, 3) * step);
                QCoreApplication::processEvents();
            }
            for (int step = 0; step <= 10; ++step) {
                d.resize(QSize(300, 400) + QSize(10, 10) * step);
                QCoreApplication::processEvents();
            }
            ASSERT_EQ(d.pos(), QPoint(40, 60));
            ASSERT_EQ(d.size(), QSize(400, 500));
            EXPECT_TRUE(QTest::qWaitFor([&] { return stored(c.dialog, "Height") == "7500"; }, 3000));
            EXPECT_EQ(stored(c.dialog, "Left"), "600");
            EXPECT_EQ(stored(c.dialog, "Top"), "900");
            EXPECT_EQ(stored(c.dialog, "Width"), "6000");
            EXPECT_TRUE(d.isVisible());
            WindowDriver(d).cancel();
        });
        openSelection(c.step, c.inOut);
    }
    EXPECT_TRUE(boxes().empty());
}

// A move alone or a resize alone is a change of place as well: each is stored
// while the dialog is open, with the part the user left as it was shown.
TEST_F(SelectionPlaceTest, AnOnlyMovedOrOnlyResizedDialogIsStoredWhileItStaysOpen)
{
    struct Case {
        const char* dialog;
        bool step;
        int32_t inOut;
        bool move; // else resized only
    };
    const Case cases[] = {
        {"fSelCusIn", false, 1, true},
        {"fSelCusOut", false, 2, false},
        {"fSelStepIn", true, 1, false},
        {"fSelStepOut", true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + (c.move ? " moved" : " resized"));
        scriptedUi().answerDialog([&](QDialog& d) {
            const QPoint pos = c.move ? d.pos() + QPoint(37, 23) : d.pos();
            const QSize size = c.move ? d.size() : d.size() + QSize(41, 29);
            if (c.move)
                d.move(pos);
            else
                d.resize(size);
            const auto twips = [](int pixels) { return std::to_string(platform::pixelsToTwips(pixels)); };
            const char* changed = c.move ? "Left" : "Width";
            const std::string expected = twips(c.move ? pos.x() : size.width());
            EXPECT_TRUE(QTest::qWaitFor([&] { return stored(c.dialog, changed) == expected; }, 3000))
                << changed << " stored: " << stored(c.dialog, changed) << ", expected " << expected;
            EXPECT_EQ(stored(c.dialog, "Left"), twips(pos.x()));
            EXPECT_EQ(stored(c.dialog, "Top"), twips(pos.y()));
            EXPECT_EQ(stored(c.dialog, "Width"), twips(size.width()));
            EXPECT_EQ(stored(c.dialog, "Height"), twips(size.height()));
            EXPECT_TRUE(d.isVisible());
            WindowDriver(d).cancel();
        });
        openSelection(c.step, c.inOut);
    }
    EXPECT_TRUE(boxes().empty());
}

} // namespace
} // namespace selectiontest
