/*
 * Tests clsProperty's registry-style default writer against the platform settings store, and its
 * INI profile readers and writers together with clsMethod's INI default writer. RegDefaultKey
 * writes a default only where the stored value is missing or empty. It answers false and shows an
 * error box for a value of no type, and still answers true when the disk refuses the store, which
 * is told in a box of its own. Message boxes are answered in advance through scriptedUi and read
 * back from its call record. The INI tests work on a file in a fresh temporary folder, so each
 * test starts without it.
 */
#include "util/method/clsMethod.h"
#include "util/property/clsProperty.h"

#include "FileFaults.h"
#include "ScriptedUi.h"
#include "TestFiles.h"
#include "platform/settings/Settings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

using testsupport::readFile;
using testsupport::scriptedUi;
using testsupport::writeFile;
namespace settings = platform::settings;

namespace {

class RegDefaultKeyTest : public testing::Test {
protected:
    Ostrel7::clsProperty property;
};

} // namespace

TEST_F(RegDefaultKeyTest, WritesOnlyWhereTheValueIsMissingOrEmpty)
{
    // stored is nullopt where nothing is written before the call; expected is the text the store
    // holds afterwards. The Zero and False rows show that a stored "0" or "False" counts as
    // present and is kept, while the Empty row gets the default 12.
    const struct {
        const char* key;
        std::optional<QString> stored;
        QVariant defaultValue;
        QString expected;
    } cases[] = {
        {"Missing", std::nullopt, QVariant(true), "True"},
        {"Empty", QString(""), QVariant(12), "12"},
        {"Zero", QString("0"), QVariant(5), "0"},
        {"False", QString("False"), QVariant(true), "False"},
        {"Number", std::nullopt, QVariant(1.5), "1.5"},
        {"Text", std::nullopt, QVariant(QStringLiteral("/opt/qel")), "/opt/qel"},
    };
    for (const auto& c : cases) {
        if (c.stored)
            settings::write("QELM_SET", "General", c.key, *c.stored);
        // value_or turns an absent key into "<missing>", so a default that was never written fails
        // the comparison visibly instead of comparing as empty text.
        EXPECT_TRUE(property.RegDefaultKey("QELM_SET", "General", QString::fromLatin1(c.key), c.defaultValue));
        EXPECT_EQ(settings::read("QELM_SET", "General", c.key).value_or("<missing>"), c.expected) << c.key;
    }
    // A key holding "0" exists: ExistsRegEntry reports presence, not the truth of the value.
    EXPECT_TRUE(property.ExistsRegEntry("QELM_SET", "General", "Zero"));
    EXPECT_FALSE(property.ExistsRegEntry("QELM_SET", "General", "Nothing"));
}

TEST_F(RegDefaultKeyTest, ASecondCallFindsTheValueAndKeepsIt)
{
    EXPECT_TRUE(property.RegDefaultKey("QELM_STP", "Location", "Left", 100));
    // The second call finds 100 already stored and answers true without writing 200.
    EXPECT_TRUE(property.RegDefaultKey("QELM_STP", "Location", "Left", 200));
    EXPECT_EQ(settings::read("QELM_STP", "Location", "Left"), QStringLiteral("100"));
}

TEST_F(RegDefaultKeyTest, AFaultIsReportedAndAStoreTheDiskRefusesToldPlainly)
{
    // Answered before the call because the null QVariant makes RegDefaultKey show a box that must
    // be dismissed.
    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(property.RegDefaultKey("QELM_SET", "General", "Null", QVariant()));
    EXPECT_FALSE(property.ExistsRegEntry("QELM_SET", "General", "Null"));

    // A store the disk refuses is no fault: the store tells it in its own words
    // and holds the default in memory.
    {
        // The fault makes the second file operation inside this block fail with EIO, and it ends
        // at the closing brace. The call still answers true, and the key is held in memory, so
        // ExistsRegEntry finds it below.
        const testsupport::FailNthFileOperation fault(2, EIO); // the store can't be written
        scriptedUi().answerMessageBox(platform::vbOK);
        EXPECT_TRUE(property.RegDefaultKey("Sorvi27", "General", "Key", 1));
    }
    EXPECT_TRUE(property.ExistsRegEntry("Sorvi27", "General", "Key"));

    // A value of no kind is a fault; a store its disk fails is told plainly, naming it.
    const auto boxes = scriptedUi().calls();
    // Two boxes over the whole test: the fault report for the null value, then the notice for the
    // refused store.
    ASSERT_EQ(boxes.size(), 2u);
    // A fault report begins with the method's name and a CRLF and carries an ErrCode line. The
    // disk notice begins with the settings file's name and is not titled ERROR.
    EXPECT_TRUE(boxes[0].text.startsWith("RegDefaultKey\r\n")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("[ErrCode] 94"));
    EXPECT_TRUE(boxes[1].text.startsWith("The settings file ")) << boxes[1].text.toStdString();
    EXPECT_NE(boxes[1].title, QStringLiteral("ERROR"));
}

