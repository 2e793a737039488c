// Stand-in for the tuner's objective preparer: "-create" leaves getobj.bat in the current
// folder, "-init" expects it in the program's own folder.
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: obj -create|-init\n");
        return 2;
    }
    if (args[1] == "-create") {
        QFile script("getobj.bat");
        if (!script.open(QIODevice::WriteOnly)) return 2;
        script.write("rem objective of the stand-in optimizer\n");
        return 0;
    }
    if (args[1] == "-init")
        return QFile::exists(QCoreApplication::applicationDirPath() + "/getobj.bat") ? 0 : 2;
    return 2;
}
