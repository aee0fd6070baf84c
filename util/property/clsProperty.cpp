/*
 * Maps the system queries of clsProperty onto Qt and POSIX: finding and controlling windows
 * through desktopwindows, painter coordinate mapping, INI and per-user settings, reading binary
 * file headers, and small bit and sign conversions. The members share no state except one
 * clsMethod, created on first use, which trapped receives together with a label naming the member
 * whose body it runs. A window handle that a member uses is first checked with
 * desktopwindows::isLive or matched against the live widgets, and a painter with isActive, so a
 * gone window or an inactive painter gives that member's failure result. Conversions used by
 * several members live in the anonymous namespace.
 */
#include "clsProperty.h"

#include "util/method/BmpHeader.h"

#include "DesktopWindows.h"
#include "FileHeader.h"
#include "KeyboardNames.h"
#include "MonthlyCodes.h"
#include "TickCount.h"
#include "platform/Clock.h"
#include "platform/errors/RuntimeError.h"
#include "platform/settings/PrivateProfile.h"
#include "platform/settings/Settings.h"
#include "platform/text/AutomationDate.h"
#include "platform/text/VariantText.h"
#include "platform/ui/Ui.h"
#include "util/method/Trap.h"
#include "util/method/clsMethod.h"
#include "util/need/xNEED.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QHeaderView>
#include <QInputMethod>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QSysInfo>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

#include <pwd.h>
#include <string.h>
#include <unistd.h>

#include <cmath>
#include <limits>

namespace Ostrel7 {

namespace {

// Defaults of the INI readers: a missing key or file reads as these.
constexpr int32_t kMissingProfileInt = 582931;
const char* const kMissingProfileText = "????????";
// Passed to getString as the size of its read buffer, in characters.
constexpr int kProfileBufferChars = 2560;

// Results of the shell's open and explore requests.
constexpr int32_t kShellStarted = 33;
constexpr int32_t kShellFileNotFound = 2;
constexpr int32_t kShellNoAssociation = 31;

// CloseApp's answer when no window has the caption.
constexpr int32_t kNoWindowWithCaption = -2;

// Style bits SetFlatHeader reports for a header: a child window, visible, with buttons.
constexpr int32_t kStyleChild = 0x40000000;
constexpr int32_t kStyleVisible = 0x10000000;
constexpr int32_t kHeaderButtons = 2;

// The keyboard a PC of the system's country reports: Japanese 106-key or
// enhanced 101-key, both with 12 function keys.
constexpr int kJapaneseKeyboard = 7;
constexpr int kJapaneseSubtype = 2;
constexpr int kEnhancedKeyboard = 4;
constexpr int kEnhancedSubtype = 0;
constexpr int kFunctionKeys = 12;

// Null when the running application has no widgets (a core or GUI-only application), so widget and
// style calls are skipped.
QApplication* widgetApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()); }

// A null painter and one that has ended painting are both treated as no device context.
bool isActive(const QPainter* hdc) { return hdc && hdc->isActive(); }

// The window a CloseApp argument holds: any QObject pointer that is a live widget.
QWidget* windowHeldBy(const QVariant& var)
{
    // Only variants whose type is a pointer to a QObject subclass can hold a window; any other
    // variant, such as a number, answers nullptr.
    if (!(var.metaType().flags() & QMetaType::PointerToQObject))
        return nullptr;
    const QObject* held = *static_cast<QObject* const*>(var.constData());
    if (!widgetApplication())
        return nullptr;
    // The held pointer is only compared with the live widgets, never dereferenced, so a pointer to
    // a deleted window answers nullptr instead of being used.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (static_cast<QObject*>(widget) == held)
            return widget;
    }
    return nullptr;
}

