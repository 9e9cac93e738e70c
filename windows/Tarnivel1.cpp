// The start window, the creation of the nine windows and the program's run.
#include "windows/Tarnivel1.h"

#include "toolkit/Application.h"
#include "toolkit/Platform.h"
#include "toolkit/Stack.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"
#include "windows/Unit7.h"
#include "windows/Unit8.h"
#include "windows/Unit9.h"

#include <QApplication>


// Q_INIT_RESOURCE names a function of the global namespace, so it is called from there.
static void initialisePictures() { Q_INIT_RESOURCE(pictures); }

namespace tarnivel {

using namespace toolkit;

TForm1* Form1 = nullptr;

TForm1::TForm1()
    : Form(QStringLiteral("Enter our name"), {322, 295}, {437, 293}, Sizing::ToContent) {
    Image1 = new Image(area(), {0, 0, 429, 266}, QStringLiteral(":/title.svg"), Image::Fit::Stretch);
    name = new Edit(area(), {160, 152, 161, 32}, QStringLiteral("Name..."), fontOfPixels(19));
    // The picture button takes no focus and there is no default button: Enter in the name
    // box does not start the game, only a click does.
    SpeedButton1 = new SpeedButton(area(), {328, 152, 73, 33}, QStringLiteral(":/ok.svg"));
    SpeedButton1->onClick([this] { SpeedButton1Click(); });

    // Pictures and the name box have no caption of their own for a screen reader to read.
    Image1->setAccessibleName(QStringLiteral("Tarnivel"));
    name->setAccessibleName(QStringLiteral("Name"));
    SpeedButton1->setAccessibleName(QStringLiteral("o.k."));
}

void TForm1::onOpening() { name->setFocus(); }

void TForm1::SpeedButton1Click() {
    gameState.playerName = name->text().toStdString();   // whatever it is, even empty
    Form2->Timer1->setEnabled(true);
    Form2->openModal();
    requestClose();
}

void createForms() {
    initialisePictures();
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form3 = new TForm3;
    Form4 = new TForm4;
    Form5 = new TForm5;
    Form6 = new TForm6;
    Form7 = new TForm7;
    Form8 = new TForm8;
    Form9 = new TForm9;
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

int runProgram(int argc, char** argv) {
    reserveStackForNestedLoops(argv);
    QApplication application(argc, argv);
    setUpApplication();
    initialisePictures();
    QApplication::setWindowIcon(pictureIcon(QStringLiteral(":/icon.svg")));
    createForms();
    Form1->run();
    destroyForms();
    return 0;
}

}  // namespace tarnivel
