// A save its disk refuses leaves an edit with the window that made it, not in
// the data model: still marked changed, it is dropped for good by a close
// answered No (a window opened again shows the file's value, and the next save
// of another edit does not write it), or written by the next save once the
// disk has room.

#include "SavedAsShownFixture.h"

#include "platform/files/FileOps.h"

#include <QPushButton>

#include <algorithm>
#include <cerrno>

namespace {

class RefusedSave : public settingtest::SavedAsShownFixture {
protected:
    void play(const char* ops)
    {
        const auto parsed = settingtest::opsFromText(QLatin1String(ops));
        ASSERT_TRUE(parsed.has_value()) << ops;
        for (const Op& op : *parsed) {
            const Outcome o = step(op);
            ASSERT_TRUE(o.kind.isEmpty()) << o.kind.toStdString() << ": " << o.detail.toStdString();
        }
    }

    // The main window's Save with no room left on the disk of the user's files.
    void saveOntoAFullDisk()
    {
        const QString folder = dataFolder_.path();
        platform::fileops::setFaultHook(
            [folder](platform::fileops::Op, const QString& path) { return path.startsWith(folder) ? ENOSPC : 0; });
        ui_->boxes.clear();
        window().toolKey(QStringLiteral("keySAVE"))->trigger();
        platform::fileops::setFaultHook({});
    }

    static bool saveOffered(QelmSet::EditingWindow& w)
    {
        return w.IsChanged() && w.findChild<QPushButton*>(QStringLiteral("BTN1"))->isEnabled();
    }
};

TEST_F(RefusedSave, TheEditStaysWithItsWindowToBeDroppedOrSaved)
{
    const struct {
        const char* window;
        const char* edit;
    } cases[] = {
        {"SPEED", "type(SPEED,S04,7,\"5\",Return)"},
        {"cus2", "type(cus2,OD,17,\"42\",Return)"},
        {"pitch", "type(pitch,X2,1,\"255\",Return)"},
    };
    for (const auto& c : cases) {
        for (const bool dropped : {true, false}) {
            SCOPED_TRACE(std::string(c.window) + (dropped ? ", closed with No" : ", saved once mended"));
            ASSERT_TRUE(freshStart());
            const QString name = QLatin1String(c.window);
            ASSERT_TRUE(openWindow(name));
            const QStringList asRead = rowsOf(*windowNamed(name), name);
            play(c.edit);
            const QStringList edited = rowsOf(*windowNamed(name), name);
            ASSERT_NE(edited, asRead);
            const QByteArray file = testsupport::readFile(usr_);

            saveOntoAFullDisk();
            EXPECT_TRUE(problemsSeen().isEmpty());
            EXPECT_TRUE(std::any_of(ui_->boxes.begin(), ui_->boxes.end(), [](const settingtest::SequenceUi::Box& box) {
                return box.text.startsWith(QelmSet::mMOD::MessageText(48));
            })) << "the full disk is told";
            EXPECT_EQ(testsupport::readFile(usr_), file);
            EXPECT_EQ(rowsOf(*windowNamed(name), name), edited);
            EXPECT_TRUE(saveOffered(*windowNamed(name)));

            if (dropped) {
                play((QStringLiteral("close(%1,7)").arg(name)).toLatin1().constData());
                ASSERT_EQ(windowNamed(name), nullptr);
                ASSERT_TRUE(openWindow(name));
                EXPECT_EQ(rowsOf(*windowNamed(name), name), asRead);
                EXPECT_FALSE(windowNamed(name)->IsChanged());
                play("open(TIMING); type(TIMING,M06,7,\"200\",Return)");
            }
            // Taken and read back by a new start with the same windows open.
            const Outcome saved = step(Op{});
            EXPECT_TRUE(saved.kind.isEmpty()) << saved.kind.toStdString() << ": " << saved.detail.toStdString();
            EXPECT_FALSE(saved.refused) << saved.detail.toStdString();
            ASSERT_NE(windowNamed(name), nullptr);
            EXPECT_EQ(rowsOf(*windowNamed(name), name), dropped ? asRead : edited);
        }
    }
}

} // namespace
