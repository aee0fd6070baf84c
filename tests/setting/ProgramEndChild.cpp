// The setting program as ProgramEndTest runs it (RealProgramEnd.h), started
// on the table file of its command line. Once started, it does what a user
// did before the end came: widens a column of the customize windows (the test
// has stopped a holder of the store, so the width is kept for later) and
// leaves the parameter window it opened changed, not saved.

#include "RealProgramEnd.h"

#include "setting/EditingWindow.h"
#include "setting/ProgramState.h"
#include "setting/fMain.h"
#include "setting/mMOD.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The speed parameters' item of the parameter menu on the demo tables.
constexpr int32_t kSpeedItem = 4;

class EndTestSetting final : public testsupport::endscript::RealProgramEnd<QelmSet::fMain> {
protected:
    bool actAsTheUser() override
    {
        state().wdt_Custom_StdKino = 1777;
        QelmSet::mMOD::SaveRegSettings(state());
        mnuParamContent(kSpeedItem)->trigger();
        const QList<QMdiSubWindow*> frames = mdiArea().subWindowList();
        auto* window = frames.isEmpty() ? nullptr : qobject_cast<QelmSet::EditingWindow*>(frames.first()->widget());
        if (!window)
            return false;
        window->ControlChange(true);
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    return testsupport::endscript::runRealProgram<EndTestSetting>(argc, argv, QStringLiteral("QELM_SET"));
}
