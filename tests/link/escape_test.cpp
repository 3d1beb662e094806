/*
 * Checks escape() and unescape() against fixed tables and against each other. The first table runs
 * both ways, from text to escaped form and back, while the lenient one feeds unescape() alone with
 * lower-case, cut-off or malformed sequences. A seeded random run then tests round trips on
 * arbitrary 16-bit units. Each _data method supplies the rows for the method whose name it
 * extends, which Qt Test runs once per row.
 */
#include <QRandomGenerator>
#include <QTest>

#include "link/escape.h"

using namespace ozlet;

class EscapeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void table_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("blank and bang") << "Hello world!"
                                        << "Hello%20world%21";
        QTest::newRow("Latin-1") << QStringLiteral("caf\u00e9") << "caf%E9";
        QTest::newRow("euro") << QStringLiteral("\u20ac5") << "%u20AC5";
        QTest::newRow("kept as they are") << "AZaz09@*_+-./"
                                          << "AZaz09@*_+-./";
        QTest::newRow("others below 128") << "~%&=?#:;,'\"<>"
                                          << "%7E%25%26%3D%3F%23%3A%3B%2C%27%22%3C%3E";
        // The zero character is built from a QChar because a plain literal would end there and
        // leave an empty text.
        QTest::newRow("control codes") << QString(QChar(0)) + u'\n' << "%00%0A";
        QTest::newRow("top of Latin-1") << QString(QChar(0xff)) << "%FF";
        QTest::newRow("first wide code") << QString(QChar(0x100)) << "%u0100";
        QTest::newRow("surrogate pair, unit by unit")
            << QString::fromUtf8("\xf0\x9f\x98\x80") << "%uD83D%uDE00";
        QTest::newRow("empty") << ""
                               << "";
    }
    void table() {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(escape(text), escaped);
        QCOMPARE(unescape(escaped), text);
    }

    void unescapeLenient_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("lower-case hex") << "caf%e9" << QStringLiteral("caf\u00e9");
        QTest::newRow("lower-case wide") << "%u20ac" << QStringLiteral("\u20ac");
        QTest::newRow("lone percent") << "100%"
                                      << "100%";
        QTest::newRow("one digit") << "%4"
                                   << "%4";
        QTest::newRow("not hex") << "%zz"
                                 << "%zz";
        QTest::newRow("short wide") << "%u12"
                                    << "%u12";
        QTest::newRow("bad wide digit") << "%u12G4"
                                        << "%u12G4";
        QTest::newRow("capital U is not wide") << "%U20AC"
                                               << "%U20AC";
        // The first percent sign has no hex digit after it and stays; reading goes on at the next
        // character, where %41 gives A.
        QTest::newRow("percent before escape") << "%%41"
                                               << "%A";
        QTest::newRow("plus stays") << "a+b"
                                    << "a+b";
        QTest::newRow("wide text passes") << QStringLiteral("\u20ac") << QStringLiteral("\u20ac");
    }
    void unescapeLenient() {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QCOMPARE(unescape(input), output);
    }

    void roundTripsAnyUnits() {
        // The fixed seed gives the same 500 texts on each run, so a failure can be repeated.
        QRandomGenerator rng(5);
        for (int round = 0; round < 500; ++round) {
            QString text;
            const int n = int(rng.bounded(0, 40));
            // Upper bounds are exclusive. About half the units fall in 0 to 0xFF and the others
            // anywhere up to 0xFFFF, lone surrogates included.
            for (int i = 0; i < n; ++i)
                text.append(QChar(char16_t(rng.bounded(0, rng.bounded(2) ? 0x100 : 0x10000))));
            const QString e = escape(text);
            for (QChar c : e)
                QVERIFY(c.unicode() < 0x80);
            QCOMPARE(unescape(e), text);
        }
    }
};

QTEST_GUILESS_MAIN(EscapeTest)
#include "escape_test.moc"
