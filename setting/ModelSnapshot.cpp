/*
 * Copies the live values of one kind (STD or USR) into its own vectors at construction, keeping
 * references to the collections they came from, and writes them back through those references on
 * request. restoreEdits() puts back parameter values, pins and both feed-pitch tables. restore()
 * does the same and then, only for the USR kind, also puts back the header fields and SEK bytes.
 * Parameter values and pins are matched by position, so a restore assumes the collections are in
 * the order they had when the snapshot was taken. The referenced collections must outlive the
 * snapshot.
 */
#include "ModelSnapshot.h"

#include "datamodel/common/Enums.h"
#include "datamodel/customize/colclsCustom.h"
#include "datamodel/okuri/colclsOkuri.h"
#include "datamodel/parameters/clsDigital.h"
#include "datamodel/parameters/colclsFunction.h"

namespace QelmSet {

ModelSnapshot::ModelSnapshot(int32_t kind, Telva27::colclsFunction& functions, Telva27::colclsCustom& pins,
                             Telva27::colclsOkuri& pitchX, Telva27::colclsOkuri& pitchY)
    : kind_(kind), functions_(functions), pins_(pins), pitchX_(pitchX), pitchY_(pitchY)
{
    // The same kind test in restoreEdits picks the matching setter, so each value goes back to the
    // field it was read from.
    const bool usr = kind_ == Telva27::eUSR;
    functions_.forEachDigital(
        [&](const Telva27::clsDigital& d) { values_.push_back(usr ? d.UserValue() : d.StdValue()); });
    // The header is captured for both kinds, but restore() writes it back only for USR.
    header_ = {functions_.tableFlag(), functions_.SettingTableNo(), functions_.DataVersion(), functions_.KishuName(),
               functions_.sekBuffer()};
    for (const auto& pin : pins_)
        pinValues_.push_back(*pin);
    rowsX_ = rowsOf(pitchX_);
    rowsY_ = rowsOf(pitchY_);
}

void ModelSnapshot::restore()
{
    restoreEdits();
    if (kind_ == Telva27::eUSR) {
        functions_.setTableFlag(header_.tableFlag);
        functions_.setSettingTableNo(header_.settingTableNo);
        functions_.setDataVersion(header_.dataVersion);
        functions_.setKishuName(header_.kishuName);
        functions_.setSekBuffer(header_.sek);
    }
}

void ModelSnapshot::restoreEdits()
{
    const bool usr = kind_ == Telva27::eUSR;
    size_t i = 0;
    functions_.forEachDigital([&](Telva27::clsDigital& d) {
        // If the collection now holds more digitals than were captured, the extra ones keep their
        // current values; if it holds fewer, the surplus captured values are ignored.
        if (i >= values_.size())
            return;
        usr ? d.setUserValue(values_[i]) : d.setStdValue(values_[i]);
        ++i;
    });
    // Pins follow the same positional rule: any extra pins are left untouched.
    size_t p = 0;
    for (const auto& pin : pins_)
        if (p < pinValues_.size())
            *pin = pinValues_[p++];
    putRows(pitchX_, rowsX_);
    putRows(pitchY_, rowsY_);
}

std::vector<Telva27::clsOkuri> ModelSnapshot::rowsOf(const Telva27::colclsOkuri& table)
{
    std::vector<Telva27::clsOkuri> rows;
    for (const auto& row : table)
        rows.push_back(*row);
    return rows;
}

void ModelSnapshot::putRows(Telva27::colclsOkuri& table, const std::vector<Telva27::clsOkuri>& rows)
{
    // Unlike values and pins, the table is cleared and rebuilt, so it ends up with exactly the
    // captured rows, count included.
    table.ResetCollection();
    for (const Telva27::clsOkuri& row : rows)
        table.Add(row.P1(), row.P2(), row.T1(), row.T2(), row.B());
}

} // namespace QelmSet
