// Stand-in for the tuner's optimizer: checks that the work folder holds every exchange file,
// writes its log and gives each parameter its start value as the tuned value. Ends with 1,
// the optimizer's success code.
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int w = int(args.indexOf("-w"));
    if (w < 0 || w + 1 >= args.size()) return 2;
    const QString work = args[w + 1];
    QFile log(work + "/LOG.txt");
    if (!log.open(QIODevice::WriteOnly | QIODevice::Text)) return 2;
    QTextStream out(&log);
    for (const char* name :
         {"data.opt", "data.mtd", "data.path", "dfooption.txt", "data.net", "data.csv"}) {
        if (!QFile::exists(work + "/" + name)) {
            out << "missing " << name << "\n";
            return 2;
        }
    }
    QFile opt(work + "/data.opt");
    if (!opt.open(QIODevice::ReadOnly | QIODevice::Text)) return 2;
    const QString text = QString::fromLocal8Bit(opt.readAll());
    QFile result(work + "/parms.csv");
    if (!result.open(QIODevice::WriteOnly | QIODevice::Text)) return 2;
    const QRegularExpression block("name= (\\S+) .*\\n  init= (\\S+)");
    for (auto match = block.globalMatch(text); match.hasNext();) {
        const auto m = match.next();
        result.write((m.captured(1) + "," + m.captured(2) + "\n").toLocal8Bit());
        out << "tuned " << m.captured(1) << "\n";
    }
    return 1;
}
