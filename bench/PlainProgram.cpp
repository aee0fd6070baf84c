// The start-up benchmark's baseline: a plain Qt program, made of Qt's own
// widgets with none of the suite's code, that shows the screen one of the
// suite's programs shows at its first idle paint, run and ended the same way:
//
//   setting  the main window over the work area, a band of two tool bars of
//            buttons with a picture and a caption (three of them with a menu),
//            and an MDI area with a tiled background picture;
//   step     the main window with a tool bar of four such buttons, and in its
//            MDI area one window with a tool bar of twelve buttons and a table
//            choice, a hint line and a table of the step grid's cells (the
//            192 steps of an empty program in 29 columns, with their titles).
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

QToolBar* toolBar(std::initializer_list<Button> buttons, int side)
{
    auto* bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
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
        toolBar({{"Close"}, {"Open", true}, {"Save", true}, {"Data copy"}, {}, {}, {}, {"Factory"}, {}, {}, {},
                 {"User"}},
                19),
        toolBar({{"Header"}, {"Parameters"}, {"Feed pitches"}, {"Customize"}, {"Step sequence"}, {"Arrange"}}, 19),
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
    static const char* const titles[] = {"Step", "Name", "Output", "Logic", "Delay"};
    static const char* const inputTitles[] = {"Input", "State", "8"};
    for (int c = 0; c < kCols; ++c) {
        const char* title = c < 5 ? titles[c] : inputTitles[(c - 5) % 3];
        table->setItem(0, c, new QTableWidgetItem(QString::fromUtf8(title)));
    }
    for (int r = 1; r < kRows; ++r)
        table->setItem(r, 0, new QTableWidgetItem(QString::number(r)));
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
    toolsLayout->addWidget(toolBar({{"New"}, {"Open", true}, {"Save", true}, {}, {"Find"}, {"Print"}, {}, {"Cut"},
                                    {"Copy"}, {"Paste"}, {"Insert"}, {"Undo"}, {}, {"REM"}, {}, {"Info", true}},
                                   20));
    auto* choice = new QComboBox;
    for (int t = 1; t <= 7; ++t)
        choice->addItem(QStringLiteral("Table %1").arg(t));
    toolsLayout->addWidget(choice);
    layout->addWidget(tools);
    layout->addWidget(new QLabel(QStringLiteral("Hint: the cell's function")));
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
    window.show();
    return QApplication::exec();
}
