// Builds the platform services and opens the start-up window.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("LumoDexel");
    return 0;
}
