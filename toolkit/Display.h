// Opening the display: the application is made on the display the environment names, and a start
// that cannot reach any display ends with one line saying so, not an abort.
#pragma once

#include <QApplication>

#include <memory>

namespace tarnivel::toolkit {

// Makes the application. Where no platform plugin can start (no display, one that cannot be
// opened, Wayland chosen with no compositor), prints one line naming the display and what to do
// and ends the program with status 1. argc must outlive the application.
std::unique_ptr<QApplication> openApplication(int& argc, char** argv);

}  // namespace tarnivel::toolkit
