/*
 * Builds and hands out the dialog library's per-thread shared state. acquire returns the calling
 * thread's live object or creates one, and the constructor declares the library's settings with
 * their defaults. The accessors unwrap the utility slots, raising an error for an empty one rather
 * than returning a null reference.
 */
#include "LibraryState.h"

#include "datamodel/customize/colclsCusSelection.h"
#include "platform/errors/RuntimeError.h"
#include "resource/clsResource.h"
#include "util/file/clsFILE.h"
#include "util/property/clsProperty.h"
#include "util/string/clsString.h"

namespace Sorvi27 {

namespace {

// Each dialog's place until the user moves it: height, left, top, width.
constexpr int32_t kDefaultHeight = 6255;
constexpr int32_t kDefaultLeft = 7485;
constexpr int32_t kDefaultTop = 1605;
constexpr int32_t kDefaultWidth = 4755;

// Declares the two flags, then four entries for each element of kPlaces, all with the default
// place. With four dialogs that is 2 + 4×4 = 18 declarations, in kPlaces order.
QList<Ostrel7::SettingDecl> librarySettings()
{
    using namespace settingkeys;
    using Ostrel7::SettingType;
    QList<Ostrel7::SettingDecl> decls = {
        {kDoesExpandInOpening, false, SettingType::Bool},
        {kILoveTide, true, SettingType::Bool},
    };
    for (const PlaceNames& place : kPlaces) {
        decls.append({place.Height, kDefaultHeight, SettingType::Int});
        decls.append({place.Left, kDefaultLeft, SettingType::Int});
        decls.append({place.Top, kDefaultTop, SettingType::Int});
        decls.append({place.Width, kDefaultWidth, SettingType::Int});
    }
    return decls;
}

template <typename T>
T& inSlot(const std::shared_ptr<T>& slot)
{
    // Dereferencing an empty shared_ptr would be undefined, so the caller gets RuntimeError
    // errObjectNotSet instead.
    if (!slot)
        throw platform::RuntimeError(platform::errObjectNotSet);
    return *slot;
}

} // namespace

const QString LibraryState::kAppName = QStringLiteral("Sorvi27");

std::shared_ptr<LibraryState> LibraryState::acquire()
{
    // The only process-wide variable of the library: it does not keep the
    // state alive, its holders do.
    thread_local std::weak_ptr<LibraryState> live;
    // A state still held elsewhere on this thread is shared. Only when every holder has let go
    // does lock() yield null, and a fresh state is built with its settings declared anew.
    if (std::shared_ptr<LibraryState> state = live.lock())
        return state;
    // Built with new rather than make_shared because the constructor is private.
    std::shared_ptr<LibraryState> state(new LibraryState);
    live = state;
    return state;
}

LibraryState::LibraryState() : settings_(kAppName, librarySettings()) {}
LibraryState::~LibraryState() = default;

Ostrel7::clsFILE& LibraryState::File() const { return inSlot(file); }
Ostrel7::clsProperty& LibraryState::Property() const { return inSlot(property); }
Ostrel7::clsMethod& LibraryState::Method() const { return inSlot(method); }
Resource::clsResource& LibraryState::Catalogue() const { return inSlot(resource); }
Ostrel7::clsString& LibraryState::String() const { return inSlot(string); }

// Unlike Method(), this never throws.
Ostrel7::clsMethod& LibraryState::reporter() { return method ? *method : ownReporter_; }

} // namespace Sorvi27
