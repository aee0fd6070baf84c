/*
 * Implements the pin collection: a fixed table of eight duty settings, adding pins from their
 * definition fields, the letter toggles of the customize window, and comparing a user pin with its
 * factory pin. Reading and saving tables and reading the definition files are passed to
 * CustomizeTableFile and CustomizeSetFiles, each built for a single call around this collection.
 * Failures are trapped against method_, and libraryFolder_ is fixed when the collection is
 * constructed.
 */
#include "colclsCustom.h"

#include "datamodel/common/NarrowOrOverflow.h"
#include "datamodel/customize/CustomizeSetFiles.h"
#include "datamodel/customize/CustomizeTableFile.h"
#include "platform/errors/RuntimeError.h"
#include "platform/files/Folders.h"
#include "resource/clsResource.h"
#include "util/method/Trap.h"
#include "util/method/clsMethod.h"

#include <array>

namespace Telva27 {

namespace {

constexpr int32_t kResDuty = 263;
constexpr int32_t kResAllWaveOutput = 303;

struct DutyInfo {
    const char* code;
    const char* description;
    int32_t word;
};

// Indexed by duty index 0-7: entry 0 takes its own catalogue word, and every other entry shares
// one.
constexpr std::array<DutyInfo, 8> kDuties = {{
    {"ALL", "100%", kResAllWaveOutput},
    {"66L", "8ms=ON, 4ms=OFF, 66%", kResDuty},
    {"66H", "4ms=ON, 2ms=OFF, 66%", kResDuty},
    {"50L", "4ms=ON, 4ms=OFF, 50%", kResDuty},
    {"50H", "2ms=ON, 2ms=OFF, 50%", kResDuty},
    {"33", "2ms=ON, 4ms=OFF, 33%", kResDuty},
    {"17", "2ms=ON, 10ms=OFF, 17%", kResDuty},
    {"8", "2ms=ON, 22ms=OFF, 8%", kResDuty},
}};

// Any index outside 0-7, such as -1 or 8, gives nullptr, so both GetDutyInfo calls return an empty
// string for it.
const DutyInfo* dutyInfo(int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(kDuties.size()) ? &kDuties[static_cast<size_t>(index)] : nullptr;
}

// The catalogue, taken once for the run.
const Resource::clsResource& catalogue()
{
    // A function-local static, built on the first call and shared after that; C++ makes its first
    // construction thread-safe.
    static const Resource::clsResource resource;
    return resource;
}

// Only an exact match of first moves on: nextOf("-", "-", "REV") gives "REV", while both "REV" and
// an unknown text such as "x" give "-".
QString nextOf(const QString& letter, const char* first, const char* second)
{
    return letter == QLatin1String(first) ? QString::fromLatin1(second) : QString::fromLatin1(first);
}

} // namespace

colclsCustom::colclsCustom()
    : method_(std::make_unique<Ostrel7::clsMethod>()), libraryFolder_(platform::folders::settingFilesFolder())
{}

colclsCustom::~colclsCustom() = default;

QString colclsCustom::GetDutyInfo1(int32_t LIndex) const
{
    const DutyInfo* info = dutyInfo(LIndex);
    return info ? QString::fromLatin1(info->code) : QString();
}

QString colclsCustom::GetDutyInfo2(int32_t LIndex) const
{
    const DutyInfo* info = dutyInfo(LIndex);
    // The catalogue word is appended directly, with no separator between it and the description.
    return info ? QString::fromLatin1(info->description) + catalogue().Res(info->word) : QString();
}

std::shared_ptr<clsCustom> colclsCustom::Add(ENUM_INOUT eINOUT, const QString& sLocation, int32_t lngKinoRamAddress,
                                             int32_t lngLogicRamAddress, int64_t bytLogicBit, int32_t lngDosaRamAddress,
                                             int64_t bytDosaBit, int64_t bytDosaOnDelayBit, int64_t bytDosaOffDelayBit,
                                             int32_t lngOnDelayTimeRamAddress, int32_t lngOffDelayTimeRamAddress,
                                             int32_t lngChoppingRamAddress, int64_t bytChoppingBit,
                                             int32_t lngZenpaTimeRamAddress, int32_t lngDutyRamAddress,
                                             int64_t bytDutyBit)
{
    // Every Byte argument is checked at the call, those an input pin ignores too.
    for (const int64_t mask :
         {bytLogicBit, bytDosaBit, bytDosaOnDelayBit, bytDosaOffDelayBit, bytChoppingBit, bytDutyBit})
        narrowOrOverflow<uint8_t>(mask);
    // The mask loop above throws Overflow before the pin is made, so a mask such as 256 adds
    // nothing.
    auto pin = std::make_shared<clsCustom>();
    pin->setLocation(sLocation);
    pin->setKinoRamAddress(lngKinoRamAddress);
    pin->setLogicRamAddress(lngLogicRamAddress);
    pin->setLogicBit(bytLogicBit);
    pin->setDosaRamAddress(lngDosaRamAddress);
    pin->setDosaBit(bytDosaBit);
    // An input pin keeps its default output fields; CustomizeImage visits only Kino, Logic and
    // Dosa for it.
    if (eINOUT == eOUTPUT) {
        pin->setDosaOnDelayBit(bytDosaOnDelayBit);
        pin->setDosaOffDelayBit(bytDosaOffDelayBit);
        pin->setOnDelayTimeRamAddress(lngOnDelayTimeRamAddress);
        pin->setOffDelayTimeRamAddress(lngOffDelayTimeRamAddress);
        pin->setChoppingRamAddress(lngChoppingRamAddress);
        pin->setChoppingBit(bytChoppingBit);
        pin->setZenpaTimeRamAddress(lngZenpaTimeRamAddress);
        pin->setDutyRamAddress(lngDutyRamAddress);
        pin->setDutyBit(bytDutyBit);
        // A chopping address of 0 marks the pin as lacking chopping, full-wave time and duty, and
        // CustomizeImage then skips those three fields.
        pin->setOutIsLack(lngChoppingRamAddress == 0);
    }
    // A duplicate name throws here, after the pin was built; the pin is dropped and the collection
    // is unchanged.
    KeyedCollection::Add(pin, sLocation);
    return pin;
}

QString colclsCustom::GetNextLogicLetter(const QString& sLetter) { return nextOf(sLetter, "-", "REV"); }

QString colclsCustom::GetNextDosaLetter(const QString& sLetter) { return nextOf(sLetter, "-", "ALT"); }

QString colclsCustom::GetNextYukoMukoLetter(const QString& sLetter) { return nextOf(sLetter, "ON", "OFF"); }

bool colclsCustom::ReadData(const QString& sTempFullFname, int32_t lngStarting)
{
    // The helper holds a reference to this collection for this call only.
    return CustomizeTableFile(*this).ReadData(sTempFullFname, lngStarting);
}

bool colclsCustom::ReadSet04e() { return CustomizeSetFiles(*this).ReadSet04e(); }

bool colclsCustom::ReadSet05e() { return CustomizeSetFiles(*this).ReadSet05e(); }

bool colclsCustom::SaveData(ENUM_ETBSTG eCrntETBSTG, const QString& sNewUserFullFname, int32_t lngStarting,
                            ENUM_ETBSTG eNewETBSTG)
{
    return CustomizeTableFile(*this).SaveData(eCrntETBSTG, sNewUserFullFname, lngStarting, eNewETBSTG);
}

bool colclsCustom::DoesDiff(const std::shared_ptr<clsCustom>& cusUsr, const std::shared_ptr<clsCustom>& cusStd)
{
    // The final true is the result after a trapped failure, such as a null pin, so a failed
    // comparison counts as a difference.
    return Ostrel7::trapped(
        *method_, QStringLiteral("DoesDiff"),
        [&] {
            if (!cusUsr || !cusStd)
                throw platform::RuntimeError(platform::errObjectNotSet);
            const clsCustom& u = *cusUsr;
            const clsCustom& s = *cusStd;
            // Only values are compared; an input pin's output values are both defaults and so
            // compare equal.
            return u.Kino() != s.Kino() || u.Logic() != s.Logic() || u.Dosa() != s.Dosa() || u.OnDelay() != s.OnDelay()
                || u.OnDelayTime() != s.OnDelayTime() || u.OffDelay() != s.OffDelay()
                || u.OffDelayTime() != s.OffDelayTime() || u.Chopping() != s.Chopping()
                || u.ZenpaTime() != s.ZenpaTime() || u.Duty() != s.Duty();
        },
        true);
}

bool colclsCustom::MustWrite(bool booOnlyDif, const std::shared_ptr<clsCustom>& cusStd,
                             const std::shared_ptr<clsCustom>& cusUsr)
{
    // When booOnlyDif is false, short-circuiting skips DoesDiff entirely, so every pin is printed
    // without a comparison.
    return Ostrel7::trapped(
        *method_, QStringLiteral("MustWrite"), [&] { return !booOnlyDif || DoesDiff(cusUsr, cusStd); }, true);
}

} // namespace Telva27