// Carries out a show command; False for a number that is no show command.
bool applyShowCommand(QWidget* window, int32_t command)
{
    // Several show commands share a value (SW_NORMAL is SW_SHOWNORMAL, SW_MAX is SW_SHOWDEFAULT),
    // so one case covers both names; a number such as 11 reaches default.
    switch (command) {
    case SW_HIDE: window->hide(); return true;
    case SW_SHOWNORMAL:
    case SW_RESTORE: window->showNormal(); return true;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: window->showMinimized(); return true;
    case SW_SHOWMAXIMIZED: window->showMaximized(); return true;
    case SW_SHOWNOACTIVATE:
    case SW_SHOW:
    case SW_SHOWNA:
    case SW_SHOWDEFAULT: window->show(); return true;
    default: return false;
    }
}

// Hands a file or folder, by its absolute path, to the desktop's opener.
int32_t openOnDesktop(const QString& path, bool folderOnly, ENUM_SW nShowCmd)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return kShellFileNotFound;
    // A path that exists but is a file answers 31 when a folder is required.
    if (folderOnly && !info.isDir())
        return kShellNoAssociation;
    // The desktop decides how the opened program's window is shown.
    Q_UNUSED(nShowCmd);
    return platform::ui().openDocument(info.absoluteFilePath()) ? kShellStarted : kShellNoAssociation;
}

// Units per inch of the mapping modes with a fixed unit; 0 for the others.
int unitsPerInch(ENUM_MAPMODE mode)
{
    // Each value is one inch divided by the unit: LOMETRIC is 0.1 mm, so 25.4 mm gives 254;
    // HIMETRIC is 0.01 mm, giving 2540; TWIPS are 1/1440 inch.
    switch (mode) {
    case eMM_LOMETRIC: return 254;
    case eMM_HIMETRIC: return 2540;
    case eMM_LOENGLISH: return 100;
    case eMM_HIENGLISH: return 1000;
    case eMM_TWIPS: return 1440;
    default: return 0;
    }
}

// Shrinks the viewport along one axis so that a logical unit is as long in x as in y.
void makeIsotropic(QPainter* hdc)
{
    const QRect window = hdc->window();
    const QRect viewport = hdc->viewport();
    const double scaleX = double(viewport.width()) / window.width();
    const double scaleY = double(viewport.height()) / window.height();
    // The scales are compared by magnitude so that a flipped axis does not decide; a window of
    // 1000x500 on a 400x400 viewport gives 0.4 and 0.8, so the scale is 0.4 and the viewport
    // becomes 400x200.
    const double scale = std::min(std::abs(scaleX), std::abs(scaleY));
    // copysign keeps each axis's direction: with a window height of -500 the same example yields a
    // viewport height of -200.
    const int width = int(std::lround(std::copysign(scale * std::abs(window.width()), scaleX)));
    const int height = int(std::lround(std::copysign(scale * std::abs(window.height()), scaleY)));
    hdc->setViewport(QRect(viewport.x(), viewport.y(), width, height));
}

template <typename T>
QVariant negatedSigned(const QVariant& num)
{
    // A negative value comes back as it was, which also keeps the type's minimum from overflowing
    // when negated; 5 becomes -5 and 0 stays 0.
    const T value = num.value<T>();
    return value < 0 ? num : QVariant::fromValue<T>(T(-value));
}

QVariant negatedUnsigned(const QVariant& num)
{
    // An unsigned value is never negative, so it is always negated; one above the largest
    // qlonglong, such as 2^63, becomes a negative double because no signed 64-bit integer holds
    // it.
    const qulonglong value = num.toULongLong();
    if (value > qulonglong(std::numeric_limits<qlonglong>::max()))
        return QVariant(-double(value));
    return QVariant(-qlonglong(value));
}

QVariant negatedReal(double value, const QVariant& num)
{
    // -0.0 is not below 0, so it falls through and comes back as 0.0.
    if (value < 0)
        return num;
    return QVariant(value == 0 ? 0.0 : -value); // never a negative zero
}

// A numeric text as the runtime converts it; throws a type mismatch otherwise.
double numberInText(const QString& text)
{
    bool ok = false;
    // The trimmed text is read with the C locale first and the system locale second, so "12.5"
    // parses in any locale and a locale's own decimal separator is still accepted.
    double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        value = QLocale::system().toDouble(text.trimmed(), &ok);
    if (!ok)
        throw platform::RuntimeError(platform::errTypeMismatch);
    return value;
}

