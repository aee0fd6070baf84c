// A save its disk refuses leaves an edit with the window that made it, not in
// the data model: still marked changed, it is dropped for good by a close
// answered No (a window opened again shows the file's value, a window that
// showed the edit too shows it no more, and the next save of another edit does
// not write it), or written by the next save once the disk has room. The
// header's values, set by its dialog before it saves, stay in the data. All
// of this whether the disk refuses the working copy the save writes first or
// the user's file it replaces last.

#include "SavedAsShownFixture.h"

#include "platform/files/FileOps.h"
#include "platform/files/Folders.h"

#include <QPushButton>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>

namespace {

// The disk that has no room left.
enum class FullDisk { WorkingCopies, UserFiles };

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

    // Runs a save with no room left on the disk: the user is told of the full
    // disk, and of nothing that is a fault.
    void refusedOnAFullDisk(FullDisk disk, const std::function<void()>& save)
    {
        const QString folder =
            (disk == FullDisk::UserFiles ? dataFolder_.path() : platform::folders::workingFolder()) + u'/';
        platform::fileops::setFaultHook(
            [folder](platform::fileops::Op, const QString& path) { return path.startsWith(folder) ? ENOSPC : 0; });
        ui_->boxes.clear();
        save();
        platform::fileops::setFaultHook({});
        const QStringList problems = problemsSeen();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        EXPECT_TRUE(std::any_of(ui_->boxes.begin(), ui_->boxes.end(), [](const settingtest::SequenceUi::Box& box) {
            return box.text.startsWith(QelmSet::mMOD::MessageText(48));
        })) << "the full disk is told";
    }
    // The main window's Save.
    void save() { window().toolKey(QStringLiteral("keySAVE"))->trigger(); }

    static std::string nameOf(FullDisk disk)
    {
        return disk == FullDisk::UserFiles ? "the user's files' disk full" : "the working copies' disk full";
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
        // A window opened first that shows the edit too ("" for none).
        const char* alsoShownIn;
    } cases[] = {
        {"SPEED", "type(SPEED,S04,7,\"5\",Return)", ""},     {"cus2", "type(cus2,OD,17,\"42\",Return)", ""},
        {"pitch", "type(pitch,X2,1,\"255\",Return)", ""},    {"SPEED", "type(SPEED,S04,7,\"5\",Return)", "All"},
        {"cus5", "type(cus5,O1,17,\"255\",Return)", "cus0"},
    };
    for (const FullDisk disk : {FullDisk::WorkingCopies, FullDisk::UserFiles}) {
        for (const auto& c : cases) {
            for (const bool dropped : {true, false}) {
                SCOPED_TRACE(nameOf(disk) + ", " + c.window
                             + (*c.alsoShownIn ? std::string(" shown in ") + c.alsoShownIn : "")
                             + (dropped ? ", closed with No" : ", saved once mended"));
                ASSERT_TRUE(freshStart());
                const QString name = QLatin1String(c.window);
                const QString other = QLatin1String(c.alsoShownIn);
                QStringList otherAsRead, otherEdited;
                if (!other.isEmpty()) {
                    ASSERT_TRUE(openWindow(other));
                    otherAsRead = rowsOf(*windowNamed(other), other);
                }
                ASSERT_TRUE(openWindow(name));
                const QStringList asRead = rowsOf(*windowNamed(name), name);
                play(c.edit);
                const QStringList edited = rowsOf(*windowNamed(name), name);
                ASSERT_NE(edited, asRead);
                if (!other.isEmpty()) {
                    otherEdited = rowsOf(*windowNamed(other), other);
                    ASSERT_NE(otherEdited, otherAsRead);
                }
                const QByteArray file = testsupport::readFile(usr_);

                refusedOnAFullDisk(disk, [&] { save(); });
                EXPECT_EQ(testsupport::readFile(usr_), file);
                EXPECT_EQ(rowsOf(*windowNamed(name), name), edited);
                EXPECT_TRUE(saveOffered(*windowNamed(name)));
                if (!other.isEmpty()) {
                    EXPECT_EQ(rowsOf(*windowNamed(other), other), otherEdited);
                }

                if (dropped) {
                    play((QStringLiteral("close(%1,7)").arg(name)).toLatin1().constData());
                    ASSERT_EQ(windowNamed(name), nullptr);
                    if (!other.isEmpty()) {
                        EXPECT_EQ(rowsOf(*windowNamed(other), other), otherAsRead) << "dropped where it was shown";
                        EXPECT_FALSE(windowNamed(other)->IsChanged());
                    }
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
}

// The header dialog closes whether or not its save went through: what it set
// stays in the data, shown by the dialog and written by the next save.
TEST_F(RefusedSave, TheHeaderKeepsWhatItsDialogSet)
{
    for (const FullDisk disk : {FullDisk::WorkingCopies, FullDisk::UserFiles}) {
        SCOPED_TRACE(nameOf(disk));
        ASSERT_TRUE(freshStart());
        const QByteArray file = testsupport::readFile(usr_);
        const auto header = settingtest::opsFromText(QStringLiteral("header(1,\"5\")"));
        ASSERT_TRUE(header.has_value());
        QStringList set;
        refusedOnAFullDisk(disk, [&] { EXPECT_TRUE(playHeader(header->front(), set)); });
        EXPECT_EQ(testsupport::readFile(usr_), file);
        EXPECT_EQ(shown().value(QStringLiteral("header")), set);

        const Outcome saved = step(Op{});
        EXPECT_TRUE(saved.kind.isEmpty()) << saved.kind.toStdString() << ": " << saved.detail.toStdString();
        EXPECT_FALSE(saved.refused) << saved.detail.toStdString();
        EXPECT_EQ(shown().value(QStringLiteral("header")), set);
    }
}

} // namespace
