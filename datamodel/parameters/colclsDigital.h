#pragma once
// The parameters of one function group, keyed by parameter name.

#include "datamodel/common/KeyedCollection.h"
#include "datamodel/parameters/clsDigital.h"

namespace Telva27 {

class colclsDigital : public KeyedCollection<clsDigital> {
public:
    // sMin "L_SPEED_MIN" or "H_SPEED_MIN" marks limits read from the table:
    // sAdvice is then "<min address>,<max address>,<advice>". bytBit and
    // bytDataRam outside 0..255 raise Overflow and add nothing. The texts are
    // taken over: a reader's fresh strings move into the parameter.
    std::shared_ptr<clsDigital> Add(QString sKinoNo, QString sDigital, QString sInputMethod, QString sUnit,
                                    QString sMin, QString sMax, QString sAdvice, const QString& lngRamAddress,
                                    int64_t bytBit, int64_t bytDataRam);
    // The same with the RAM address already a number, as the Set file reader has it.
    std::shared_ptr<clsDigital> Add(QString sKinoNo, QString sDigital, QString sInputMethod, QString sUnit,
                                    QString sMin, QString sMax, QString sAdvice, int32_t lngRamAddress, int64_t bytBit,
                                    int64_t bytDataRam);
};

} // namespace Telva27
