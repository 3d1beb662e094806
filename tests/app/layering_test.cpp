/*
 * Walks the .h and .cpp files under a source root and reports the includes that break the folder
 * layering. violations takes a file's top folder from its path, scans its lines for quoted
 * includes and asks allowed, which compares the numbers from layerOf. One test runs this over the
 * real tree named by OZLET_SOURCE_DIR and expects an empty list; the other builds tiny trees to
 * prove that breaches are caught and legal includes pass. A new folder with sources needs a number
 * in layerOf, or the first test fails.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The source folders stack in layers; a folder includes only its own layer and those below.
// The lowest layer's folders are independent of each other but for the net helpers.
namespace {

// A higher number may include a lower one. Unknown folders give -1 and assets gives 0; callers
// test for <= 0, so both count as having no layer.
int layerOf(const QString& folder) {
    static const QHash<QString, int> layers{
        {QStringLiteral("net"), 1},       {QStringLiteral("model"), 1},
        {QStringLiteral("codec"), 1},     {QStringLiteral("rtmp"), 1},
        {QStringLiteral("platform"), 2},  {QStringLiteral("ui"), 2},
        {QStringLiteral("screens"), 3},   {QStringLiteral("shell"), 4},
        {QStringLiteral("link"), 4},      {QStringLiteral("widgets"), 4},
        {QStringLiteral("contacts"), 4},  {QStringLiteral("messaging"), 4},
        {QStringLiteral("calls"), 4},     {QStringLiteral("media"), 4},
        {QStringLiteral("assets"), 0},
    };
    return layers.value(folder, -1);
}

bool allowed(const QString& from, const QString& to) {
    const int a = layerOf(from);
    const int b = layerOf(to);
    if (a <= 0 || b <= 0)
        return false;
    // Comparing numbers alone would let model include codec, as 1 <= 1. Here rtmp to net passes,
    // while net to rtmp fails.
    if (a == 1)
        return to == from || to == QLatin1String("net");
    // Equal numbers pass, so calls (4) may include contacts (4), but screens (3) may not.
    return b <= a;
}

// Every include of one of our folders that points up or sideways where it may not, as
// "file: include" lines; files outside any known folder are listed too.
QStringList violations(const QString& srcRoot) {
    // Captures the text between the opening quote and the first slash. Angle-bracket includes and
    // quoted names without a folder do not match and go unchecked.
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s+"([^/"]+)/)"));
    QStringList out;
    const QDir root(srcRoot);
    QDirIterator it(srcRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = root.relativeFilePath(path);
        const QStringList parts = rel.split(QLatin1Char('/'));
        if (parts.size() < 2)
            continue; // main.cpp assembles everything
        // Only the top folder counts: a header nested deeper under shell is still judged as shell.
        const QString from = parts.first();
        if (layerOf(from) <= 0) {
            out << rel + QStringLiteral(": folder has no layer");
            continue;
        }
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            const auto m = include.match(line);
            if (!m.hasMatch())
                continue;
            const QString to = m.captured(1);
            if (to == from)
                continue;
            if (!allowed(from, to))
                out << rel + QStringLiteral(": ") + line.trimmed();
        }
    }
    // Directory iteration has no fixed order; sorting keeps the failure text the same from run to
    // run.
    out.sort();
    return out;
}

// Returns void because QVERIFY leaves a failing function with a bare return.
void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

class LayeringTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void treeKeepsItsLayers() {
        const QString src = qEnvironmentVariable("OZLET_SOURCE_DIR");
        // A wrong path would yield no files, hence no violations, and the test would pass without
        // checking anything.
        QVERIFY2(QDir(src).exists(QStringLiteral("shell")), "OZLET_SOURCE_DIR names src/");
        const QStringList found = violations(src);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void checkCatchesUpwardIncludes_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("bad");
        QTest::newRow("ui includes shell") << "ui/x.h" << QByteArray("#include \"shell/a.h\"\n") << true;
        QTest::newRow("screens includes contacts")
            << "screens/x.cpp" << QByteArray("  #  include \"contacts/a.h\"\n") << true;
        QTest::newRow("model includes ui") << "model/x.h" << QByteArray("#include \"ui/a.h\"\n") << true;
        QTest::newRow("rtmp includes codec")
            << "rtmp/x.h" << QByteArray("#include \"codec/a.h\"\n") << true;
        // The text is empty, so the one report comes from the folder itself.
        QTest::newRow("folder without layer") << "misc/x.h" << QByteArray() << true;
        QTest::newRow("rtmp includes net") << "rtmp/x.h" << QByteArray("#include \"net/a.h\"\n") << false;
        QTest::newRow("ui includes platform")
            << "ui/x.h" << QByteArray("#include \"platform/a.h\"\n") << false;
        QTest::newRow("calls includes contacts")
            << "calls/x.cpp" << QByteArray("#include \"contacts/a.h\"\n") << false;
        QTest::newRow("screens includes ui and model")
            << "screens/x.h" << QByteArray("#include \"ui/a.h\"\n#include \"model/b.h\"\n") << false;
        QTest::newRow("system headers") << "net/x.h" << QByteArray("#include <QString>\n") << false;
    }
    void checkCatchesUpwardIncludes() {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(bool, bad);
        QTemporaryDir dir;
        // Present in every row and including shell, it must add nothing, or the counts of 0 and 1
        // below would be off.
        writeFile(dir.filePath(QStringLiteral("main.cpp")), "#include \"shell/app_state.h\"\n");
        writeFile(dir.filePath(file), text);
        QCOMPARE(violations(dir.path()).size(), bad ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(LayeringTest)
#include "layering_test.moc"
