#include <QTest>

#include "link/escape.h"
#include "widgets/text_cuts.h"

using namespace ozlet;

namespace {

QString repeated(char16_t unit, int count) {
    return QString(count, QChar(unit));
}

const QString Ellipsis = QStringLiteral(" ...");
const QString ParenTail = QStringLiteral(" ... )");

} // namespace

class TextCutsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escapedLengthCountsUnits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("length");
        QTest::newRow("letters and digits") << QStringLiteral("aZ09") << qsizetype(4);
        QTest::newRow("the seven kept marks") << QStringLiteral("@*_+-./") << qsizetype(7);
        QTest::newRow("blank and tilde") << QStringLiteral(" ~") << qsizetype(6);
        QTest::newRow("latin-1 letter") << QStringLiteral("\u00e9") << qsizetype(3);
        QTest::newRow("cyrillic letter") << QStringLiteral("\u0416") << qsizetype(6);
        QTest::newRow("pair above the BMP") << QStringLiteral("\U0001F600") << qsizetype(12);
        QTest::newRow("empty") << QString() << qsizetype(0);
    }
    void escapedLengthCountsUnits() {
        QFETCH(QString, text);
        QFETCH(qsizetype, length);
        QCOMPARE(escapedLength(text), length);
        QCOMPARE(escapedLength(text), escape(text).size());
    }

    void cutEscapedKeeps_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("expected");
        const QString latin61 = repeated(u'a', 61);
        QTest::newRow("61 latin letters, escaped 66")
            << latin61 << 60 << 160 << latin61.left(60) + Ellipsis;
        QTest::newRow("60 latin letters stay")
            << repeated(u'a', 60) << 60 << 160 << repeated(u'a', 60);
        const QString cyrillic40 = repeated(u'\u0436', 40);
        QTest::newRow("40 cyrillic letters, escaped 240")
            << cyrillic40 << 60 << 160 << cyrillic40.left(33) + Ellipsis;
        const QString high60 = repeated(u'\u4e2d', 60);
        QTest::newRow("60 above U+00FF keep all, with the tail")
            << high60 << 110 << 300 << high60 + Ellipsis;
        const QString high100 = repeated(u'\u4e2d', 100);
        QTest::newRow("100 above U+00FF keep 10")
            << high100 << 110 << 300 << high100.left(10) + Ellipsis;
        QTest::newRow("111 ascii letters")
            << repeated(u'b', 111) << 110 << 300 << repeated(u'b', 110) + Ellipsis;
        // 60 units escaping to 6 each: 60 - (360 - 160) / 3 is below 0.
        QTest::newRow("count below 0 keeps only the tail") << high60 << 60 << 160 << Ellipsis;
        QTest::newRow("count of 0 keeps only the tail")
            << repeated(u'\u4e2d', 56) + QStringLiteral("ab") << 60 << 160 << Ellipsis;
    }
    void cutEscapedKeeps() {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        QCOMPARE(cutEscaped(text, n, limit), expected);
    }

    void cutParen28Keeps_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString plain38 = repeated(u'n', 38);
        QTest::newRow("38 without a paren") << plain38 << plain38.left(28) + ParenTail;
        const QString paren35 = QStringLiteral("Alice(") + repeated(u'x', 29);
        QTest::newRow("35 with the paren sixth") << paren35 << QStringLiteral("Alice(") + ParenTail;
        const QString paren40 = QStringLiteral("Robin(") + repeated(u'y', 34);
        QTest::newRow("40 with the paren sixth") << paren40 << QStringLiteral("Robin(") + ParenTail;
        QTest::newRow("29 without a paren") << repeated(u'z', 29) << repeated(u'z', 28) + ParenTail;
        QTest::newRow("28 stay whole") << repeated(u'w', 28) << repeated(u'w', 28);
        QTest::newRow("28 with a paren stay whole")
            << QStringLiteral("(") + repeated(u'w', 27) << QStringLiteral("(") + repeated(u'w', 27);
    }
    void cutParen28Keeps() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(cutParen28(text), expected);
    }

    void cutPlainKeeps_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("expected");
        QTest::newRow("21 to 20") << repeated(u'p', 21) << 20 << QStringLiteral(" ... ")
                                  << repeated(u'p', 20) + QStringLiteral(" ... ");
        QTest::newRow("20 stay") << repeated(u'p', 20) << 20 << QStringLiteral(" ... ")
                                 << repeated(u'p', 20);
        QTest::newRow("31 to 30") << repeated(u'g', 31) << 30 << ParenTail
                                  << repeated(u'g', 30) + ParenTail;
        QTest::newRow("count below 0") << QStringLiteral("abc") << -4 << Ellipsis << Ellipsis;
    }
    void cutPlainKeeps() {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, tail);
        QFETCH(QString, expected);
        QCOMPARE(cutPlain(text, n, tail), expected);
    }

    // A cut that falls between the halves of a pair drops the whole pair.
    void cutsNeverSplitAPair_data() {
        QTest::addColumn<QString>("cut");
        QTest::addColumn<QString>("expected");
        const QString face = QStringLiteral("\U0001F600");
        const QString name = repeated(u'a', 27) + face + QStringLiteral("bc");
        QTest::newRow("paren cut at 28") << cutParen28(name) << repeated(u'a', 27) + ParenTail;
        QTest::newRow("plain cut at 20") << cutPlain(repeated(u'a', 19) + face + face, 20, Ellipsis)
                                         << repeated(u'a', 19) + Ellipsis;
        // 6 letters and 20 faces escape to 246: 60 - 86 / 3 keeps 31 units, mid-pair.
        const QString mixed = repeated(u'a', 6) + face.repeated(20);
        QTest::newRow("escaped cut at 31")
            << cutEscaped(mixed, 60, 160) << repeated(u'a', 6) + face.repeated(12) + Ellipsis;
    }
    void cutsNeverSplitAPair() {
        QFETCH(QString, cut);
        QFETCH(QString, expected);
        QCOMPARE(cut, expected);
    }
};

QTEST_GUILESS_MAIN(TextCutsTest)
#include "text_cuts_test.moc"
