/*
 * Drives and reads the X server for the desktop tests through Xlib. The free functions fake key
 * strokes and clicks through XTest, send client messages to a window or to the window manager, and
 * read EWMH properties. They all share one connection, opened on first use. WindowWatch opens a
 * connection of its own and selects structure events on the root window, so it sees each top-level
 * window created after it starts. Its answers reflect only what update() has drained from that
 * connection's queue. ErrorsIgnored wraps any call that may name a window already gone: it swaps
 * Xlib's fatal error handler for one that drops the error.
 */
#include "XConnection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <sstream>

namespace xdesktop::xconnection {

namespace {

// Opened once, on the first call, and kept for the life of the process. A failed open stays null
// for good, so callers test it and report "no connection to the X server".
Display* display()
{
    static Display* const connection = XOpenDisplay(nullptr);
    return connection;
}

// The window a request names may be gone by the time the X server reads it:
// its error is expected, where Xlib's own handler would end the process.
class ErrorsIgnored {
public:
    // The handler Xlib keeps is process-wide, not per display, so the guard replaces it for every
    // connection while it lives and restores the previous one afterwards.
    explicit ErrorsIgnored(Display* x) : x_(x), previous_(XSetErrorHandler(ignore)) {}
    ~ErrorsIgnored()
    {
        // The sync makes the server answer every request sent under the guard while the ignoring
        // handler is still in place. Restoring the handler first would let a late error reach the
        // handler that ends the process.
        XSync(x_, False);
        XSetErrorHandler(previous_);
    }
    ErrorsIgnored(const ErrorsIgnored&) = delete;
    ErrorsIgnored& operator=(const ErrorsIgnored&) = delete;

private:
    // Returning 0 drops the error. The failed request then shows through its own result, e.g.
    // XGetWindowAttributes returning 0.
    static int ignore(Display*, XErrorEvent*) { return 0; }

