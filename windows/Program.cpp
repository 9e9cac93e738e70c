// The program's set-up, the creation of the nine windows and the program's run.
#include "windows/Program.h"

#include "toolkit/Application.h"
#include "toolkit/FirstFrame.h"
#include "toolkit/Stack.h"
#include "windows/Tarnivel1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"
#include "windows/Unit7.h"
#include "windows/Unit8.h"
#include "windows/Unit9.h"

#include <QApplication>
#include <QIcon>

#include <cstddef>

// Q_INIT_RESOURCE names a function of the global namespace, so it is called from there.
static void initialisePictures() { Q_INIT_RESOURCE(pictures); }

namespace tarnivel {

namespace {

// The eight windows after the start window, in their order.
void createOtherForms() {
    Form2 = new TForm2;
    Form3 = new TForm3;
    Form4 = new TForm4;
    Form5 = new TForm5;
    Form6 = new TForm6;
    Form7 = new TForm7;
    Form8 = new TForm8;
    Form9 = new TForm9;
}

void setUpTheApplication() {
    QApplication::setApplicationName(QStringLiteral("tarnivel"));
    // Wayland finds the window's icon and menu entry through this id; the installed desktop
    // file, metainfo and icons carry the same one.
    QApplication::setDesktopFileName(QStringLiteral("org.tarnivel.tarnivel"));
    toolkit::setUpApplication(QStringLiteral("Tarnivel"));
    initialisePictures();
}

// The icon is drawn by the SVG icon engine, a plugin of its own.
void setWindowIcon() { QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.svg"))); }

}  // namespace

void createForms() {
    initialisePictures();
    Form1 = new TForm1;
    createOtherForms();
}

void destroyForms() {
    delete Form9;
    delete Form8;
    delete Form7;
    delete Form6;
    delete Form5;
    delete Form4;
    delete Form3;
    delete Form2;
    delete Form1;
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    Form5 = nullptr;
    Form6 = nullptr;
    Form7 = nullptr;
    Form8 = nullptr;
    Form9 = nullptr;
}

void setUpProgram() {
    setUpTheApplication();
    setWindowIcon();
    createForms();
}

void setUpProgramAroundTheStartWindow() {
    setUpTheApplication();
    Form1 = new TForm1;
    // What the start window does not show waits for its first frame: the eight other windows
    // (the main window's bold face, its menu bar, which loads the image plugins for a standard
    // icon, and its pictures), and the window icon. They are all there before any click or
    // key arrives, and the lottery's display refresh runs from then on.
    toolkit::afterFirstFrame(Form1, [] {
        setWindowIcon();
        createOtherForms();
    });
}

namespace {

// A player who dies and walks away leaves the death box open, and every game day, some 16
// seconds, opens another inside the last one's loop: about 2 KiB more of the main thread's
// stack each time. The usual 8 MiB give out after some 4,300 boxes, 19 hours; 256 MiB last
// well beyond 48 hours.
constexpr std::size_t stackForStackedBoxes = std::size_t{256} << 20;

}  // namespace

int runProgram(int argc, char** argv) {
    toolkit::reserveMainThreadStack(stackForStackedBoxes, argv);
    QApplication application(argc, argv);
    setUpProgramAroundTheStartWindow();
    Form1->run();
    destroyForms();
    return 0;
}

}  // namespace tarnivel
