/*
 * Creates and releases the shared library objects held in a SharedObjects, around the program's
 * own objects supplied as callbacks. CreateActiveX fills the fields in their declared order and
 * calls createOwn last, so the program's objects can use the shared ones; ReleaseActiveX calls
 * releaseOwn first, then resets the fields in that same order.
 */
#include "SharedObjects.h"

#include "dialogs/clsPrint.h"
#include "dialogs/clsSelectKino.h"
#include "dialogs/clsSelectTable.h"
#include "resource/clsResource.h"
#include "util/file/clsFILE.h"
#include "util/method/Trap.h"
#include "util/method/clsMethod.h"
#include "util/property/clsProperty.h"
#include "util/string/clsString.h"

namespace QelmCommon {

SharedObjects::SharedObjects() = default;
SharedObjects::~SharedObjects() = default;

bool CreateActiveX(SharedObjects& s, const std::function<void()>& createOwn)
{
    Ostrel7::clsMethod fallback; // reports an error before the program's own reporter exists
    try {
        s.file = std::make_unique<Ostrel7::clsFILE>();
        s.method = std::make_unique<Ostrel7::clsMethod>();
        s.property = std::make_unique<Ostrel7::clsProperty>();
        s.string = std::make_unique<Ostrel7::clsString>();
        s.resource = std::make_unique<Resource::clsResource>();
        s.selectTable = std::make_unique<Sorvi27::clsSelectTable>();
        s.selectKino = std::make_unique<Sorvi27::clsSelectKino>();
        s.print = std::make_unique<Sorvi27::clsPrint>();
        createOwn();
        return true;
    } catch (...) {
        // A temporary folder the program cannot write is told plainly, naming it.
        Ostrel7::reportTrapped(s.method ? *s.method : fallback, QStringLiteral("CreateActiveX"));
        // Objects made before the failure stay in s; ReleaseActiveX or the destructor frees them.
        return false;
    }
}

void ReleaseActiveX(SharedObjects& s, const std::function<void()>& releaseOwn)
{
    releaseOwn();
    s.file.reset();
    s.method.reset();
    s.property.reset();
    s.string.reset();
    s.resource.reset();
    s.selectTable.reset();
    s.selectKino.reset();
    s.print.reset();
}

} // namespace QelmCommon
