/*
 * Tests clsNewFont, which keeps a LogFont record filled by its setters and builds a QFont from
 * that record with hNewFont. Byte-sized fields reject values outside 0 to 255 with errOverflow and
 * keep their old value. The face name is limited to 31 CP932 bytes and is overwritten in place.
 * Height, weight, width and style flags are checked against the QFont they produce.
 */
#include "util/font/clsNewFont.h"

#include "TestFiles.h"
#include "platform/errors/RuntimeError.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

using Ostrel7::clsNewFont;
using testsupport::errorOf;

TEST(NewFont, StartsAsADefaultCharsetProofQualityRecord)
{
    // A fresh record has height and weight 0, the default charset, proof quality and an empty face
    // name.
    const clsNewFont font;
    const auto& lf = font.record();
    EXPECT_EQ(lf.height, 0);
    EXPECT_EQ(lf.weight, 0);
    EXPECT_EQ(lf.charSet, clsNewFont::eDEFAULT_CHARSET);
    EXPECT_EQ(lf.quality, clsNewFont::ePROOF_QUALITY);
    EXPECT_EQ(font.faceName(), QString());
}

TEST(NewFont, ByteFieldsRejectValuesOutsideAByteAndKeepTheOldOne)
{
    using Setter = void (clsNewFont::*)(int32_t);
    // Each row pairs a setter, called through a member pointer, with the record field it writes,
    // so one loop checks every byte field the same way.
    const struct {
        const char* name;
        Setter set;
        uint8_t clsNewFont::LogFont::*field;
    } cases[] = {
        {"italic", &clsNewFont::setlfItalic, &clsNewFont::LogFont::italic},
        {"underline", &clsNewFont::setlfUnderline, &clsNewFont::LogFont::underline},
        {"strike-out", &clsNewFont::setlfStrikeOut, &clsNewFont::LogFont::strikeOut},
        {"out precision", &clsNewFont::setlfOutPrecision, &clsNewFont::LogFont::outPrecision},
        {"quality", &clsNewFont::setlfQuality, &clsNewFont::LogFont::quality},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clsNewFont font;
        (font.*c.set)(255);
        EXPECT_EQ(font.record().*c.field, 255);
        // errorOf runs the call and yields the runtime error it raised. Both 256 and -1 overflow,
        // and the stored 255 remains.
        EXPECT_EQ(errorOf([&] { (font.*c.set)(256); }), platform::errOverflow);
        EXPECT_EQ(errorOf([&] { (font.*c.set)(-1); }), platform::errOverflow);
        EXPECT_EQ(font.record().*c.field, 255);
    }
    clsNewFont font;
    // The pitch and family values share the one pitchAndFamily byte, so a pitch of 256 already
    // overflows.
    EXPECT_EQ(errorOf([&] { font.setlfPitchAndFamily(256, 0); }), platform::errOverflow);
    font.setlfPitchAndFamily(clsNewFont::eFIXED_PITCH, clsNewFont::eFF_MODERN);
    EXPECT_EQ(font.record().pitchAndFamily, 49);
}

TEST(NewFont, FaceNameIsWrittenOverTheOldOneUpToItsNul)
{
    clsNewFont font;
    font.setlfFaceName(QStringLiteral("Times New Roman"));
    font.setlfFaceName(QStringLiteral("Arial"));
    EXPECT_EQ(font.faceName(), QStringLiteral("Arial"));
    // The tail of the longer name stays behind the new NUL.
    EXPECT_EQ(QByteArray(font.record().faceName.data() + 6, 9), QByteArray("New Roman"));
    // The built font takes the name only up to the NUL, so the leftover tail never reaches the
    // family.
    EXPECT_EQ(font.hNewFont().family(), QStringLiteral("Arial"));
}

TEST(NewFont, FaceNameLongerThan31Cp932BytesIsASubscriptError)
{
    clsNewFont font;
    font.setlfFaceName(QString(31, QLatin1Char('x')));
    // 31 single-byte characters fill the field exactly. 32 of them raise a subscript error and
    // leave the old name in place.
    EXPECT_EQ(font.faceName().size(), 31);
    EXPECT_EQ(errorOf([&] { font.setlfFaceName(QString(32, QLatin1Char('y'))); }), platform::errSubscript);
    // Double-byte characters count twice: 16 of them are 32 bytes.
    EXPECT_EQ(errorOf([&] { font.setlfFaceName(QString(16, QChar(0x660E))); }), platform::errSubscript);
    EXPECT_EQ(font.faceName(), QString(31, QLatin1Char('x')));
    // 15 double-byte characters are 30 bytes, so they fit.
    font.setlfFaceName(QString(15, QChar(0x660E)));
    EXPECT_EQ(font.faceName(), QString(15, QChar(0x660E)));
}

TEST(NewFont, EscapementSetsOrientationToo)
{
    clsNewFont font;
    // This one setter writes both escapement and orientation.
    font.setlfEscapement(900);
    EXPECT_EQ(font.record().escapement, 900);
    EXPECT_EQ(font.record().orientation, 900);
}

TEST(NewFont, BuildsTheFontTheRecordDescribes)
{
    clsNewFont font;
    font.setlfFaceName(QStringLiteral("DejaVu Sans"));
    // A negative height is the character height in pixels, so -20 gives pixelSize 20. The yes
    // flags set italic, underline and strike-out.
    font.setlfHeight(-20);
    font.setlfWeight(clsNewFont::eFW_BOLD);
    font.setlfItalic(clsNewFont::elfYes);
    font.setlfUnderline(clsNewFont::elfYes);
    font.setlfStrikeOut(clsNewFont::elfYes);
    const QFont f = font.hNewFont();
    EXPECT_EQ(f.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(f.pixelSize(), 20);
    EXPECT_EQ(f.weight(), QFont::Bold);
    EXPECT_TRUE(f.italic());
    EXPECT_TRUE(f.underline());
    EXPECT_TRUE(f.strikeOut());

    // A default record builds a font that is neither italic nor bold.
    clsNewFont plain;
    const QFont p = plain.hNewFont();
    EXPECT_FALSE(p.italic());
    EXPECT_FALSE(p.bold());
}

TEST(NewFont, PositiveHeightIsTheCharacterCell)
{
    // The customize window's difference mark: Arial, height 14.
    clsNewFont font;
    font.setlfFaceName(QStringLiteral("Arial"));
    font.setlfHeight(14);
    const QFont f = font.hNewFont();
    // A positive height is the whole cell, so the line height is about 14 and the pixel size at
    // most 14.
    EXPECT_NEAR(QFontMetrics(f).height(), 14, 1);
    EXPECT_LE(f.pixelSize(), 14);
}

TEST(NewFont, WidthStretchesToTheAverageCharacterWidth)
{
    clsNewFont font;
    font.setlfFaceName(QStringLiteral("DejaVu Sans"));
    font.setlfHeight(-20);
    // Asking for twice the natural average width gives a stretch of about 200 percent.
    const int natural = QFontMetrics(font.hNewFont()).averageCharWidth();
    font.setlfWidth(natural * 2);
    EXPECT_NEAR(font.hNewFont().stretch(), 200, 2);
}
