/*
 * Tests SettingsTable. Each declaration in the table gives a section and key, an optional
 * application of its own, a default and a type, and the table reads, writes, converts and resets
 * these through the platform settings store. writeMissingDefaults fills in every missing or empty
 * declared value in one replacement of the store file. On a disk failure it reports once and
 * writes none. Reads fall back to the declared default where the stored text does not convert to
 * the declared type, and writes store each type's stored form. Each test builds its table under an
 * application named after the running test, so stores left by earlier tests in the run cannot
 * interfere.
 */
#include "util/property/SettingsTable.h"

#include "util/property/clsProperty.h"

#include "FileFaults.h"
#include "ScriptedUi.h"
#include "TestFiles.h"
#include "ToldRefusals.h"
#include "UnusableFiles.h"
#include "platform/errors/RuntimeError.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>

using Ostrel7::SettingDecl;
using Ostrel7::SettingName;
using Ostrel7::SettingsTable;
using Ostrel7::SettingType;
using testsupport::errorOf;
using testsupport::scriptedUi;
namespace settings = platform::settings;

namespace {

// A two-part SettingName lives under the table's own application; the third part of kPublished
// names another one.
constexpr SettingName kInitialPath{"FileInfo", "InitialPath"};
constexpr SettingName kDoesAsk{"General", "DoesAsk"};
constexpr SettingName kDoesExpand{"General", "DoesExpand"};
constexpr SettingName kWidth{"Location", "Width"};
constexpr SettingName kZoom{"Location", "Zoom"};
// Published under an application of its own, whatever the table's is.
constexpr SettingName kPublished{"SETTING", "MYPATH", "SettingsTableTestPublished"};

// A table of every type, defaults given the ways declarations give them.
QList<SettingDecl> testSettings()
{
    // Defaults come as text, bool, int, the int 0 for a Bool, and the text "1.5" for a Double. The
    // test below expects DoesExpand stored as "False" and Zoom as "1.5".
    return {
        {kInitialPath, QStringLiteral("/opt/qel/"), SettingType::Text},
        {kDoesAsk, true, SettingType::Bool},
        {kDoesExpand, 0, SettingType::Bool},
        {kWidth, 1900, SettingType::Int},
        {kZoom, QStringLiteral("1.5"), SettingType::Double},
        {kPublished, QStringLiteral("/nowhere"), SettingType::Text},
    };
}

// Each test has an application of its own, since the store lives for the whole test run.
class SettingsTableTest : public testing::Test {
protected:
    // The test's name becomes the application, so each test writes its own store file.
    SettingsTable table{QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()),
                        testSettings()};
    Ostrel7::clsProperty property;

    // Returns the raw stored text, or nullopt where the key is absent, bypassing the table's
    // conversion.
    std::optional<QString> stored(const QString& section, const QString& key) const
    {
        return settings::read(table.app(), section, key);
    }
};

} // namespace

TEST_F(SettingsTableTest, WritesEveryMissingDefaultInItsStoredFormInOneReplacement)
{
    // The user's "False" must survive the write, and the empty Width must be filled.
    settings::write(table.app(), "General", "DoesAsk", "False"); // a value of the user's: kept
    settings::write(table.app(), "Location", "Width", "");       // empty counts as missing
    const QString store = settings::filePath(table.app());
    {
        // The record counts file operations while it lives. One rename onto the store and one
        // flush of its folder show that all the missing defaults went in a single replacement
        // rather than one write each.
        const testsupport::FileOperationRecord record;
        EXPECT_TRUE(table.writeMissingDefaults(property));
        EXPECT_EQ(record.count(platform::fileops::Op::Rename, store), 1);
        EXPECT_EQ(record.count(platform::fileops::Op::Flush, QFileInfo(store).path()), 1);
    }
    EXPECT_EQ(stored("FileInfo", "InitialPath"), QStringLiteral("/opt/qel/"));
    EXPECT_EQ(stored("General", "DoesAsk"), QStringLiteral("False"));
    // The Bool default given as 0 is stored as "False", and the empty Width gets "1900".
    EXPECT_EQ(stored("General", "DoesExpand"), QStringLiteral("False"));
    EXPECT_EQ(stored("Location", "Width"), QStringLiteral("1900"));
    EXPECT_EQ(stored("Location", "Zoom"), QStringLiteral("1.5"));
    EXPECT_TRUE(scriptedUi().calls().empty());
    // Every default in place: the store is not written again.
    const testsupport::FileOperationRecord record;
    EXPECT_TRUE(table.writeMissingDefaults(property));
    EXPECT_EQ(record.count(platform::fileops::Op::Rename, store), 0);
}

