/*
 * Checks the in-memory parameter model. colclsFunction holds named groups, each with a
 * colclsDigital list of clsDigital parameters, and each parameter may hold selections. Covered
 * here are the counts across groups, which groups count as special, exact name lookups, parsing of
 * addresses and advice in Add, how selections build the detailed advice, and how UpdateUserValue
 * reads text for number and selection inputs.
 */
#include "datamodel/parameters/colclsFunction.h"
#include "datamodel/parameters/colclsSelection.h"

#include "ScriptedUi.h"

#include <gtest/gtest.h>

using namespace Telva27;
using testsupport::scriptedUi;

namespace {

std::shared_ptr<clsDigital> addDigital(colclsFunction& model, const QString& group, const QString& name,
                                       const QString& kino = "SPEED", const QString& method = "NUMBER")
{
    // Item(group) is dereferenced, so the group must be added first.
    return model.Item(group)->Items()->Add(kino, name, method, "rpm", "0", "100", "advice", "16", 0, 1);
}

} // namespace

TEST(ParameterModel, SpecialGroupsAndCounts)
{
    colclsFunction model;
    model.Add("Speed", "NORMAL");
    model.Add("Service", "special");
    model.Add("Trailing", "SPECIAL ");
    model.Add("Japanese", QString::fromUtf8("特殊"));
    // "Speed", "Service" and "Japanese" are counted as special-or-not below by their second
    // argument, compared without regard to case.
    for (const char* group : {"Speed", "Service", "Trailing", "Japanese"})
        addDigital(model, group, "P1");
    addDigital(model, "Service", "P2");
    EXPECT_EQ(model.AllDititalCount(), 5);
    // Two parameters in "Service" and one in "Japanese".
    EXPECT_EQ(model.SpecialDigitalCount(), 3); // "SPECIAL " with a blank is not special

    EXPECT_EQ(model.DifDititalCount(), 0);
    // Either the user value or the standard value changing makes a parameter count as different.
    model.Item("Speed")->Items()->Item("P1")->setUserValue(4);
    model.Item("Service")->Items()->Item("P2")->setStdValue(1);
    EXPECT_EQ(model.DifDititalCount(), 2);
}

TEST(ParameterModel, LookupsByNameAreExact)
{
    colclsFunction model;
    model.Add("Speed", "");
    addDigital(model, "Speed", "Max speed", "KAKUDO_SET");
    EXPECT_EQ(model.GetKinoNoByDigital("Speed", "Max speed"), QStringLiteral("KAKUDO_SET"));
    // Group names are matched with case here.
    EXPECT_EQ(model.GetKinoNoByDigital("speed", "Max speed"), QString());
    EXPECT_TRUE(model.DoesSpecialKinoNo("TIME_SET"));
    EXPECT_FALSE(model.DoesSpecialKinoNo("time_set"));
    EXPECT_EQ(model.Item("Speed")->Items(), model.Item("Speed")->Items()); // shared, not copied
}

TEST(ParameterModel, SpeedLimitMarkersTakeTheirAddressesFromTheAdvice)
{
    colclsDigital items;
    auto d =
        items.Add("SPEED", "Low speed", "NUMBER", "rpm", "L_SPEED_MIN", "x", "120,121,Lowest speed", "&H1F4", 0x30, 1);
    EXPECT_EQ(d->MinRamAddress(), 120);
    EXPECT_EQ(d->MaxRamAddress(), 121);
    EXPECT_EQ(d->Advice(), QStringLiteral("Lowest speed"));
    EXPECT_EQ(d->Min(), QStringLiteral("L_SPEED_MIN"));
    EXPECT_EQ(d->RamAddress(), 500);
    EXPECT_TRUE(d->AllowEdit());
    EXPECT_THROW(items.Add("S", "Bad", "N", "", "H_SPEED_MIN", "", "1,2", "16", 0, 1), platform::RuntimeError);
    // An address must be a whole number; contrast UpdateUserValue, which reads "12abc" as 12.
    EXPECT_THROW(items.Add("S", "Bad address", "N", "", "0", "", "", "12abc", 0, 1), platform::RuntimeError);
    // Parameter keys ignore case, so "low SPEED" collides with "Low speed".
    EXPECT_THROW(items.Add("S", "low SPEED", "N", "", "0", "", "", "16", 0, 1), platform::RuntimeError); // key taken
}

TEST(ParameterModel, ChoicesBuildTheDetailedAdvice)
{
    clsDigital d;
    d.AddSelection("A", 1, "first");
    d.AddSelection("B", 2, "second");
    // An empty choice name adds a note to the advice without adding a selection.
    d.AddSelection("", 0, "note");
    EXPECT_EQ(d.DetailAdvice(), QStringLiteral("[A]: first\r\n\r\n[B]: second\r\nnote"));
    EXPECT_EQ(d.Selections()->Count(), 2);

    d.AddSelection("C", 1, "again");
    // Two selections have value 1; the one added later is returned. An unknown value gives "?".
    EXPECT_EQ(d.Selections()->GetSelection(1), QStringLiteral("C")); // the last match wins
    EXPECT_EQ(d.Selections()->GetSelection(9), QStringLiteral("?"));
}

TEST(ParameterModel, UpdateUserValueReadsNumbersOrChoices)
{
    clsDigital number;
    number.setInputMethod("NUMBER");
    // Leading digits are read, and halves round to even: 2.5 gives 2 and 3.5 gives 4.
    for (const auto& [text, expected] : {std::pair{"12abc", 12}, {"2.5", 2}, {"3.5", 4}, {"", 0}}) {
        number.UpdateUserValue(QString::fromLatin1(text));
        EXPECT_EQ(number.UserValue(), expected) << text;
    }

    clsDigital choice;
    choice.setInputMethod("SELECTION");
    choice.AddSelection("ON", 1, "");
    choice.UpdateUserValue("ON");
    EXPECT_EQ(choice.UserValue(), 1);
    scriptedUi().answerMessageBox(platform::vbOK);
    // Selection names are matched with case, so "on" is unknown. The value stays 1 and an OK-only
    // box is shown.
    choice.UpdateUserValue("on");
    EXPECT_EQ(choice.UserValue(), 1);
    EXPECT_EQ(scriptedUi().calls().at(0).text, QStringLiteral("UpdateUserValue:cannot find selection ->on"));
    EXPECT_EQ(scriptedUi().calls().at(0).style, platform::vbOKOnly);
}
