// The start-up benchmark's baseline: a plain Qt program, made of Qt's own
// widgets with none of the suite's code, that shows the screen one of the
// suite's programs shows at its first idle paint, run and ended the same way:
//
//   setting  the main window over the work area, a band of two tool bars of
//            buttons with a picture and a caption (two of them with a menu),
//            an MDI area with a tiled background picture and a status bar;
//   step     the main window with a tool bar of four such buttons, and in its
//            MDI area one window with a tool bar of twelve buttons and a table
//            choice, a hint line and a table of the step grid's cells (the
//            192 steps of an empty program in 29 columns, with their coloured
//            titles).
//
// Built as qel_plain_linked_program it is moreover linked with the suite's
// libraries (loaded, relocated and their static objects made, but never
// called), so the benchmark can tell their cost from the programs' own work.

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstring>
#include <initializer_list>

namespace {

// A tool button; one without a caption stands for a separator.
struct Button {
    Button() = default;
    Button(const char* text, bool menu = false) : caption(text), withMenu(menu) {}
    const char* caption = nullptr;
    bool withMenu = false;
};

// A picture as the programs' tool buttons carry one: a small drawn bitmap.
QIcon picture(int seed, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(QColor::fromHsv((seed * 47) % 360, 160, 200));
    painter.drawRect(2, 2, side - 5, side - 5);
    return QIcon(pixmap);
}

QToolBar* toolBar(std::initializer_list<Button> buttons, int side,
                  Qt::ToolButtonStyle style = Qt::ToolButtonTextBesideIcon)
{
    auto* bar = new QToolBar;
    bar->setToolButtonStyle(style);
    bar->setIconSize(QSize(side, side));
    int seed = 0;
    for (const Button& b : buttons) {
        if (b.caption == nullptr) {
            bar->addSeparator();
            continue;
        }
        QAction* action = bar->addAction(picture(++seed, side), QString::fromUtf8(b.caption));
        if (b.withMenu) {
            auto* menu = new QMenu(bar);
            for (const char* item : {"Overwrite", "Save as", "Another table"})
                menu->addAction(QString::fromUtf8(item));
            action->setMenu(menu);
        }
    }
    return bar;
}

// The band above the MDI area that holds the tool bars, one a row.
QWidget* band(std::initializer_list<QToolBar*> bars)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolBar* bar : bars)
        layout->addWidget(bar);
    return widget;
}

QWidget* settingScreen()
{
    auto* screen = new QWidget;
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(band({
        toolBar({{"Header"}, {"Parameters"}, {"Feed pitches"}, {"Customize"}, {"Step sequence"}, {"Arrange"}}, 19),
        toolBar({{"Close"},
                 {"Open", true},
                 {"Save", true},
                 {"Data copy"},
                 {},
                 {},
                 {},
                 {"<Factory file>"},
                 {},
                 {},
                 {},
                 {"<User file>"}},
                19),
    }));
    auto* area = new QMdiArea;
    QPixmap tile(64, 64);
    tile.fill(QColor(0, 128, 128));
    QPainter(&tile).drawEllipse(8, 8, 48, 48);
    area->setBackground(QBrush(tile));
    layout->addWidget(area, 1);
    return screen;
}

// The titles and step numbers of an empty step program's grid.
QTableWidget* stepTable()
{
    constexpr int kRows = 193;
    constexpr int kCols = 29;
    auto* table = new QTableWidget(kRows, kCols);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->verticalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setDefaultSectionSize(16);
    static const char* const titles[] = {"Step", "Note", "Output", "Logic", "Delay"};
    static const char* const inputTitles[] = {"Func.", "Stat.", "8"};
    // The widths of the grid's columns (pixels), the input group's three repeated.
    static const int widths[] = {37, 80, 47, 49, 47, 62, 31, 17};
    static const QColor titleColours[] = {QColor(160, 144, 128), QColor(208, 208, 160), QColor(0, 0, 160),
                                          QColor(0, 0, 160),     QColor(0, 0, 160),     QColor(0, 128, 0)};
    for (int c = 0; c < kCols; ++c) {
        table->setColumnWidth(c, widths[c < 5 ? c : 5 + (c - 5) % 3]);
        auto* title = new QTableWidgetItem(QString::fromUtf8(c < 5 ? titles[c] : inputTitles[(c - 5) % 3]));
        title->setBackground(titleColours[c < 5 ? c : 5]);
        title->setForeground(Qt::white);
        table->setItem(0, c, title);
    }
    for (int r = 1; r < kRows; ++r) {
        auto* number = new QTableWidgetItem(QString::number(r));
        number->setBackground(titleColours[0]);
        table->setItem(r, 0, number);
    }
    return table;
}

QWidget* stepWindow()
{
    auto* window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QWidget;
    auto* toolsLayout = new QHBoxLayout(tools);
    toolsLayout->setContentsMargins(0, 0, 0, 0);
    toolsLayout->addWidget(toolBar({{"New"},
                                    {"Open", true},
                                    {"Save", true},
                                    {},
                                    {"Find"},
                                    {"Print"},
                                    {},
                                    {"Cut"},
                                    {"Copy"},
                                    {"Paste"},
                                    {"Insert"},
                                    {"Undo"},
                                    {},
                                    {"Rem"},
                                    {},
                                    {"Info", true}},
                                   20, Qt::ToolButtonTextUnderIcon));
    auto* choice = new QComboBox;
    for (int t = 1; t <= 7; ++t)
        choice->addItem(QStringLiteral("Table %1").arg(t));
    toolsLayout->addWidget(choice);
    layout->addWidget(tools);
    auto* hint = new QWidget;
    auto* hintLayout = new QHBoxLayout(hint);
    hintLayout->setContentsMargins(4, 0, 4, 0);
    hintLayout->addWidget(new QLabel(QStringLiteral("Input method:")));
    hintLayout->addWidget(new QLabel, 1);
    layout->addWidget(hint);
    layout->addWidget(stepTable(), 1);
    return window;
}

QWidget* stepScreen()
{
    auto* screen = new QWidget;
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(band({toolBar({{"Close"}, {"Options"}, {"Data copy"}, {"Arrange"}}, 19)}));
    auto* area = new QMdiArea;
    QMdiSubWindow* child = area->addSubWindow(stepWindow());
    child->setWindowTitle(QStringLiteral("User program"));
    child->show();
    area->tileSubWindows();
    layout->addWidget(area, 1);
    return screen;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    const bool step = argc > 1 && std::strcmp(argv[1], "step") == 0;
    window.setCentralWidget(step ? stepScreen() : settingScreen());
    window.setWindowTitle(step ? QStringLiteral("Step sequence") : QStringLiteral("Setting"));
    if (!step)
        window.statusBar()->showMessage(QString());
    window.show();
    return QApplication::exec();
}
