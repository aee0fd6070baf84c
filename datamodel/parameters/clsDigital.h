#pragma once
// One parameter: where its value lives in the setting table, its limits and
// texts, and its factory (STD) and user (USR) values.

#include "datamodel/common/NarrowOrOverflow.h"

#include <QString>
#include <QStringView>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <utility>

namespace Telva27 {

class colclsSelection;

// Byte properties take any whole number and raise Overflow outside 0..255.
class clsDigital {
public:
    // Takes an edited value: a number, or the text of one of the choices.
    void UpdateUserValue(const QVariant& var);
    // Adds a choice (unless sSelection is empty) and its description to DetailAdvice.
    void AddSelection(const QString& sSelection, int32_t lngValue, QStringView sDetailAdvice);
    void AddSelection(const QString& sSelection, int32_t lngValue, const QString& sDetailAdvice)
    {
        AddSelection(sSelection, lngValue, QStringView(sDetailAdvice));
    }

    const QString& KinoNO() const { return kinoNo_; }
    void setKinoNO(QString v) { kinoNo_ = std::move(v); }
    uint8_t DataRam() const { return dataRam_; }
    void setDataRam(int64_t v) { dataRam_ = narrowOrOverflow<uint8_t>(v); }
    uint8_t Bit() const { return bit_; }
    void setBit(int64_t v) { bit_ = narrowOrOverflow<uint8_t>(v); }
    int32_t RamAddress() const { return ramAddress_; }
    void setRamAddress(int32_t v) { ramAddress_ = v; }
    int32_t MinRamAddress() const { return minRamAddress_; }
    void setMinRamAddress(int32_t v) { minRamAddress_ = v; }
    int32_t MaxRamAddress() const { return maxRamAddress_; }
    void setMaxRamAddress(int32_t v) { maxRamAddress_ = v; }
    // Created empty on first use and shared, never copied.
    const std::shared_ptr<colclsSelection>& Selections();
    // Whether Selections() was ever asked for (or set), without creating it.
    bool hasSelections() const { return selections_ != nullptr; }
    void setSelections(std::shared_ptr<colclsSelection> v) { selections_ = std::move(v); }
    const QString& Digital() const { return digital_; }
    void setDigital(QString v) { digital_ = std::move(v); }
    const QString& Advice() const { return advice_; }
    void setAdvice(QString v) { advice_ = std::move(v); }
    const QString& Max() const { return max_; }
    void setMax(QString v) { max_ = std::move(v); }
    const QString& Min() const { return min_; }
    void setMin(QString v) { min_ = std::move(v); }
    const QString& Unit() const { return unit_; }
    void setUnit(QString v) { unit_ = std::move(v); }
    const QString& InputMethod() const { return inputMethod_; }
    void setInputMethod(QString v) { inputMethod_ = std::move(v); }
    const QString& DetailAdvice() const { return detailAdvice_; }
    void setDetailAdvice(QString v) { detailAdvice_ = std::move(v); }
    int32_t StdValue() const { return stdValue_; }
    void setStdValue(int32_t v) { stdValue_ = v; }
    int32_t UserValue() const { return userValue_; }
    void setUserValue(int32_t v) { userValue_ = v; }
    bool AllowEdit() const { return allowEdit_; }
    void setAllowEdit(bool v) { allowEdit_ = v; }

    bool isSelection() const { return inputMethod_ == QLatin1String("SELECTION"); }

private:
    // The texts first and the small numbers together at the end, with no
    // padding between them: a controller's files make tens of thousands of
    // parameters, and a parameter's block then stays in the allocator's
    // smaller size.
    QString kinoNo_;
    QString digital_;
    QString advice_;
    QString max_;
    QString min_;
    QString unit_;
    QString inputMethod_;
    QString detailAdvice_;
    std::shared_ptr<colclsSelection> selections_;
    int32_t ramAddress_ = 0;
    int32_t minRamAddress_ = 0;
    int32_t maxRamAddress_ = 0;
    int32_t stdValue_ = 0;
    int32_t userValue_ = 0;
    uint8_t dataRam_ = 0;
    uint8_t bit_ = 0;
    bool allowEdit_ = false;
};

} // namespace Telva27