TEST_F(SettingsTableTest, AValuePublishedInTheTablesOwnStoreGoesInTheSameReplacement)
{
    // A program running under its own name publishes its folder in its own store.
    constexpr SettingName kOwnFolder{"SETTING", "MYPATH", "Publishing"};
    // own runs under "Publishing", and kOwnFolder names that same application, so its value goes
    // into own's store. kPublished names another application.
    const SettingsTable own(QStringLiteral("Publishing"),
                            {{kWidth, 1900, SettingType::Int}, {kOwnFolder, QString()}, {kPublished, QString()}});
    const QString store = settings::filePath(own.app());
    // Runs writeMissingDefaults with values supplied for both published settings and returns how
    // many renames onto own's store it made.
    const auto replacements = [&](const QString& folder) {
        const testsupport::FileOperationRecord record;
        EXPECT_TRUE(own.writeMissingDefaults(property, {{kOwnFolder, folder}, {kPublished, QStringLiteral("/x")}}));
        return record.count(platform::fileops::Op::Rename, store);
    };
    // The first call writes Width and MYPATH in one rename. The same folder again needs no rename.
    // A moved folder is rewritten, because a supplied value replaces a stored one that differs,
    // unlike a default.
    EXPECT_EQ(replacements(QStringLiteral("/opt/qel")), 1);
    EXPECT_EQ(settings::read(own.app(), "Location", "Width"), QStringLiteral("1900"));
    EXPECT_EQ(settings::read(own.app(), "SETTING", "MYPATH"), QStringLiteral("/opt/qel"));
    EXPECT_EQ(replacements(QStringLiteral("/opt/qel")), 0);
    EXPECT_EQ(replacements(QStringLiteral("/opt/moved")), 1);
    EXPECT_EQ(settings::read(own.app(), "SETTING", "MYPATH"), QStringLiteral("/opt/moved"));
    // A value of another store is its caller's to write.
    EXPECT_FALSE(settings::read(QString::fromLatin1(kPublished.app), "SETTING", "MYPATH").has_value());
}

TEST_F(SettingsTableTest, DefaultsThatCannotBeWrittenAreReportedOnceAndNoneIsWritten)
{
    // The fault lasts the whole test. Per its comment, it hits the first write of the new content,
    // before the replacement.
    const testsupport::FailNthFileOperation fault(2, EIO); // the new content's first write
    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(table.writeMissingDefaults(property));
    EXPECT_TRUE(fault.fired());
    // The store's disk failed: a refusal of the surroundings, told plainly once.
    const auto boxes = scriptedUi().calls();
    ASSERT_EQ(boxes.size(), 1u);
    // The single box names the store's file.
    EXPECT_EQ(testsupport::toldFile(), settings::filePath(table.app())) << boxes[0].text.toStdString();
    // No declared value is stored, so the failed replacement left no partial content.
    for (const SettingDecl& decl : table.settings())
        EXPECT_FALSE(stored(QLatin1String(decl.name.section), QLatin1String(decl.name.key)).has_value())
            << decl.name.key;
}