// The first "major.minor" of the kernel's version text.
bool kernelVersion(int32_t& major, int32_t& minor)
{
    // Anchored at the start: "6.8.0-45" gives 6 and 8; text that does not begin with digits, a dot
    // and digits fails.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)\\.(\\d+)"));
    const auto match = pattern.match(QSysInfo::kernelVersion());
    if (!match.hasMatch())
        return false;
    major = match.captured(1).toInt();
    minor = match.captured(2).toInt();
    return true;
}

} // namespace

// Defined here rather than in the header because unique_ptr<clsMethod> needs clsMethod complete
// where it is destroyed.
clsProperty::clsProperty() = default;
clsProperty::~clsProperty() = default;

clsMethod& clsProperty::method()
{
    // Created on first use and kept for the object's lifetime; every trapped member shares this
    // one instance.
    if (!method_)
        method_ = std::make_unique<clsMethod>();
    return *method_;
}

QString clsProperty::GetFontName(ENUM_GETFONT eVALUE)
{
    // QApplication::font by class name needs a widget application; without one every value answers
    // empty.
    if (!widgetApplication())
        return {};
    switch (eVALUE) {
    case eFONT_CAPTION:
    case eFONT_CAPTION_TOOLBAR: return QFontDatabase::systemFont(QFontDatabase::TitleFont).family();
    case eFONT_MENU: return QApplication::font("QMenu").family();
    case eFONT_STATUSBAR: return QApplication::font("QStatusBar").family();
    // eFONT_MESSAGEBOX and any number outside the enumeration both land here.
    default: return QApplication::font("QMessageBox").family();
    }
}

int32_t clsProperty::CloseApp(const QVariant& var, ENUM_CLOSEAPPLICATION Which, bool Included)
{
    if (Which == eBY_HWND) {
        QWidget* window = windowHeldBy(var);
        // A widget's close handler can refuse; a refusal and a missing window both answer 0.
        return window && window->close() ? 1 : 0;
    }
    // Any Which other than the two kinds answers 0 without reading var.
    if (Which != eBY_CAPTION)
        return 0;
    const QString caption = platform::variantText(var);
    // Each window is asked once, so one that refuses to close cannot keep the loop going.
    QSet<const QWidget*> asked;
    // Without Included the first match's close result is returned at once; with Included the loop
    // ends only when no unasked window matches, so that path always answers -2.
    for (;;) {
        desktopwindows::enumerate();
        QWidget* window = desktopwindows::findInList(caption, Included, asked);
        if (!window)
            return kNoWindowWithCaption;
        asked.insert(window);
        const int32_t result = window->close() ? 1 : 0;
        if (!Included)
            return result;
    }
}

float clsProperty::DeviceColors(QPainter* hdc)
{
    // One colour plane of depth() bits; no device reads as 0 bits.
    const int bits = isActive(hdc) && hdc->device() ? hdc->device()->depth() : 0;
    // A 24-bit device gives 16777216; no device gives 2^0 = 1.
    return std::pow(2.0f, float(bits));
}

QString clsProperty::Lang() { return xNEED::Language(); }

int32_t clsProperty::CrtResolution()
{
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->size().width() : 0;
}

int32_t clsProperty::ActivateScreenSaver(bool /*boo*/) { return 0; }

int32_t clsProperty::ExitWindowAPI() { return 0; }

QString clsProperty::Pwd(double dt)
{
    // An automation date that fails the validity check answers empty without looking up a code.
    if (!platform::oadate::isValid(dt))
        return {};
    const QDate day = platform::oadate::toDate(dt);
    return monthlycodes::codeOf(day.year(), day.month());
}

