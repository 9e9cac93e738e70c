// The start window, the creation of the nine windows and the program's run.
#include "windows/Tarnivel1.h"

#include "toolkit/Application.h"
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

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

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
    // A player who dies and walks away leaves the death box open, and every game day, some 16
    // seconds, opens another inside the last one's loop: about 2 KiB more of the main thread's
    // stack each time. The usual 8 MiB give out after some 4,300 boxes, 19 hours; 256 MiB last
    // well beyond 48 hours. The kernel placed the program's other mappings when it started;
    // where they left the stack room to grow that far (nearly always, with the usual address
    // randomisation) raising the limit is enough, and otherwise the program starts afresh, once,
    // laid out for the raised limit.
    constexpr rlim_t stackForStackedBoxes = rlim_t{256} << 20;
    constexpr rlim_t threadStack = rlim_t{8} << 20;
    constexpr std::uintptr_t guardGap = std::uintptr_t{1} << 20;   // the kernel keeps it free
    rlimit stack{};
    if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY &&
        stack.rlim_cur < stackForStackedBoxes) {
        rlimit raised = stack;
        raised.rlim_cur = stack.rlim_max == RLIM_INFINITY ? stackForStackedBoxes
                                                          : std::min(stack.rlim_max, stackForStackedBoxes);
        if (raised.rlim_cur > stack.rlim_cur && setrlimit(RLIMIT_STACK, &raised) == 0) {
            // From the stack's top down to the mapping below it.
            const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
            std::uintptr_t below = 0, room = 0;
            std::ifstream maps("/proc/self/maps");
            for (std::string line; std::getline(maps, line);) {
                unsigned long start = 0, end = 0;
                if (std::sscanf(line.c_str(), "%lx-%lx", &start, &end) != 2) continue;
                if (start <= here && here < end) {
                    room = end - below;
                    break;
                }
                below = end;
            }
            // Returns only when it failed; the raised limit still lets the stack grow into
            // whatever room there is.
            if (room < raised.rlim_cur + guardGap) execv("/proc/self/exe", argv);
        }
    }
    // The limit sizes every new thread's stack as well; Qt's threads keep the usual size.
    if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY &&
        stack.rlim_cur > threadStack) {
        pthread_attr_t threads;
        if (pthread_attr_init(&threads) == 0) {
            pthread_attr_setstacksize(&threads, threadStack);
            pthread_setattr_default_np(&threads);
            pthread_attr_destroy(&threads);
        }
    }

    QApplication application(argc, argv);
    setUpApplication();
    initialisePictures();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.svg")));
    createForms();
    Form1->run();
    destroyForms();
    return 0;
}

}  // namespace tarnivel