TEST_F(SettingsTableTest, ReadsFallBackToTheDefaultWhereTheValueDoesNotConvert)
{
    // A nullptr stored value removes the key before reading; converts is what storedValueConverts
    // must answer.
    const struct {
        SettingName name;
        const char* stored; // nullptr: missing
        QVariant expected;
        bool converts; // what storedValueConverts tells
    } cases[] = {
        {kDoesAsk, nullptr, true, true},
        {kDoesAsk, "", true, true},
        {kDoesAsk, "False", false, true},
        {kDoesAsk, " false ", false, true},
        {kDoesAsk, "0", false, true},
        {kDoesAsk, "yes", true, false},
        {kDoesExpand, "-1", true, true},
        {kDoesExpand, "TRUE", true, true},
        {kDoesExpand, "maybe", false, false},
        {kWidth, nullptr, 1900, true},
        {kWidth, "2400", 2400, true},
        {kWidth, " -15 ", -15, true},
        {kWidth, "12.5", 12, true},
        {kWidth, "abc", 1900, false},
        {kWidth, "2147483648", 1900, false},
        {kWidth, "1,200", 1900, false},
        {kZoom, "0.25", 0.25, true},
        {kZoom, "0,25", 1.5, false},
        {kZoom, "1e400", 1.5, false},
        {kInitialPath, "/home/u/", "/home/u/", true},
        {kInitialPath, "", "/opt/qel/", true},
    };
    for (const auto& c : cases) {
        // Matching by key alone is enough, since every key in testSettings differs. Every case
        // names a declared key, so the result is dereferenced without an end check.
        const SettingDecl& decl =
            *std::find_if(table.settings().begin(), table.settings().end(),
                          [&](const SettingDecl& d) { return QLatin1String(d.name.key) == QLatin1String(c.name.key); });
        const QString section = QLatin1String(c.name.section);
        const QString key = QLatin1String(c.name.key);
        if (c.stored)
            settings::write(table.app(), section, key, QString::fromLatin1(c.stored));
        else
            settings::remove(table.app(), section, key);
        QVariant read;
        // Dispatch on the declared type, because a reader of another type raises a type mismatch
        // (see DeclarationMistakesAreErrors).
        switch (decl.type) {
        case SettingType::Text: read = table.readText(c.name); break;
        case SettingType::Bool: read = table.readBool(c.name); break;
        case SettingType::Int: read = table.readInt(c.name); break;
        case SettingType::Double: read = table.readDouble(c.name); break;
        }
        EXPECT_EQ(read, c.expected) << c.name.key << " stored as '" << (c.stored ? c.stored : "<missing>") << "'";
        EXPECT_EQ(table.storedValueConverts(c.name), c.converts)
            << c.name.key << " stored as '" << (c.stored ? c.stored : "<missing>") << "'";
    }
    // The whole table: every value converts, then all but Width's.
    table.resetToDefaults();
    EXPECT_TRUE(table.everyStoredValueConverts());
    settings::write(table.app(), "Location", "Width", "abc");
    EXPECT_FALSE(table.everyStoredValueConverts());
}

TEST_F(SettingsTableTest, WritesValuesInTheStoredFormOfTheirType)
{
    // Both spellings reach the declaration of DoesExpand: sections and keys match regardless of
    // letter case.
    constexpr SettingName kDoesExpandOtherCase{"general", "doesexpand"}; // a name as a caller may spell it
    constexpr SettingName kDoesExpandUpperCase{"GENERAL", "DOESEXPAND"};
    table.write(kDoesAsk, false);
    // The text "1" written to a Bool is stored as "True", and 1234.5 written to an Int is stored
    // as "1234".
    table.write(kDoesExpandOtherCase, QStringLiteral("1"));
    table.write(kWidth, 1234.5);
    table.write(kZoom, 0.1);
    EXPECT_EQ(stored("General", "DoesAsk"), QStringLiteral("False"));
    EXPECT_EQ(stored("General", "DoesExpand"), QStringLiteral("True"));
    EXPECT_EQ(stored("Location", "Width"), QStringLiteral("1234"));
    EXPECT_EQ(stored("Location", "Zoom"), QStringLiteral("0.1"));
    EXPECT_EQ(table.readBool(kDoesExpandUpperCase), true);

    // Text for an Int raises errTypeMismatch, and 1e10, beyond a 32-bit int, raises errOverflow.
    // Neither changes the stored 1234.
    EXPECT_EQ(errorOf([&] { table.write(kWidth, QStringLiteral("wide")); }), platform::errTypeMismatch);
    EXPECT_EQ(errorOf([&] { table.write(kWidth, 1e10); }), platform::errOverflow);
    EXPECT_EQ(stored("Location", "Width"), QStringLiteral("1234"));
}