namespace {

class IniTest : public testing::Test {
protected:
    // The temporary folder starts without qel.ini, and it is removed along with the fixture.
    QString ini() const { return dir.filePath("qel.ini"); }
    QTemporaryDir dir;
    Ostrel7::clsProperty property;
    Ostrel7::clsMethod method;
};

} // namespace

TEST_F(IniTest, MissingKeysReadAsTheSentinels)
{
    // With no file, reads answer these fixed values, which the default writer below treats as
    // meaning missing.
    EXPECT_EQ(property.GetProfileValueInt("S", "K", ini()), 582931);
    EXPECT_EQ(property.GetProfileValueString("S", "K", ini()), QStringLiteral("????????"));
    // K=42abc reads as 42 from its leading digits, and W=word reads as 0. The 3000-character value
    // comes back cut to 2559 characters.
    writeFile(ini(), "[S]\r\nK=42abc\r\nW=word\r\nLong=" + QByteArray(3000, 'a') + "\r\n");
    EXPECT_EQ(property.GetProfileValueInt("S", "K", ini()), 42);
    EXPECT_EQ(property.GetProfileValueInt("S", "W", ini()), 0);
    EXPECT_EQ(property.GetProfileValueString("S", "Long", ini()).size(), 2559);
}

TEST_F(IniTest, WriteProfileValueAnswersWhatTheWriteDid)
{
    EXPECT_TRUE(property.WriteProfileValue("S", "Flag", true, ini()));
    EXPECT_EQ(property.GetProfileValueString("S", "Flag", ini()), QStringLiteral("True"));
    // The target folder does not exist, so the write answers false.
    EXPECT_FALSE(property.WriteProfileValue("S", "K", 1, dir.filePath("no/folder/x.ini")));
}

TEST_F(IniTest, DefaultWriterTellsMissingKeysBySentinel)
{
    // Num and Mark hold the values the default writer takes as missing, so they are rewritten
    // along with the absent New.
    writeFile(ini(), "[S]\r\nWord=abc\r\nNum=582931\r\nEmpty=\r\nMark=qorvatle\r\n");
    method.RegIniDefaultKey("S", "Word", 7, ini());             // reads 0: present
    method.RegIniDefaultKey("S", "Num", 7, ini());              // the sentinel: rewritten
    method.RegIniDefaultKey("S", "New", 2.5, ini());            // missing: written
    method.RegIniDefaultKey("S", "Empty", QString("d"), ini()); // present though empty
    method.RegIniDefaultKey("S", "Mark", QString("d"), ini());  // the sentinel: rewritten
    // Present keys keep their text, and rewritten keys stay in place. New is appended at the end
    // of section S with the same CRLF line ends.
    EXPECT_EQ(readFile(ini()), QByteArray("[S]\r\nWord=abc\r\nNum=7\r\nEmpty=\r\nMark=d\r\nNew=2.5\r\n"));
}

TEST_F(IniTest, DefaultWriterRefusesOtherTypes)
{
    // Bool and QDate are refused: each call shows "Unknown vartype !" in an OK-only box and writes
    // nothing, so the file is never created.
    for (const QVariant& value : {QVariant(true), QVariant(QDate(2026, 1, 1))}) {
        scriptedUi().answerMessageBox(platform::vbOK);
        method.RegIniDefaultKey("S", "K", value, ini());
        EXPECT_EQ(scriptedUi().calls().back().text, QStringLiteral("Unknown vartype !"));
        EXPECT_EQ(scriptedUi().calls().back().style, platform::vbOKOnly);
    }
    EXPECT_FALSE(QFile::exists(ini()));
}
