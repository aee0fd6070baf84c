// Every way into a value of every editing window of the setting program, one
// edit per way, with several windows open on the same values: the program's
// own save, then a new start on the saved file with the same windows open,
// shows in every window what was shown when the save was made.

#include "SavedAsShownFixture.h"

using settingtest::SavedAsShownFixture;

namespace {

// Each test below hands an array of named cases to one helper, and each case is replayed from a
// fresh start with its own op text.
class SavedAsShown : public SavedAsShownFixture {
protected:
    // One replayable scenario: a label for failure output and an op sequence in the text form that
    // opsFromText reads.
    struct Case {
        const char* what;
        const char* ops; // played on a fresh start; a save follows them
    };

    // Walks the half-open range [first, last) in order, running every case separately and checking
    // its outcome and its closing save.
    void expectReadBack(const Case* first, const Case* last)
    {
        for (const Case* c = first; c != last; ++c) {
            // Failures raised in this iteration carry the case's label, so it is clear which case
            // of the array failed.
            SCOPED_TRACE(c->what);
            const auto ops = settingtest::opsFromText(QLatin1String(c->ops));
            // opsFromText gives nothing if any part of the text does not read. ASSERT in this void
            // helper returns from it, so a case that does not parse also skips every later case in
            // the same array.
            ASSERT_TRUE(ops.has_value()) << c->ops;
            // An empty kind in the Outcome is the pass. A non-empty kind names what went wrong,
            // and detail explains it.
            const Outcome o = run(*ops);
            EXPECT_TRUE(o.kind.isEmpty()) << o.kind.toStdString() << ": " << o.detail.toStdString();
            // Every case leaves values the file keeps, so its closing save is taken.
            EXPECT_FALSE(o.refused) << "the save was refused: " << o.detail.toStdString();
        }
    }
};

// Parameter windows are edited in user column 7. Cases marked refused are edits the window turns
// away; the shown value still has to read back after the save.
TEST_F(SavedAsShown, ParameterWindows)
{
    // Several cases open two windows on the same values, such as All with one group window. They
    // check that an edit in one window, a reset in another, or the later of two edits is what the
    // save keeps.
    const Case cases[] = {
        {"typed in two group windows",
         "open(TIMING); open(SPEED); type(TIMING,M06,7,\"200\",Return); "
         "type(SPEED,S03,7,\"1500\",Return)"},
        {"typed over a range, refused",
         "open(TIMING); type(TIMING,M06,7,\"256\",Return); type(TIMING,M01,7,\"35\",Return)"},
        {"chosen from a list",
         "open(TRIM); open(FEED); choose(TRIM,T01,7,0); choose(TRIM,T08,7,1); choose(FEED,F04,7,3)"},
        {"reset", "open(FEED); open(PRESSER); reset(FEED)"},
        {"deleted, refused", "open(TIMING); delete(TIMING,M06,7)"},
        {"pasted", "open(PRESSER); paste(PRESSER,P02,7,\"12a\"); paste(PRESSER,P03,7,\"300\")"},
        {"found, then typed", "open(All); find(All,\"f04\"); type(All,F02,7,\"50\",Return)"},
        {"the special group", "open(SPECIAL); type(SPECIAL,X03,7,\"8\",Return); choose(SPECIAL,X01,7,2)"},
        {"an even doubled value", "open(TRIM); type(TRIM,T03,7,\"358\",Return)"},
        {"a value shown in two windows, typed in one", "open(All); open(SPEED); type(SPEED,S04,7,\"9\",Return)"},
        {"the latest edit of two windows",
         "open(All); open(TIMING); type(TIMING,M06,7,\"5\",Return); "
         "type(All,M06,7,\"7\",Return)"},
        {"reset after an edit in another window",
         "open(TIMING); open(All); type(TIMING,M06,7,\"5\",Return); reset(All)"},
        {"an edit after a reset in another window",
         "open(TIMING); open(All); reset(All); type(TIMING,M04,7,\"10\",Return)"},
        {"an odd doubled value", "open(TRIM); type(TRIM,T02,7,\"101\",Return)"},
        {"a value the range shows but the file cannot hold", "open(TIMING); type(TIMING,M03,7,\"596\",Return)"},
        {"edits closed without saving in the window that made them",
         "open(All); open(SPEED); type(SPEED,S04,7,\"9\",Return); type(All,S03,7,\"1500\",Return); "
         "reset(SPEED); close(SPEED,7)"},
        {"an edit closed without saving in a window that only showed it",
         "open(All); open(SPEED); type(SPEED,S04,7,\"9\",Return); close(All,7)"},
    };
    // std::begin and std::end turn the local array into the pointer range the helper expects.
    expectReadBack(std::begin(cases), std::end(cases));
}

// Customize windows use user columns 13 to 22. cus0 and cus5 both show pins O1 to O6, so those
// pins are shown in two windows at once.
TEST_F(SavedAsShown, CustomizeWindows)
{
    // In function ops, n is the code chosen in the dialog, and -1 cancels the dialog. In close
    // ops, 7 answers No, so the window's own edits are dropped while the other windows keep
    // showing theirs.
    const Case cases[] = {
        {"Space on letters and switches",
         "open(cus1); open(cus2); space(cus1,I1,14); space(cus1,I2,15); "
         "space(cus2,OF,16); space(cus2,OD,20)"},
        {"times typed, one refused",
         "open(cus2); type(cus2,OD,17,\"42\",Return); type(cus2,OE,21,\"255\",Return); "
         "type(cus2,OF,19,\"256\",Return)"},
        {"duty chosen", "open(cus2); choose(cus2,OH,22,6)"},
        {"functions chosen", "open(cus1); open(cus2); function(cus2,OH,32); function(cus1,I1,2); function(cus2,OI,-1)"},
        {"a row reset by its box", "open(cus5); resetrow(cus5,O3)"},
        {"reset", "open(cus3); open(cus4); reset(cus4)"},
        {"a time deleted, refused", "open(cus2); delete(cus2,OD,17)"},
        {"a time pasted", "open(cus2); paste(cus2,OD,19,\"30\"); paste(cus2,OE,17,\"3x\")"},
        {"a pin shown in two windows, edited in one",
         "open(cus0); open(cus5); type(cus5,O1,17,\"255\",Return); "
         "space(cus5,O1,14)"},
        {"a pin shown in two windows, edited in the other",
         "open(cus5); open(cus0); type(cus5,O1,17,\"255\",Return); "
         "space(cus5,O1,14)"},
        {"edits of one pin in two windows",
         "open(cus0); open(cus5); type(cus0,O2,17,\"9\",Return); "
         "space(cus5,O2,15); resetrow(cus0,O4)"},
        {"a time pasted with a blank", "open(cus5); paste(cus5,O3,17,\" 30\")"},
        {"a time begun and abandoned, its switch left on", "open(cus0); open(cus5); type(cus5,O1,17,\"4\",Escape)"},
        {"edits of a pin closed without saving in the window that made them",
         "open(cus0); open(cus5); reset(cus5); type(cus5,O2,17,\"42\",Return); space(cus0,O3,14); "
         "close(cus5,7)"},
    };
    // Each case starts fresh, so one case's edits never carry into the next.
    expectReadBack(std::begin(cases), std::end(cases));
}

// The feed-pitch grid uses rows X1 to X16 and Y1 to Y16 with columns 1 to 5. Header ops set field
// 1 (table number), 2 (data version) or 3 (name).
TEST_F(SavedAsShown, FeedPitchWindowAndHeader)
{
    // A header name the dialog refuses must still leave the closing save taken, since the refused
    // flag is checked only for the run's overall outcome.
    const Case cases[] = {
        {"typed, one refused",
         "open(pitch); open(SPEED); type(pitch,X2,1,\"255\",Return); "
         "type(pitch,Y16,5,\"9999\",Return); type(pitch,X3,3,\"10000\",Return)"},
        {"reset", "open(pitch); reset(pitch)"},
        {"pasted", "open(pitch); paste(pitch,Y4,2,\"12\"); paste(pitch,Y5,2,\"1.5\")"},
        {"an emptied cell", "open(pitch); delete(pitch,X3,4)"},
        {"the header",
         "open(SPEED); type(SPEED,S04,7,\"9\",Return); header(1,\"5\"); header(2,\"C\"); "
         "header(3,\"ab7\")"},
        {"a header name refused", "header(3,\"a-b\")"},
    };
    // Same helper, so these cases too are replayed separately in array order.
    expectReadBack(std::begin(cases), std::end(cases));
}

} // namespace