    Display* x_;
    XErrorHandler previous_;
};

// The first 32-bit value of the window's property; nothing when it has none.
std::optional<long> firstValue(Display* x, Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // Asks for one 32-bit unit at offset 0, of any type. When the property is absent, data stays
    // null and the answer is nothing.
    if (XGetWindowProperty(x, window, property, 0, 1, False, AnyPropertyType, &type, &format, &count, &left, &data)
            != Success
        || !data)
        return std::nullopt;
    std::optional<long> value;
    // Xlib hands format-32 data as an array of long whatever the platform's long size is, so the
    // cast reads it. Any other format or count gives nothing, but the buffer is still freed.
    if (format == 32 && count == 1)
        value = *reinterpret_cast<const long*>(data);
    XFree(data);
    return value;
}

} // namespace

std::string strike(unsigned long keysym)
{
    Display* x = display();
    if (!x)
        return "no connection to the X server";
    // A keycode of 0 means no key on the current keyboard map produces the keysym, so there is
    // nothing to press.
    const KeyCode code = XKeysymToKeycode(x, keysym);
    if (code == 0) {
        std::ostringstream error;
        error << "the X keyboard has no key for keysym 0x" << std::hex << keysym;
        return error.str();
    }
    // The press comes before the release, both at CurrentTime. XSync waits until the server has
    // processed both, so the caller's wait for the release starts after the events exist.
    XTestFakeKeyEvent(x, code, True, CurrentTime);
    XTestFakeKeyEvent(x, code, False, CurrentTime);
    XSync(x, False);
    return {};
}

std::string click(int x, int y)
{
    Display* x11 = display();
    if (!x11)
        return "no connection to the X server";
    // A screen of -1 moves the pointer on the current screen, and button 1 is the left button. The
    // parameter x is the position; x11 is the display.
    XTestFakeMotionEvent(x11, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(x11, 1, True, CurrentTime);
    XTestFakeButtonEvent(x11, 1, False, CurrentTime);
    XSync(x11, False);
    return {};
}

namespace {

// Where a client message goes: to the window itself (a protocol message, as
// the window manager sends it), or to the root window for the window manager
// to act on, as a pager, taskbar or frame asks it.
enum class To { Window, WindowManager };

// Sends a client message of `type` about the window with up to four data
// words; an empty answer when it went out, else what went wrong (`what` could
// not be sent).
std::string sendClientMessage(unsigned long window, const char* type, To to, std::initializer_list<long> data,
                              const char* what)
{
    Display* x = display();
    if (!x)
        return "no connection to the X server";
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(x, type, False);
    message.xclient.format = 32;
    // data.l holds five longs, so the list may be no longer than that. Words not given stay zero,
    // because the event was value-initialised.
    std::copy(data.begin(), data.end(), message.xclient.data.l);
    // A protocol message goes to the window with an empty event mask, which delivers it to the
    // client that created the window. A request for the window manager goes to the root window
    // with the substructure masks, as EWMH asks, so the manager that redirects the root receives
    // it.
    const bool sent = to == To::Window
        ? XSendEvent(x, window, False, NoEventMask, &message)
        : XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
    // A zero return means Xlib could not convert the event. A delivery problem would arrive later
    // as an X error instead.
    if (!sent)
        return std::string(what) + " could not be sent";
    XSync(x, False);
    return {};
}

// Interns the atom, creating it if needed, and widens it to long for a data word. It uses the
// shared display without testing it; its callers test it first.
long atom(const char* name) { return static_cast<long>(XInternAtom(display(), name, False)); }

} // namespace

std::string sendDeleteWindow(unsigned long window)
{
    if (!display())
        return "no connection to the X server";
    return sendClientMessage(window, "WM_PROTOCOLS", To::Window, {atom("WM_DELETE_WINDOW"), CurrentTime},
                             "the close message");
}

std::string activateAsTaskbar(unsigned long window)
{
    // The source 2: a pager or taskbar, the user's own choice.
    return sendClientMessage(window, "_NET_ACTIVE_WINDOW", To::WindowManager, {2, CurrentTime}, "the activation");
}

std::string maximizeAsFrame(unsigned long window, bool maximized)
{
    if (!display())
        return "no connection to the X server";
    // Add or remove both maximised states, the user (2) asking.
    return sendClientMessage(
        window, "_NET_WM_STATE", To::WindowManager,
        {maximized ? 1 : 0, atom("_NET_WM_STATE_MAXIMIZED_HORZ"), atom("_NET_WM_STATE_MAXIMIZED_VERT"), 2},
        "the maximisation");
}

bool viewable(unsigned long window)
{
    Display* x = display();
    if (!x)
        return false;
    // For a window already destroyed, the query returns 0 and reads as not viewable. IsViewable
    // needs the window and every ancestor mapped.
    const ErrorsIgnored gone(x);
    XWindowAttributes attributes{};
    return XGetWindowAttributes(x, window, &attributes) && attributes.map_state == IsViewable;
}

bool keptAbove(unsigned long window)
{
    Display* x = display();
    if (!x)
        return false;
    const Atom above = XInternAtom(x, "_NET_WM_STATE_ABOVE", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // Reads at most 64 atoms of the window's _NET_WM_STATE. An absent property reads as not kept
    // above.
    if (XGetWindowProperty(x, window, XInternAtom(x, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type, &format,
                           &count, &left, &data)
            != Success
        || !data)
        return false;
    bool found = false;
    const auto* states = reinterpret_cast<const Atom*>(data);
    // Data of any format other than 32 yields no atoms and so reads as not above.
    for (unsigned long i = 0; i < count && format == 32; ++i)
        found = found || states[i] == above;
    XFree(data);
    return found;
}

std::vector<unsigned long> stackingOrder()
{
    Display* x = display();
    if (!x)
        return {};
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // Reads up to 4096 window ids, bottom of the stack first. Without the property the list is
    // empty, and waitUntilOnTop counts that as not on top yet.
    if (XGetWindowProperty(x, DefaultRootWindow(x), XInternAtom(x, "_NET_CLIENT_LIST_STACKING", False), 0, 4096, False,
                           XA_WINDOW, &type, &format, &count, &left, &data)
            != Success
        || !data)
        return {};
    std::vector<unsigned long> windows;
    // As in firstValue, format-32 data arrives as longs, and Window is Xlib's unsigned long.
    const auto* ids = reinterpret_cast<const Window*>(data);
    for (unsigned long i = 0; i < count && format == 32; ++i)
        windows.push_back(ids[i]);
    XFree(data);
    return windows;
}

unsigned long activeWindow()
{
    Display* x = display();
    if (!x)
        return 0;
    // A missing property, or one that is not a single 32-bit value, gives 0, and so does a
    // property set to None.
    const std::optional<long> window = firstValue(x, DefaultRootWindow(x), XInternAtom(x, "_NET_ACTIVE_WINDOW", False));
    return window ? static_cast<unsigned long>(*window) : 0;
}

// Events selected on this connection are queued only here, so the shared connection's calls never
// consume them. On failure error_ is set, and each member function returns early or finds nothing.
WindowWatch::WindowWatch() : display_(XOpenDisplay(nullptr))
{
    if (!display_) {
        error_ = "no connection to the X server";
        return;
    }
    // Interned once, so update() can compare event atoms by value.
    wmState_ = XInternAtom(display_, "WM_STATE", False);
    wmProtocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
    netWmPing_ = XInternAtom(display_, "_NET_WM_PING", False);
    // New top-level windows, and the answers to pings, which come to the root window.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask | StructureNotifyMask);
    // The sync makes the root selection take effect before the constructor returns. Windows
    // created from then on are reported; earlier ones are never watched.
    XSync(display_, False);
}

WindowWatch::~WindowWatch()
{
    if (display_)
        XCloseDisplay(display_);
}

void WindowWatch::update()
{
    if (!display_)
        return;
    // A window can be destroyed between its CreateNotify and watch()'s selection or property read.
    // The guard drops those errors.
    const ErrorsIgnored gone(display_);
    // XPending flushes output and counts queued events without blocking. The loop empties the
    // queue, so one call takes in everything received so far.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        switch (event.type) {
        case CreateNotify:
            // Only direct children of the root that are not override-redirect are watched.
            if (event.xcreatewindow.parent == DefaultRootWindow(display_) && !event.xcreatewindow.override_redirect)
                watch(event.xcreatewindow.window);
            break;
        // This arrives through the StructureNotifyMask that watch() selects on the window itself.
        // mapped is never cleared, which is what everMapped reports.
        case MapNotify:
            if (auto found = windows_.find(event.xmap.window); found != windows_.end())
                found->second.mapped = true;
            break;
        // The record is kept after destruction, so states() still answers for the window.
        case DestroyNotify:
            if (auto found = windows_.find(event.xdestroywindow.window); found != windows_.end())
                found->second.destroyed = true;
            break;
        // Only new values are noted; a deletion adds nothing. Each new value is appended, even
        // when it repeats the last one.
        case PropertyNotify:
            if (event.xproperty.atom == wmState_ && event.xproperty.state == PropertyNewValue)
                noteState(event.xproperty.window);
            break;
        case ClientMessage:
            // An answer is the ping sent back to the root window. Its data.l[1] must match the
            // latest token, so an answer to an earlier ping is ignored.
            if (event.xclient.message_type == wmProtocols_
                && static_cast<unsigned long>(event.xclient.data.l[0]) == netWmPing_
                && event.xclient.window == DefaultRootWindow(display_) && event.xclient.data.l[1] == pingToken_)
                pingAnswered_ = true;
            break;
        default: break;
        }
    }
}

void WindowWatch::watch(unsigned long window)
{
    // A known window is left alone, which keeps its recorded history.
    if (windows_.count(window))
        return;
    // order_ keeps the creation order for managedWindow's first match. windows_[window]
    // default-constructs the window's record.
    order_.push_back(window);
    windows_[window];
    // PropertyChangeMask reports WM_STATE changes; StructureNotifyMask reports the window's own
    // maps and its destruction.
    XSelectInput(display_, window, PropertyChangeMask | StructureNotifyMask);
    // A state given before the selection took effect is read now.
    noteState(window);
}

void WindowWatch::noteState(unsigned long window)
{
    auto found = windows_.find(window);
    if (found == windows_.end())
        return;
    // A window with no WM_STATE, or one not a single 32-bit value, adds nothing.
    if (const std::optional<long> state = firstValue(display_, window, wmState_))
        found->second.states.push_back(*state);
}

std::string WindowWatch::classOf(unsigned long window) const
{
    XClassHint hint{};
    // res_class is WM_CLASS's second string. A window without the hint gives "", which matches no
    // non-empty class.
    if (!XGetClassHint(display_, window, &hint))
        return {};
    std::string name = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

unsigned long WindowWatch::managedWindow(const std::string& wmClass) const
{
    if (!display_)
        return 0;
    // classOf and XGetTransientForHint query windows that may be gone, so their errors are
    // dropped.
    const ErrorsIgnored gone(display_);
    // Walks in creation order, so of two matches the earlier-created window wins. A non-empty
    // states list means the manager gave a WM_STATE at least once. XGetTransientForHint returns
    // non-zero when the hint exists, so such windows are skipped.
    for (const unsigned long window : order_) {
        const Watched& watched = windows_.at(window);
        Window owner = 0;
        if (!watched.states.empty() && !watched.destroyed && classOf(window) == wmClass
            && !XGetTransientForHint(display_, window, &owner))
            return window;
    }
    return 0;
}

bool WindowWatch::everMapped(unsigned long window) const
{
    const auto found = windows_.find(window);
    return found != windows_.end() && found->second.mapped;
}

std::vector<long> WindowWatch::states(unsigned long window) const
{
    const auto found = windows_.find(window);
    return found == windows_.end() ? std::vector<long>() : found->second.states;
}

bool WindowWatch::destroyed(unsigned long window) const
{
    const auto found = windows_.find(window);
    return found != windows_.end() && found->second.destroyed;
}

void WindowWatch::ping(unsigned long window)
{
    if (!display_)
        return;
    // The flag is reset and the token advanced before sending, so pingAnswered() turns true only
    // for this ping's answer.
    pingAnswered_ = false;
    ++pingToken_;
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = wmProtocols_;
    message.xclient.format = 32;
    // data.l[1], the place EWMH gives a timestamp, carries the token update() matches. data.l[2]
    // names the window.
    message.xclient.data.l[0] = static_cast<long>(netWmPing_);
    message.xclient.data.l[1] = pingToken_;
    message.xclient.data.l[2] = static_cast<long>(window);
    const ErrorsIgnored gone(display_);
    // Sent with no event mask, so only the window's client gets it. The send is not synced; the
    // next update()'s XPending flushes it.
    XSendEvent(display_, window, False, NoEventMask, &message);
}

} // namespace xdesktop::xconnection
