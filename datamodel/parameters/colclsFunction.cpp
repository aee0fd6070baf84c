/*
 * Implements the parameter model of the setting table over its function groups. Queries and edits
 * run inside Ostrel7::trapped with the shared method object and their own name. findDigital serves
 * the lookups by name, walks the groups in order and shows a message on a miss. Each reading and
 * saving call is handed to a fresh ParameterSetFiles or ParameterTableFile bound to this
 * collection.
 */
#include "colclsFunction.h"

#include "datamodel/common/ModelMessages.h"
#include "datamodel/parameters/ParameterSetFiles.h"
#include "datamodel/parameters/ParameterTableFile.h"
#include "util/method/Trap.h"
#include "util/method/clsMethod.h"

namespace Telva27 {

// The method object is made once per collection, and every trapped call in this file uses it by
// reference.
colclsFunction::colclsFunction() : method_(std::make_unique<Ostrel7::clsMethod>()) {}

colclsFunction::~colclsFunction() = default;

std::shared_ptr<clsFunction> colclsFunction::Add(const QString& sFunctionName, const QString& sTOPKMK)
{
    auto group = std::make_shared<clsFunction>();
    group->setFunctionName(sFunctionName);
    group->setTOPKMK(sTOPKMK);
    // Keyed by function name. The group has no Items collection until Items() is first called.
    KeyedCollection::Add(group, sFunctionName);
    return group;
}

QString colclsFunction::GetKinoNoByDigital(const QString& sFunctionName, const QString& sDigital)
{
    return Ostrel7::trapped(*method_, QStringLiteral("GetKinoNoByDigital"), [&] {
        for (const auto& group : *this) {
            // Only groups with exactly this name are searched, and within them the first matching
            // parameter wins.
            if (group->FunctionName() != sFunctionName)
                continue;
            // Items() creates an empty collection in a group that has none, so this loop never
            // dereferences null.
            for (const auto& digital : *group->Items())
                if (digital->Digital() == sDigital)
                    return digital->KinoNO();
        }
        return QString();
    });
}

int32_t colclsFunction::AllDititalCount()
{
    return Ostrel7::trapped(*method_, QStringLiteral("AllDititalCount"), [&] {
        int32_t count = 0;
        for (const auto& group : *this)
            count += group->Items()->Count();
        return count;
    });
}

int32_t colclsFunction::SpecialDigitalCount()
{
    return Ostrel7::trapped(*method_, QStringLiteral("SpecialDigitalCount"), [&] {
        int32_t count = 0;
        for (const auto& group : *this)
            if (group->isSpecial())
                count += group->Items()->Count();
        return count;
    });
}

int32_t colclsFunction::DifDititalCount()
{
    return Ostrel7::trapped(*method_, QStringLiteral("DifDititalCount"), [&] {
        int32_t count = 0;
        // A parameter counts once when its two values differ: std 5 and user 7 adds 1, while 5 and
        // 5 adds 0.
        forEachDigital([&](const clsDigital& d) { count += d.StdValue() != d.UserValue() ? 1 : 0; });
        return count;
    });
}

bool colclsFunction::DoesSpecialKinoNo(const QString& sKinoNo) const
{
    return sKinoNo == QLatin1String("KAKUDO_SET") || sKinoNo == QLatin1String("TIME_SET");
}

std::shared_ptr<clsDigital> colclsFunction::findDigital(const QString& sDigital, std::shared_ptr<clsFunction>* group,
                                                        const std::function<bool(const clsDigital&)>& passed)
{
    for (const auto& g : *this) {
        for (const auto& digital : *g->Items()) {
            // `passed` returns true for parameters to skip. With an empty function nothing is
            // skipped, and the first name match is returned.
            if (digital->Digital() == sDigital && !(passed && passed(*digital))) {
                if (group)
                    *group = g;
                return digital;
            }
        }
    }
    // Reached only when no group holds a match that was not skipped. The message comes first, so
    // callers only need to test for null.
    showModelMessage(QStringLiteral("Error:Values in set10.e must be included in oFunc.items!"));
    return nullptr;
}

bool colclsFunction::Delete_Digital(const QString& sDigital)
{
    return Ostrel7::trapped(*method_, QStringLiteral("Delete_Digital"), [&] {
        std::shared_ptr<clsFunction> group;
        // The found group names the collection to remove from.
        if (!findDigital(sDigital, &group))
            return false;
        // Remove takes the name as its key, the same key colclsDigital::Add filed the parameter
        // under.
        group->Items()->Remove(sDigital);
        return true;
    });
}

bool colclsFunction::Update_AllowEdit(const QString& sDigital, bool allow)
{
    return Ostrel7::trapped(*method_, QStringLiteral("Update_AllowEdit"), [&] {
        // No group is wanted here, so the out-parameter is null.
        const auto digital = findDigital(sDigital, nullptr);
        if (!digital)
            return false;
        digital->setAllowEdit(allow);
        return true;
    });
}

// Each reader is a temporary bound to this collection, so none of its state outlives the call.
bool colclsFunction::ReadSet01e() { return ParameterSetFiles(*this).ReadSet01e(); }
bool colclsFunction::ReadSet02e() { return ParameterSetFiles(*this).ReadSet02e(); }
bool colclsFunction::ReadSet03e() { return ParameterSetFiles(*this).ReadSet03e(); }
bool colclsFunction::ReadSet10e() { return ParameterSetFiles(*this).ReadSet10e(); }

void colclsFunction::ReadSEK(const QString& sSEKFullFname) { ParameterTableFile(*this).ReadSEK(sSEKFullFname); }

bool colclsFunction::ReadData(ENUM_USRSTD eSTDUSR, const QString& sTempFullFname, int32_t lStarting,
                              const QString& sSEKFullFname)
{
    return ParameterTableFile(*this).ReadData(eSTDUSR, sTempFullFname, lStarting, sSEKFullFname);
}

bool colclsFunction::SaveData(ENUM_ETBSTG eCrntETBSTG, const QString& sNewUserFullFname, int32_t lStart,
                              ENUM_ETBSTG eNewETBSTG, const QString& sCrntUserFullFname, int32_t lCrntStart)
{
    return ParameterTableFile(*this).SaveData(eCrntETBSTG, sNewUserFullFname, lStart, eNewETBSTG, sCrntUserFullFname,
                                              lCrntStart);
}

} // namespace Telva27
