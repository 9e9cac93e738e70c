// The in-process program fixture.
#include "ProgramFixture.h"

#include "toolkit/MessageBox.h"
#include "windows/Program.h"
#include "windows/Tarnivel1.h"
#include "windows/Unit2.h"
#include "windows/Unit5.h"

#include <QTimer>

namespace tarnivel::testing {

using toolkit::MessageBox;

void ProgramTest::SetUp() {
    gameState = GameState{};
    lottery = Lottery{};
    setUpProgram();
    MessageBox::setAnswerer([this](const QString& text, MessageBox::Kind) {
        boxes.push_back(text);
        if (insideBox) insideBox(text);
    });
}

void ProgramTest::TearDown() {
    MessageBox::setAnswerer({});
    destroyForms();
}

void ProgramTest::within(toolkit::Form* form, const std::function<void()>& open,
                         const std::function<void()>& inside) {
    QTimer::singleShot(0, form, [form, inside] {
        inside();
        if (form->isOpen()) form->requestClose();
    });
    open();
}

void ProgramTest::playGame(const QString& name, const std::function<void()>& inside) {
    Form1->name->setText(name);
    within(Form1, [] { Form1->run(); },
           [inside] { within(Form2, [] { Form1->SpeedButton1->click(); }, inside); });
}

void ProgramTest::tick(int count) {
    for (int i = 0; i < count; ++i) Form2->Timer1->fire();
}

}  // namespace tarnivel::testing