bool clsProperty::SetWindowPriority(QWidget* hwnd, ENUM_WINDOWPRIORITY Which)
{
    return trapped(method(), QStringLiteral(" SetWindowPriority"), [&] {
        // Only the two priority values are accepted; any other Which answers False and leaves the
        // window as it is.
        if (!desktopwindows::isLive(hwnd) || (Which != eHWND_TOPMOST && Which != eHWND_NOTTOPMOST))
            return false;
        // A child widget cannot stay above other windows; for eHWND_TOPMOST it is only raised
        // among its siblings, and in both cases shown.
        if (!hwnd->isWindow()) {
            if (Which == eHWND_TOPMOST)
                hwnd->raise();
            hwnd->show();
            return true;
        }
        // Changing a window's flags re-creates it hidden; put it back where it was.
        const QRect geometry = hwnd->geometry();
        hwnd->setWindowFlag(Qt::WindowStaysOnTopHint, Which == eHWND_TOPMOST);
        hwnd->setGeometry(geometry);
        hwnd->show();
        return true;
    });
}

QString clsProperty::GetAPILastError(int32_t lngLastError)
{
    // strerrordesc_np returns null for a number with no description, which answers empty; any text
    // is cut to 128 characters.
    const char* text = strerrordesc_np(lngLastError);
    return text ? QString::fromLocal8Bit(text).left(128) : QString();
}

int32_t clsProperty::Create_unsigned32bit(int32_t lngHi, int32_t lngLow)
{
    // Computed in double so that lngHi * 65536 cannot overflow; sums from 2^31 to 2^32-1 wrap to
    // negative: lngHi 65535 with lngLow 65535 gives 4294967295, then -1.
    double value = double(lngHi) * 65536.0 + double(lngLow);
    if (value >= 2147483648.0)
        value -= 4294967296.0;
    // A sum still outside the int32 range throws: lngHi 100000 gives 6553600000, minus 2^32 leaves
    // 2258632704, which is too large.
    if (value < double(std::numeric_limits<int32_t>::min()) || value > double(std::numeric_limits<int32_t>::max()))
        throw platform::RuntimeError(platform::errOverflow);
    return int32_t(value);
}

bool clsProperty::IsLoaded(const QList<QWidget*>& frms, const QString& frmName)
{
    return trapped(method(), QStringLiteral("IsLoaded"), [&] {
        // The scan stops at the first match, so a null entry after it is never reached, but a null
        // entry before it throws object-not-set inside the trapped body.
        for (const QWidget* form : frms) {
            if (!form)
                throw platform::RuntimeError(platform::errObjectNotSet);
            if (form->objectName() == frmName)
                return true;
        }
        return false;
    });
}

