/*
 * Builds parameters and files each one into a function group's collection, keyed by its name. The
 * overload that takes a text address turns that text into a whole number and forwards to the
 * numeric overload. The numeric overload checks the byte arguments first. It then takes the
 * address limits out of the advice text when sMin marks a speed minimum, fills in the new
 * parameter and adds it under Digital().
 */
#include "colclsDigital.h"

#include "datamodel/common/NarrowOrOverflow.h"
#include "platform/text/Val.h"

namespace Telva27 {

namespace {

// True only for the two speed-minimum markers, whose sAdvice carries the address range in its
// first two comma fields.
bool limitsFromTable(const QString& min)
{
    return min == QLatin1String("L_SPEED_MIN") || min == QLatin1String("H_SPEED_MIN");
}

} // namespace

std::shared_ptr<clsDigital> colclsDigital::Add(QString sKinoNo, QString sDigital, QString sInputMethod, QString sUnit,
                                               QString sMin, QString sMax, QString sAdvice,
                                               const QString& lngRamAddress, int64_t bytBit, int64_t bytDataRam)
{
    // Byte arguments are checked at the call, before anything is made.
    const auto bit = narrowOrOverflow<uint8_t>(bytBit);
    // Both byte checks run before the address text is parsed, so a bad bit raises before any
    // number conversion.
    const auto dataRam = narrowOrOverflow<uint8_t>(bytDataRam);
    return Add(std::move(sKinoNo), std::move(sDigital), std::move(sInputMethod), std::move(sUnit), std::move(sMin),
               std::move(sMax), std::move(sAdvice), platform::toWhole<int32_t>(platform::NumberOf(lngRamAddress)), bit,
               dataRam);
}

std::shared_ptr<clsDigital> colclsDigital::Add(QString sKinoNo, QString sDigital, QString sInputMethod, QString sUnit,
                                               QString sMin, QString sMax, QString sAdvice, int32_t lngRamAddress,
                                               int64_t bytBit, int64_t bytDataRam)
{
    // Byte arguments are checked at the call, before anything is made.
    const auto bit = narrowOrOverflow<uint8_t>(bytBit);
    const auto dataRam = narrowOrOverflow<uint8_t>(bytDataRam);
    auto item = std::make_shared<clsDigital>();
    // sMin is tested here, before it is moved into the parameter further down; after the move it
    // would no longer hold the marker.
    if (limitsFromTable(sMin)) {
        // For "100,200,Low" the parts are "100", "200" and "Low", giving MinRamAddress 100,
        // MaxRamAddress 200 and advice "Low". Any text after a third comma is not kept.
        const QStringList parts = sAdvice.split(QLatin1Char(','));
        // Fewer than three fields raise a subscript error, and nothing is added.
        if (parts.size() < 3)
            throw platform::RuntimeError(platform::errSubscript);
        item->setMinRamAddress(platform::ValAs<int32_t>(parts[0]));
        item->setMaxRamAddress(platform::ValAs<int32_t>(parts[1]));
        item->setAdvice(parts[2]);
    } else {
        item->setAdvice(std::move(sAdvice));
    }
    item->setKinoNO(std::move(sKinoNo));
    item->setDigital(std::move(sDigital));
    item->setInputMethod(std::move(sInputMethod));
    item->setUnit(std::move(sUnit));
    item->setMin(std::move(sMin));
    item->setMax(std::move(sMax));
    item->setRamAddress(lngRamAddress);
    item->setBit(bit);
    item->setDataRam(dataRam);
    // Every new parameter starts editable; Update_AllowEdit can change this later.
    item->setAllowEdit(true);
    // The key is read back from the item because sDigital has already been moved out.
    KeyedCollection::Add(item, item->Digital());
    return item;
}

} // namespace Telva27
