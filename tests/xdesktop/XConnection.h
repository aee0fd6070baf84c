#pragma once
// The tests' own connection to the X server, beside the program's: what it
// sends reaches the program as a user's input does. Kept apart from Qt code,
// whose names the X headers' macros (None, KeyPress, Bool ...) would clash with.

#include <map>
#include <string>
#include <vector>

struct _XDisplay;

namespace xdesktop::xconnection {

// Presses and releases the key of the keysym through XTest. "" when sent, else what failed.
std::string strike(unsigned long keysym);

// Moves the pointer to the screen position and clicks the left button
// through XTest. "" when sent, else what failed.
std::string click(int x, int y);

// Sends WM_PROTOCOLS / WM_DELETE_WINDOW to the X window, as a window manager's
// close box does. "" when sent, else what failed.
std::string sendDeleteWindow(unsigned long window);

// Asks the window manager to activate the X window as a taskbar or a window
// list does when the user picks it there (_NET_ACTIVE_WINDOW from a pager):
// a minimised window is restored and given the focus. "" when sent, else what
// failed.
std::string activateAsTaskbar(unsigned long window);

// Maximises the X window, or gives a maximised one back its normal size, as
// the maximise button of its frame does (_NET_WM_STATE, from the user). ""
// when sent, else what failed.
std::string maximizeAsFrame(unsigned long window, bool maximized);

// Whether the X window is shown on the screen (mapped, and its frame too).
bool viewable(unsigned long window);

// Whether the window manager keeps the X window above the others
// (_NET_WM_STATE_ABOVE in its _NET_WM_STATE).
bool keptAbove(unsigned long window);

// The X windows the window manager manages, from the bottom of its stacking
// order to the top (_NET_CLIENT_LIST_STACKING of the root window).
std::vector<unsigned long> stackingOrder();

// The window the window manager has made the active one (_NET_ACTIVE_WINDOW
// of the root window); 0 when none.
unsigned long activeWindow();

// Watches, from its start on, the top-level windows other programs create:
// whether each was ever mapped (shown on the screen) and each WM_STATE the
// window manager gave it, in order. A connection of its own, so that the
// events it asks for are its alone.
class WindowWatch {
public:
    static constexpr long kNormalState = 1; // WM_STATE values (ICCCM)
    static constexpr long kIconicState = 3;

    WindowWatch();
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // "" while the watch runs, else why it does not.
    const std::string& error() const { return error_; }

    // Takes in what the X server has reported since the last call.
    void update();

    // The first watched window of that WM_CLASS class that is no dialog (has no
    // WM_TRANSIENT_FOR) and that the window manager has given a WM_STATE; 0
    // while there is none.
    unsigned long managedWindow(const std::string& wmClass) const;

    bool everMapped(unsigned long window) const;
    std::vector<long> states(unsigned long window) const;
    bool destroyed(unsigned long window) const;

    // Sends the window's program a _NET_WM_PING; pingAnswered() tells once its
    // answer came, which it sends after every event sent to it before.
    void ping(unsigned long window);
    bool pingAnswered() const { return pingAnswered_; }

private:
    struct Watched {
        bool mapped = false;
        bool destroyed = false;
        std::vector<long> states;
    };

    void watch(unsigned long window);
    void noteState(unsigned long window);
    std::string classOf(unsigned long window) const;

    _XDisplay* display_ = nullptr;
    std::string error_;
    std::vector<unsigned long> order_; // the windows as they were created
    std::map<unsigned long, Watched> windows_;
    unsigned long wmState_ = 0;
    unsigned long wmProtocols_ = 0;
    unsigned long netWmPing_ = 0;
    long pingToken_ = 0;
    bool pingAnswered_ = false;
};

} // namespace xdesktop::xconnection