bool clsProperty::ChangeIMEMode(QWidget* hwnd, ENUM_IMEONOFF lngIMEMode)
{
    if (!desktopwindows::isLive(hwnd))
        return false;
    // Every mode other than eIME_OFF enables composition.
    hwnd->setAttribute(Qt::WA_InputMethodEnabled, lngIMEMode != eIME_OFF);
    // The input method follows the focus widget, so only a focused widget needs to tell it at
    // once.
    if (hwnd->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    return true;
}

ENUM_NUMLOCKSTATUS clsProperty::NumLockStatus() { return eNUMLOCK_OFF; }

void clsProperty::setNumLockStatus(ENUM_NUMLOCKSTATUS /*value*/) {}

int32_t clsProperty::SetFlatHeader(QWidget* hwnd)
{
    if (!desktopwindows::isLive(hwnd))
        return 0;
    QHeaderView* header = nullptr;
    // Only tree and table views are recognised; for a table the horizontal (column) header is
    // used.
    if (auto* tree = qobject_cast<QTreeView*>(hwnd))
        header = tree->header();
    else if (auto* table = qobject_cast<QTableView*>(hwnd))
        header = table->horizontalHeader();
    if (!header)
        return 0;
    // A visible, clickable header gives 0x50000002; a hidden header that was not clickable gives
    // 0x40000000.
    const int32_t previous =
        kStyleChild | (header->isHidden() ? 0 : kStyleVisible) | (header->sectionsClickable() ? kHeaderButtons : 0);
    header->setSectionsClickable(false);
    return previous;
}

bool clsProperty::SetPrinterOrientation(ENUM_PRINTERORIENTATION /*intDirection*/)
{
    // The body never throws, so the answer is always False.
    return trapped(method(), QStringLiteral(" SetPrinterOrientation"), [] { return false; });
}

ENUM_PRINTERORIENTATION clsProperty::GetPrinterOrientation()
{
    return trapped(method(), QStringLiteral(" GetPrinterOrientation"), [] { return ENUM_PRINTERORIENTATION(0); });
}

QString clsProperty::GetGUID()
{
    return trapped(method(), QStringLiteral(" GetGUID"), [] {
        // One reading of the clock, so that the date and time parts agree.
        const QString stamp = platform::now().toString(QStringLiteral("yyyyMMddHHmmss"));
        // The tick is formatted as a signed decimal, so a negative tick such as -12345678
        // contributes "45678"; a tick shorter than five characters is used whole, giving a shorter
        // result.
        const QString tick = QString::number(static_cast<int32_t>(tick::count()));
        return stamp + tick.right(5);
    });
}

int32_t clsProperty::RunAssociatedApp(QWidget* /*hwnd*/, const QString& sFullFname, ENUM_SW nShowCmd)
{
    return trapped(method(), QStringLiteral(" RunAssociatedApp"),
                   [&] { return openOnDesktop(sFullFname, false, nShowCmd); });
}

int32_t clsProperty::ExploreHere(QWidget* /*hwnd*/, const QString& sFolder, ENUM_SW nShowCmd)
{
    return trapped(method(), QStringLiteral(" ExploreHere"), [&] { return openOnDesktop(sFolder, true, nShowCmd); });
}

QString clsProperty::GetAssociatedApp(const QString& /*sFileName*/)
{
    return trapped(method(), QStringLiteral(" GetAssociatedApp"), [] { return QString(); });
}

QString clsProperty::GetUserName()
{
    QString name;
    // The effective user's password entry is read first; USER, then LOGNAME, is used only when
    // that gives no name.
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        name = QString::fromLocal8Bit(entry->pw_name);
    if (name.isEmpty())
        name = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
    // Text after an embedded NUL is dropped.
    const qsizetype nul = name.indexOf(QChar(0));
    if (nul >= 0)
        name.truncate(nul);
    // A name that does not fit the 256-character buffer is a failed call.
    return name.size() > 255 ? QString() : name;
}

QWidget* clsProperty::GetWindowHandleByCaptionOnly(const QString& AppCaption, bool Included)
{
    desktopwindows::enumerate();
    return desktopwindows::findInList(AppCaption, Included);
}

int32_t clsProperty::GetBmpBitCount(const QString& strBmpName)
{
    return trapped(method(), QStringLiteral("GetBmpBitCount"), [&] {
        // File header (14 bytes) and information header (40 bytes); bits per pixel at 28.
        const QByteArray header = fileheader::read(strBmpName, 0, 54);
        return int32_t(fileheader::int16At(header, 28));
    });
}

int32_t clsProperty::IconSize(const QString& sIconFullFname)
{
    return trapped(method(), QStringLiteral("IconSize"), [&] {
        // A missing path or a directory answers 0 without reading.
        if (!QFileInfo(sIconFullFname).isFile())
            return int32_t(0);
        // The information header of the first image starts at 22; its width at 26.
        const QByteArray header = fileheader::read(sIconFullFname, 22, 40);
        return fileheader::int32At(header, 4);
    });
}

int32_t clsProperty::SetFocusByCaption(const QString& AppCaption, ENUM_SW nShowCmd)
{
    return trapped(method(), QStringLiteral(" SetFocusByCaption"), [&] {
        desktopwindows::enumerate();
        QWidget* window = desktopwindows::findInList(AppCaption, false);
        // The first applyShowCommand both checks the command and carries it out; an unknown
        // command answers 0 and leaves the window untouched.
        if (!window || !applyShowCommand(window, nShowCmd))
            return int32_t(0);
        window->raise();
        window->activateWindow();
        // Carried out once more after raising and activating, so the window ends in the state the
        // command sets.
        applyShowCommand(window, nShowCmd);
        return int32_t(1);
    });
}

bool clsProperty::msgIsComboBoxOpend(QWidget* hwnd)
{
    if (!desktopwindows::isLive(hwnd))
        return false;
    const auto* combo = qobject_cast<QComboBox*>(hwnd);
    // The popup's view is visible only while the drop-down is open; a widget that is no combo box
    // answers False.
    return combo && combo->view() && combo->view()->isVisible();
}

int32_t clsProperty::GetVScrollWidth()
{
    return widgetApplication() ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
}

int32_t clsProperty::GetDlgBorderHeight()
{
    return widgetApplication() ? QApplication::style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
}

int32_t clsProperty::WindowTitleHeight()
{
    return widgetApplication() ? QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight) : 0;
}

