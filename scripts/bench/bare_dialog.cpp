// The floor of the start-up benchmark: a Qt Widgets program that shows one empty dialog with the
// login dialog's title and waits (startup_bench times it from launch to the dialog on screen).
#include <QApplication>
#include <QDialog>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Giriş Yap"));
    dialog.show();
    return QApplication::exec();
}
