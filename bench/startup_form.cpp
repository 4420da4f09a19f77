// Start-up of the real window: build TForm1, show it, and exit right after
// its first paint.

#include "Unit1.h"

#include <QApplication>
#include <QEvent>

namespace {

class quit_after_paint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) QMetaObject::invokeMethod(qApp, "quit", Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TForm1 form;
    quit_after_paint quit;
    form.installEventFilter(&quit);
    form.show();
    return QApplication::exec();
}