bool clsProperty::GetWindowWidth(QPainter* hdc, int32_t& orgx, int32_t& orgy, int32_t& extx, int32_t& exty)
{
    return trapped(method(), QStringLiteral("GetWindowWidth"), [&] {
        // Without an active painter the outputs keep whatever values they had.
        if (!isActive(hdc))
            return false;
        const QRect window = hdc->window();
        orgx = window.x();
        orgy = window.y();
        extx = window.width();
        exty = window.height();
        return true;
    });
}

bool clsProperty::ExistsRegEntry(const QString& AppName, const QString& SECTION, const QString& KEY)
{
    return platform::settings::read(AppName, SECTION, KEY).has_value();
}

bool clsProperty::RegDefaultKey(const QString& AppName, const QString& SECTION, const QVariant& KEY,
                                const QVariant& Value)
{
    return trapped(method(), QStringLiteral("RegDefaultKey"), [&] {
        // KEY may be any variant; it is turned into text once and used both to test for the
        // setting and to write it.
        const QString key = platform::variantText(KEY);
        // The store tests again under its lock as it writes, so that a value
        // another program stores in between is never overwritten by the default.
        if (!ExistsRegEntry(AppName, SECTION, key))
            platform::settings::writeDefaults(AppName, {{SECTION, key, platform::variantText(Value)}});
        return true;
    });
}

bool clsProperty::RegDefaultKeys(const QString& AppName, const std::vector<platform::settings::Value>& Defaults,
                                 const std::vector<platform::settings::Value>& Current)
{
    return trapped(method(), QStringLiteral("RegDefaultKey"), [&] {
        platform::settings::writeDefaults(AppName, Defaults, Current);
        return true;
    });
}

int32_t clsProperty::GetProfileValueInt(const QString& sSection, const QString& sKey, const QString& sFullFname)
{
    return trapped(method(), QStringLiteral("GetProfileValueIni"),
                   [&] { return platform::profile::getInt(sSection, sKey, kMissingProfileInt, sFullFname); });
}

QString clsProperty::GetProfileValueString(const QString& sSection, const QString& sKey, const QString& sFullFname)
{
    return trapped(method(), QStringLiteral("GetProfileValueString"), [&] {
        return platform::profile::getString(sSection, sKey, QString::fromLatin1(kMissingProfileText),
                                            kProfileBufferChars, sFullFname);
    });
}

int32_t clsProperty::apSel_DelObject(QPainter* hdc, const QVariant& SelhObject, const QVariant& DelhObject)
{
    if (!isActive(hdc))
        return 0;
    bool selected = true;
    // Only fonts, pens and brushes change the painter; picture types count as selected without a
    // change, and any other type leaves selected False.
    switch (SelhObject.typeId()) {
    case QMetaType::QFont: hdc->setFont(SelhObject.value<QFont>()); break;
    case QMetaType::QPen: hdc->setPen(SelhObject.value<QPen>()); break;
    case QMetaType::QBrush: hdc->setBrush(SelhObject.value<QBrush>()); break;
    case QMetaType::QPixmap:
    case QMetaType::QImage:
    case QMetaType::QBitmap: break; // a painter keeps its device; the picture is released by its owner
    default: selected = false;
    }
    // Qt's graphics objects are values that free themselves: any object deletes.
    const bool deleted = DelhObject.isValid();
    // An empty DelhObject therefore answers 0 even when the selection was made.
    return selected && deleted ? 1 : 0;
}

