#pragma once
// Where the windows and dialogs of the programs stand on a real X desktop, as
// the window manager frames them: on the screen's available area, inside the
// window that owns them, their controls whole, none hidden behind a window
// kept on top. The tier runs these checks at a small and a large screen.

#include <QString>

#include <functional>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace xdesktop {

// Fails the running test unless the shown top-level window, once framed,
// lies on the screen's available area and inside the frame of its owner (the
// window of its parent) when it is no larger than that, shows every control
// whole, and stands above every other window of the program kept on top.
void expectPlaced(QWidget& window);

// Fails the running test unless the window lies wholly inside the visible
// part of its MDI area and on the screen, and each of its buttons lies wholly
// in sight there as it stands, with nothing to scroll.
void expectInSight(const QMdiArea& area, const QMdiSubWindow& frame);

// Fails the running test unless every shown window of the MDI area is in
// sight (expectInSight) and shows its controls whole, and the area scrolls
// neither sideways nor up and down.
void expectWindowsFitArea(const QMdiArea& area);

// What the test does with a modal window once its placement is checked:
// answer it so that the command goes on, or reject it.
using ModalAnswer = std::function<void(QWidget& modal)>;
void rejectModal(QWidget& modal);

// Runs the command under the programs' own Ui service, real dialogs. Each
// modal window the command shows is checked by expectPlaced and then answered;
// answers the names of the modal windows met (their object names, else their
// class names), in order.
std::vector<QString> placeEachModal(const std::function<void()>& command, const ModalAnswer& answer = rejectModal);

} // namespace xdesktop
