#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Orvan");
    QApplication::setApplicationName("Lumetra");
    QMainWindow window;
    window.setWindowTitle("Lumetra");
    window.resize(800, 600);
    window.show();
    return app.exec();
}