int32_t clsProperty::SetMapWindow(QPainter* hdc, ENUM_MAPMODE MapMode, int32_t orgx, int32_t orgy, int32_t extx,
                                  int32_t exty)
{
    // A mode outside eMM_TEXT to eMM_ANISOTROPIC answers 0 before the painter changes.
    if (!isActive(hdc) || MapMode < eMM_TEXT || MapMode > eMM_ANISOTROPIC)
        return 0;
    const QRect viewport = hdc->viewport();
    QRect window;
    if (MapMode == eMM_TEXT) {
        window = QRect(orgx, orgy, viewport.width(), viewport.height()); // one unit per pixel
    } else if (const int units = unitsPerInch(MapMode)) {
        const QPaintDevice* device = hdc->device();
        // LOMETRIC with a 960-pixel viewport at 96 dpi gives 960 * 254 / 96 = 2540 units, that is
        // 254 mm.
        const int width = int(std::lround(double(viewport.width()) * units / device->logicalDpiX()));
        const int height = int(std::lround(double(viewport.height()) * units / device->logicalDpiY()));
        window = QRect(orgx, orgy, width, -height); // y grows upward
    } else {
        // The isotropic and anisotropic modes take the caller's extents; a zero one is refused
        // because the mapping divides by it.
        if (extx == 0 || exty == 0)
            return 0;
        window = QRect(orgx, orgy, extx, exty);
    }
    hdc->setWindow(window);
    // The window is set first because makeIsotropic reads it back to size the viewport.
    if (MapMode == eMM_ISOTROPIC)
        makeIsotropic(hdc);
    return 1;
}

int32_t clsProperty::SetMapViewPort(QPainter* hdc, int32_t orgx, int32_t orgy, int32_t extx, int32_t exty)
{
    // A zero viewport extent is refused, leaving the painter unchanged.
    if (!isActive(hdc) || extx == 0 || exty == 0)
        return 0;
    hdc->setViewport(QRect(orgx, orgy, extx, exty));
    return 1;
}

int16_t clsProperty::Calcul2Byte(uint8_t Mae, uint8_t Ato)
{
    // Two's complement of the two bytes; 0x8000 is -32768, not an overflow.
    return trapped(method(), QStringLiteral("Calcul2Byte"),
                   [&] { return static_cast<int16_t>(static_cast<uint16_t>((Ato << 8) | Mae)); });
}

uint8_t clsProperty::MinusOpForBin(int16_t intTarget)
{
    // The magnitude of -32768 does not fit a 16-bit value, let alone a byte.
    const int32_t value = intTarget < 0 ? (-int32_t(intTarget)) | 128 : intTarget;
    if (value > 255)
        throw platform::RuntimeError(platform::errOverflow);
    return uint8_t(value);
}

bool clsProperty::ExistsPrinterFont(const QString& FontName)
{
    // Printing goes through the same font database as the screen here.
    if (!qGuiApp)
        return false;
    // The match is exact and case-sensitive; without a GUI application the font database is not
    // consulted and False is answered.
    return QFontDatabase::families().contains(FontName, Qt::CaseSensitive);
}

// -1 gives 65535 and 0x12345678 gives 0x1234.
int32_t clsProperty::GetHiWord(int32_t LongValue)
{
    // The true high 16 bits, also of a negative value, so a packed pair splits
    // correctly whatever the sign of its halves.
    return int32_t(static_cast<uint32_t>(LongValue) >> 16);
}