TEST_F(SettingsTableTest, ResetLeavesOnlyTheDefaults)
{
    table.write(kWidth, 10);
    // An undeclared key in the table's store: the reset removes it along with restoring each
    // default.
    settings::write(table.app(), "Other", "Stray", "x");
    table.resetToDefaults();
    EXPECT_EQ(stored("Location", "Width"), QStringLiteral("1900"));
    EXPECT_EQ(stored("General", "DoesAsk"), QStringLiteral("True"));
    EXPECT_FALSE(stored("Other", "Stray").has_value());
}

TEST_F(SettingsTableTest, DeclarationMistakesAreErrors)
{
    constexpr SettingName kUndeclared{"Location", "Height"};
    // An undeclared name is errInvalidCall for both read and write, and reading a Bool as an Int
    // is errTypeMismatch.
    EXPECT_EQ(errorOf([&] { table.readInt(kUndeclared); }), platform::errInvalidCall);
    EXPECT_EQ(errorOf([&] { table.write(kUndeclared, 1); }), platform::errInvalidCall);
    EXPECT_EQ(errorOf([&] { table.readInt(kDoesAsk); }), platform::errTypeMismatch);
    // The same section and key under another application is another setting.
    EXPECT_EQ(errorOf([&] { table.readText({"SETTING", "MYPATH"}); }), platform::errInvalidCall);
    // The constructor checks declarations. The default "often" does not convert to Bool, and two
    // names differing only in case are invalid. The same section and key under another application
    // is accepted, so errorOf answers 0.
    const SettingDecl notABoolean{{"General", "Flag"}, QStringLiteral("often"), SettingType::Bool};
    EXPECT_EQ(errorOf([&] { SettingsTable("T", {notABoolean}); }), platform::errTypeMismatch);
    const SettingDecl flag{{"General", "Flag"}, true, SettingType::Bool};
    const SettingDecl sameKey{{"general", "FLAG"}, 1, SettingType::Int};
    EXPECT_EQ(errorOf([&] { SettingsTable("T", {flag, sameKey}); }), platform::errInvalidCall);
    const SettingDecl flagElsewhere{{"General", "Flag", "Elsewhere"}, 1, SettingType::Int};
    EXPECT_EQ(errorOf([&] { SettingsTable("T", {flag, flagElsewhere}); }), 0);
}

TEST_F(SettingsTableTest, APublishedSettingLivesUnderItsOwnApplication)
{
    const QString published = QString::fromLatin1(kPublished.app);
    // Its store is shared by every test, so it is cleared first and again at the end.
    settings::clear(published);
    // Its program writes it when it publishes it: no default, and a reset leaves it alone.
    EXPECT_TRUE(table.writeMissingDefaults(property));
    EXPECT_FALSE(settings::read(published, "SETTING", "MYPATH").has_value());
    EXPECT_FALSE(stored("SETTING", "MYPATH").has_value());
    EXPECT_EQ(table.readText(kPublished), QStringLiteral("/nowhere"));

    // The write goes to the published application, not the table's, and the reset below leaves it
    // in place.
    table.write(kPublished, QStringLiteral("/opt/qel"));
    EXPECT_EQ(settings::read(published, "SETTING", "MYPATH"), QStringLiteral("/opt/qel"));
    EXPECT_FALSE(stored("SETTING", "MYPATH").has_value());
    table.resetToDefaults();
    EXPECT_EQ(table.readText(kPublished), QStringLiteral("/opt/qel"));
    settings::clear(published);

    // Another program's store is no part of this table's check, even when it cannot be read.
    const QString unreadable = settings::filePath(published);
    // The store is made unreadable by removing every permission bit. The check needs a process
    // whose reads obey the file mode, which readsByMode tells.
    testsupport::writeFile(unreadable, "[SETTING]\r\nMYPATH=/opt/qel\r\n");
    QFile::setPermissions(unreadable, {});
    const testsupport::WithoutReadOverride reading;
    if (!reading.readsByMode())
        GTEST_SKIP() << "this process reads files whatever their mode";
    // Reading the published setting itself fails. everyStoredValueConverts raises nothing and
    // answers true, so it does not look at that store.
    ASSERT_NE(errorOf([&] { table.readText(kPublished); }), 0);
    EXPECT_EQ(errorOf([&] { EXPECT_TRUE(table.everyStoredValueConverts()); }), 0);
}
