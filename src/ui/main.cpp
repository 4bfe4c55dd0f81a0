// Kalvemir - the desktop program: one main window; closing it ends the program.
#include <QApplication>

#include "ui/statistics_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kalvemir"));
  kalvemir::ui::StatisticsWindow window;
  window.show();
  return QApplication::exec();
}