QVariant clsProperty::ToMinus(const QVariant& Num)
{
    switch (Num.typeId()) {
    case QMetaType::UnknownType: return QVariant(0); // an empty value counts as 0
    case QMetaType::Nullptr: return Num;
    case QMetaType::Bool: return Num.toBool() ? Num : QVariant(0); // True is -1
    // Signed types keep their type when negated, so a short stays a short.
    case QMetaType::SChar: return negatedSigned<signed char>(Num);
    case QMetaType::Short: return negatedSigned<short>(Num);
    case QMetaType::Int: return negatedSigned<int>(Num);
    case QMetaType::Long: return negatedSigned<long>(Num);
    case QMetaType::LongLong: return negatedSigned<qlonglong>(Num);
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong: return negatedUnsigned(Num);
    case QMetaType::Float:
    case QMetaType::Double: return negatedReal(Num.toDouble(), Num);
    case QMetaType::QString: {
        // Numeric text becomes a double; a negative value in text comes back as that double, not
        // as the original string.
        const double value = numberInText(Num.toString());
        return negatedReal(value, QVariant(value));
    }
    default: throw platform::RuntimeError(platform::errTypeMismatch);
    }
}

bool clsProperty::ExistsVSCROLL(QWidget* hwnd)
{
    if (!desktopwindows::isLive(hwnd))
        return false;
    const auto* area = qobject_cast<QAbstractScrollArea*>(hwnd);
    const QScrollBar* bar = area ? area->verticalScrollBar() : nullptr;
    // isVisibleTo judges the bar relative to the area, so a shown bar counts even while the area
    // itself is hidden.
    return bar && bar->isVisibleTo(area);
}

int32_t clsProperty::GetWinVer(int32_t& MajorVer, int32_t& Minorver, int32_t& PlatFormID)
{
    // The kernel's version stands for the system's; the platform is reported as
    // the NT family (2), whose interface the library's stand-ins follow.
    int32_t major = 0;
    int32_t minor = 0;
    const bool read = kernelVersion(major, minor);
    MajorVer = major;
    Minorver = minor;
    // A kernel text of "6.8.0-45" gives 6, 8, 2 and an answer of 1; unreadable text gives 0, 0, 0
    // and 0.
    PlatFormID = read ? 2 : 0;
    return read ? 1 : 0;
}

int32_t clsProperty::CvWithSign(int32_t lngValue)
{
    // At most four hex digits read as a signed 16-bit value.
    return lngValue >= 0 && lngValue <= 0xFFFF ? int32_t(static_cast<int16_t>(lngValue)) : lngValue;
}

// -1 gives 65535 and 0x12345678 gives 0x5678.
int32_t clsProperty::GetLoWord(int32_t LongValue) { return int32_t(static_cast<uint32_t>(LongValue) & 0xFFFFu); }

QString clsProperty::GetKBDInfo(int16_t Flag)
{
    // Only Japan against any other country changes the answer; the function key count is 12 either
    // way.
    const bool japanese = xNEED::IsJapan();
    switch (Flag) {
    case 0: return keyboardnames::typeName(japanese ? kJapaneseKeyboard : kEnhancedKeyboard);
    case 1: return keyboardnames::subtypeName(japanese ? kJapaneseSubtype : kEnhancedSubtype);
    case 2: return QString::number(kFunctionKeys);
    default: return {};
    }
}

bool clsProperty::WriteProfileValue(const QString& sSection, const QString& sKey, const QVariant& vValue,
                                    const QString& sFullFname)
{
    return trapped(method(), QStringLiteral("WriteProfileValue"), [&] {
        // The value is written as its text form; the answer is writeString's result.
        return platform::profile::writeString(sSection, sKey, platform::variantText(vValue), sFullFname);
    });
}

bool clsProperty::JugeIDE()
{
    // The program this library runs in; the development environment was "VB6.EXE".
    const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (program.isEmpty()) {
        platform::ui().messageBox(QStringLiteral("err GetModuleFileName"), platform::vbCritical | platform::vbOKOnly,
                                  xNEED::applicationTitle());
        return false;
    }
    // The file name is upper-cased, so the comparison with the fixed name ignores case.
    return QFileInfo(program).fileName().toUpper() == QLatin1String("VB6.EXE");
}

} // namespace Ostrel7
