// Widths of the texts a column is fitted to: each must come out as the text
// measures on its own, as it is drawn, whatever the digits and however the
// font kerns them ("11" is narrower than two "1" in Liberation Sans 2).

#include "setting/TextWidths.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <gtest/gtest.h>

TEST(TextWidths, EveryTextAsWideAsItsOwnMeasure)
{
    QStringList texts = {QStringLiteral("1"),
                         QStringLiteral("7"),
                         QStringLiteral("60000"),
                         QStringLiteral("11111"),
                         QStringLiteral("-4"),
                         QStringLiteral("-98765"),
                         QStringLiteral("-"),
                         QStringLiteral("1.5"),
                         QStringLiteral("OFF"),
                         QStringLiteral("ON"),
                         QStringLiteral("OFF"),
                         QStringLiteral("WWWWW"),
                         QString::fromUtf8("入"),
                         QStringLiteral("&H1F"),
                         QStringLiteral("12345678901234567890123"),
                         QStringLiteral("00042"),
                         QStringLiteral("--1"),
                         QStringLiteral("1-1"),
                         QStringLiteral("-1711"),
                         QStringLiteral("1111111111111111111111111"),
                         QString()};
    // Every pair of digits, alone and after a minus, as first and as last pair.
    for (char a = '0'; a <= '9'; ++a)
        for (char b = '0'; b <= '9'; ++b) {
            const QString pair = QString(QLatin1Char(a)) + QLatin1Char(b);
            texts << pair << QLatin1Char('-') + pair << pair + QStringLiteral("10");
        }
    const QFont fonts[] = {QApplication::font(), QFont(QStringLiteral("Arial Black")),
                           QFont(QStringLiteral("Arial"), 8), QFont(QStringLiteral("Liberation Sans"), 9),
                           QFont(QStringLiteral("Liberation Sans"), 11, QFont::Bold)};
    bool digitsKerned = false;
    for (const QFont& font : fonts) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(font.family()).arg(font.pointSizeF()).toStdString());
        const QFontMetrics metrics(font);
        QelmSet::TextWidths widths(font);
        for (int pass = 0; pass < 2; ++pass) // the second from what was measured
            for (const QString& text : texts)
                EXPECT_EQ(widths.width(text), metrics.horizontalAdvance(text)) << text.toStdString();
        for (const QString& text : texts)
            if (widths.fitsSurely(text, 40)) {
                EXPECT_LE(metrics.horizontalAdvance(text), 40) << text.toStdString();
            }
        const QFontMetricsF exact(font);
        digitsKerned = digitsKerned
            || exact.horizontalAdvance(QStringLiteral("11")) < 2 * exact.horizontalAdvance(QStringLiteral("1"));
    }
    // Without a font that kerns digits the numbers above show little.
    EXPECT_TRUE(digitsKerned) << "no font kerns \"11\" here: fonts-liberation2 (.ci/install-deps) is missing";
}
