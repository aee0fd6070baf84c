/*
 * Maps each digital parameter of the model onto its place in a setting table image: with a Bit
 * mask, a bit field inside one byte; without one, a byte (DataRam 1) or a little-endian word
 * (DataRam 2). readValues fills the standard or user values and the limits from a table.
 * mergeBitFields ORs bit fields into their bytes, so their bits must be cleared first, which reset
 * does; writeValues stores whole bytes and words.
 */
#include "ParameterImage.h"

#include "datamodel/common/mTELVA.h"
#include "datamodel/parameters/colclsFunction.h"
#include "platform/errors/RuntimeError.h"

namespace Telva27 {

namespace {

// The number of table bytes a parameter's value occupies at its address.
int32_t widthOf(const clsDigital& d) { return d.Bit() == 0 && d.DataRam() == 2 ? 2 : 1; }

// Throws Subscript unless all width bytes lie in the table: in an 8192-byte table, address 8191
// with width 2 would need 8193 bytes.
void checkInTable(const QByteArray& table, int64_t address, int32_t width = 1)
{
    if (address < 0 || address + width > table.size())
        throw platform::RuntimeError(platform::errSubscript);
}

uint8_t byteAt(const QByteArray& table, int64_t address)
{
    checkInTable(table, address);
    return static_cast<uint8_t>(table.at(static_cast<qsizetype>(address)));
}

// The field's largest value: the mask moved down to bit 0.
bool fitsMask(uint8_t mask, int64_t value)
{
    if (value < 0 || value > mTELVA::ShiftByMask(mask, mask, 0))
        return false;
    // Placed back under the mask, the value must leave no bit outside it, so no neighbouring field
    // is touched.
    return (mTELVA::ShiftByMask(mask, static_cast<int32_t>(value), 1) & ~mask) == 0;
}

} // namespace

bool ParameterImage::Holds(const clsDigital& d, int64_t value)
{
    if (d.Bit() != 0)
        return fitsMask(d.Bit(), value);
    switch (d.DataRam()) {
    case 1: return value >= 0 && value <= 255;
    case 2: return value >= -32768 && value <= 65535; // -1 and 65535 both stand for 0xFFFF
    // A parameter with no place of its own can only hold 0.
    default: return value == 0;
    }
}

int32_t ParameterImage::readValue(const QByteArray& table, const clsDigital& d)
{
    const int32_t a = d.RamAddress();
    checkInTable(table, a, widthOf(d));
    if (d.Bit() != 0)
        return mTELVA::ShiftByMask(d.Bit(), byteAt(table, a) & d.Bit(), 0);
    switch (d.DataRam()) {
    case 1: return byteAt(table, a);
    // Bytes 0x10, 0x27 give 0x2710, that is 10000.
    case 2: return byteAt(table, a) | (byteAt(table, a + 1) << 8);
    default: return 0; // no storage of its own; the writer leaves its byte 0
    }
}

void ParameterImage::readLimits(const QByteArray& table, clsDigital& d)
{
    if (d.MinRamAddress() == 0 && d.MaxRamAddress() == 0)
        return;
    // The table holds the limits in hundreds; the maximum is exclusive.
    d.setMin(QString::number(byteAt(table, d.MinRamAddress()) * 100));
    // A minimum byte of 5 gives 500; a maximum byte of 10 gives 999.
    d.setMax(QString::number(byteAt(table, d.MaxRamAddress()) * 100 - 1));
}

void ParameterImage::readValues(const QByteArray& table, ENUM_USRSTD kind) const
{
    model_.forEachDigital([&](clsDigital& d) {
        const int32_t value = readValue(table, d);
        if (kind == eSTD)
            d.setStdValue(value);
        else
            d.setUserValue(value);
        readLimits(table, d);
    });
}

void ParameterImage::reset(QByteArray& table) const
{
    model_.forEachDigital([&](const clsDigital& d) {
        const int32_t a = d.RamAddress();
        checkInTable(table, a, widthOf(d));
        // Only the masked bits of a bit field are cleared; for a byte or word, only the byte at
        // its address is zeroed.
        table[a] = d.Bit() != 0 ? static_cast<char>(byteAt(table, a) & ~d.Bit()) : '\0';
    });
}

void ParameterImage::mergeBitFields(QByteArray& table) const
{
    model_.forEachDigital([&](const clsDigital& d) {
        if (d.Bit() == 0)
            return;
        if (!Holds(d, d.UserValue()))
            throw platform::RuntimeError(platform::errOverflow);
        const int32_t a = d.RamAddress();
        table[a] = static_cast<char>(byteAt(table, a) | mTELVA::ShiftByMask(d.Bit(), d.UserValue(), 1));
    });
}

void ParameterImage::writeValues(QByteArray& table) const
{
    model_.forEachDigital([&](const clsDigital& d) {
        if (d.Bit() != 0)
            return;
        const int32_t a = d.RamAddress();
        const int32_t v = d.UserValue();
        // A value its place cannot hold would read back as another one.
        if (!Holds(d, v))
            throw platform::RuntimeError(platform::errOverflow);
        // Any other DataRam writes nothing; Holds lets only 0 through for it.
        if (d.DataRam() == 1) {
            checkInTable(table, a);
            table[a] = static_cast<char>(v);
        } else if (d.DataRam() == 2) {
            checkInTable(table, a, 2);
            table[a] = static_cast<char>(v & 0xFF);
            table[a + 1] = static_cast<char>((v >> 8) & 0xFF);
        }
    });
}

} // namespace Telva27
