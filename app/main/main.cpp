// The ravola program: starts the application in the working directory, which
// holds its pictures and ravola.ini.
#include "Ravola.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::vector<std::u16string> args;
    const QStringList words = QCoreApplication::arguments();
    for (qsizetype i = 1; i < words.size(); ++i) {
        args.push_back(words[i].toStdU16String());
    }
    Ravola::main(args);
    const int status = QApplication::exec();
    Ravola::release();
    return status;
}
