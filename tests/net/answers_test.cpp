#include <QRandomGenerator>
#include <QTest>

#include "net/answers.h"

using namespace ozlet;

namespace {

using Pairs = QList<QPair<QString, QString>>;

// Checks what every reader promises on any input.
void checkReaders(const QString& answer) {
    const ResultDigit r = readResultDigit(answer);
    QVERIFY(r.digit >= -1 && r.digit <= 9);
    QVERIFY(!r.data.isNull());
    QCOMPARE(r.data.size(), qMax<qsizetype>(0, answer.size() - 1));

    const QString xml = xmlFromFirstLt(answer);
    QVERIFY(!xml.isNull());
    QVERIFY(answer.mid(answer.size() - xml.size()) == xml);
    QVERIFY(xml.isEmpty() || xml.startsWith(QLatin1Char('<')));

    for (const char* tag : {"im", "msg", "a", "lnum"}) {
        const QString value = taggedValue(answer, QString::fromLatin1(tag));
        if (!value.isNull()) {
            QVERIFY(answer.contains(value));
            QVERIFY(answer.indexOf(QLatin1Char('<') + QString::fromLatin1(tag) + QLatin1Char('>')) >
                    0);
        }
    }

    const AnswerVars vars = AnswerVars::parse(answer);
    QVERIFY(vars.items().size() <= answer.count(QLatin1Char('&')) + 1);
    for (const auto& item : vars.items()) {
        QVERIFY(!item.second.isNull());
        QVERIFY(vars.has(item.first));
    }
}

} // namespace

class AnswersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void taggedText_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("value");
        auto row = [](const char* name, const char* answer, const char* tag, bool present,
                      const char* value) {
            QTest::newRow(name) << QString::fromUtf8(answer) << QString::fromUtf8(tag) << present
                                << QString::fromUtf8(value);
        };
        row("after one character", "x<im>bob</im>", "im", true, "bob");
        row("tag at index 0", "<im>bob</im>", "im", false, "");
        row("first occurrence at index 0 hides later ones", "<im>a</im>x<im>b</im>", "im", false,
            "");
        row("only the first occurrence counts", "x<im>a</im><im>b</im>", "im", true, "a");
        row("closing tag before the opening one", "x</im><im>bob</im>", "im", true, "");
        row("no closing tag", "x<im>bob", "im", true, "");
        row("empty value", "x<im></im>", "im", true, "");
        row("opening tag at the end", "x<im>", "im", true, "");
        row("missing", "x<msg>hi</msg>", "im", false, "");
        row("other tag ending alike", "x<delim>bob</delim>", "im", false, "");
        row("empty answer", "", "im", false, "");
        row("truncated opening tag", "x<im", "im", false, "");
        row("value holds other tags", "1<delimmsg><msg>a::b</msg></delimmsg>", "delimmsg", true,
            "<msg>a::b</msg>");
        row("inner item found first", "1<delimmsg><msg>a::b</msg></delimmsg><msg>hi</msg>", "msg",
            true, "a::b");
        row("text around", "2<cpart1>77</cpart1><sec>T</sec>", "sec", true, "T");
        row("non-ASCII", "é<im>žluť</im>", "im", true, "žluť");
    }

    void taggedText() {
        QFETCH(QString, answer);
        QFETCH(QString, tag);
        QFETCH(bool, present);
        QFETCH(QString, value);
        const QString got = taggedValue(answer, tag);
        QCOMPARE(!got.isNull(), present);
        if (present)
            QCOMPARE(got, value);
    }

    void resultDigit_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("digit");
        QTest::addColumn<QString>("data");
        QTest::newRow("empty") << QString() << -1 << QString();
        QTest::newRow("empty text") << QStringLiteral("") << -1 << QString();
        QTest::newRow("digit only") << QStringLiteral("1") << 1 << QString();
        QTest::newRow("refusal with text")
            << QStringLiteral("0Not able") << 0 << QStringLiteral("Not able");
        QTest::newRow("nine") << QStringLiteral("9x") << 9 << QStringLiteral("x");
        QTest::newRow("no digit") << QStringLiteral("abc") << -1 << QStringLiteral("bc");
        QTest::newRow("non-ASCII digit") << QStringLiteral("٣x") << -1 << QStringLiteral("x");
        QTest::newRow("surrogate pair") << QStringLiteral("😀") << -1 << QStringLiteral("\xDE00");
    }

    void resultDigit() {
        QFETCH(QString, answer);
        QFETCH(int, digit);
        QFETCH(QString, data);
        const ResultDigit r = readResultDigit(answer);
        QCOMPARE(r.digit, digit);
        QCOMPARE(r.data, data);
        QVERIFY(!r.data.isNull());
    }

    void xmlPart_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("xml");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("no xml") << QStringLiteral("error page") << QString();
        QTest::newRow("plain") << QStringLiteral("<r><c u=\"a\"/></r>")
                               << QStringLiteral("<r><c u=\"a\"/></r>");
        QTest::newRow("after leading junk")
            << QStringLiteral("\xFEFF junk\r\n<?xml version=\"1.0\"?><r/>")
            << QStringLiteral("<?xml version=\"1.0\"?><r/>");
        QTest::newRow("only <") << QStringLiteral("ab<") << QStringLiteral("<");
    }

    void xmlPart() {
        QFETCH(QString, answer);
        QFETCH(QString, xml);
        const QString got = xmlFromFirstLt(answer);
        QCOMPARE(got, xml);
        QVERIFY(!got.isNull());
    }

    void urlEncodedVariables_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<Pairs>("items");
        auto p = [](const char* n, const char* v) {
            return QPair<QString, QString>(QString::fromUtf8(n), QString::fromUtf8(v));
        };
        QTest::newRow("login") << QStringLiteral("act=1&user=alice&uid=42")
                               << Pairs{p("act", "1"), p("user", "alice"), p("uid", "42")};
        QTest::newRow("plus and escapes") << QStringLiteral("msg=a+b%26c%3Dd%2B&x=%E2%9C%93")
                                          << Pairs{p("msg", "a b&c=d+"), p("x", "✓")};
        QTest::newRow("split at the first =") << QStringLiteral("x=a=b") << Pairs{p("x", "a=b")};
        QTest::newRow("name without =")
            << QStringLiteral("flag&a=1") << Pairs{p("flag", ""), p("a", "1")};
        QTest::newRow("empty") << QString() << Pairs{};
        QTest::newRow("empty items") << QStringLiteral("&&a=1&") << Pairs{p("a", "1")};
        QTest::newRow("empty value") << QStringLiteral("a=&b=2") << Pairs{p("a", ""), p("b", "2")};
        QTest::newRow("malformed escape")
            << QStringLiteral("a=100%&b=%zz%4") << Pairs{p("a", "100%"), p("b", "%zz%4")};
        QTest::newRow("empty name") << QStringLiteral("=v") << Pairs{p("", "v")};
    }

    void urlEncodedVariables() {
        QFETCH(QString, answer);
        QFETCH(Pairs, items);
        const AnswerVars vars = AnswerVars::parse(answer);
        QCOMPARE(vars.items(), items);
        for (const auto& item : items) {
            QVERIFY(vars.has(item.first));
            QVERIFY(!vars.value(item.first).isNull());
        }
        QVERIFY(vars.value(QStringLiteral("missing")).isNull());
        QVERIFY(!vars.has(QStringLiteral("missing")));
    }

    void urlEncodedFirstValueCounts() {
        const AnswerVars vars = AnswerVars::parse(QStringLiteral("a=1&a=2"));
        QCOMPARE(vars.value(QStringLiteral("a")), QStringLiteral("1"));
        QCOMPARE(vars.items().size(), 2);
    }

    void readersSurviveGarbage() {
        const QStringList samples = {
            QStringLiteral("1x<im>bob</im><msg>hi</msg><lnum>12</lnum>"),
            QStringLiteral("act=1&user=al%20ice&msg=a+b%26c"),
            QStringLiteral("junk<?xml version=\"1.0\"?><r><a u=\"x\"/></r>"),
            QStringLiteral("0<a></a></im><im>"),
        };
        // Every truncation of well-formed answers.
        for (const QString& sample : samples) {
            for (qsizetype n = 0; n <= sample.size(); ++n) {
                checkReaders(sample.left(n));
                checkReaders(sample.mid(n));
                if (QTest::currentTestFailed())
                    return;
            }
        }
        // Random text over an alphabet rich in the readers' delimiters.
        const QString alphabet = QStringLiteral("<>/=&%+imsgalnu0123456789 \n\x00é😀");
        QRandomGenerator random(20240611);
        for (int round = 0; round < 3000; ++round) {
            QString text;
            const int length = random.bounded(40);
            for (int i = 0; i < length; ++i)
                text += alphabet.at(random.bounded(int(alphabet.size())));
            checkReaders(text);
            if (QTest::currentTestFailed()) {
                qWarning() << "failing input" << text;
                return;
            }
        }
    }
};

QTEST_GUILESS_MAIN(AnswersTest)
#include "answers_test.moc"
