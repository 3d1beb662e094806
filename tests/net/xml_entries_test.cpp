/*
 * Holds the flat XML reader to the full one: an answer goes through both, and the flat reader must
 * refuse what the full one refuses and otherwise give the same entries and values. The full reader
 * supplies the expected result, so the table rows carry inputs and no outcome. After the table of
 * chosen XML forms, a seeded loop damages one good answer at random places. Both routes end in
 * sameAsFullReader.
 */
#include <QRandomGenerator>
#include <QTest>

#include "net/xml_entries.h"

using namespace ozlet;

namespace {

const QLatin1StringView kContact("contact");

// The quick reading says what the full reader says: the same answers refused, the same entries
// with the same values.
void sameAsFullReader(const QString& answer) {
    const auto full = readRootChildren(answer, kContact);
    const auto flat = readFlatRootChildren(answer, kContact);
    QCOMPARE(flat.has_value(), full.has_value());
    // Both readers refused here, as the check above matched them, so there are no entries to
    // compare.
    if (!full)
        return;
    QCOMPARE(flat->size(), int(full->size()));
    for (int i = 0; i < flat->size(); ++i) {
        // The names to look up come from the full reader with their prefix, so p:a is asked for as
        // p:a.
        for (const QXmlStreamAttribute& a : full->at(i)) {
            const QString name = a.qualifiedName().toString();
            QCOMPARE(entryText(flat->value(i, QLatin1StringView(name.toLatin1()))),
                     entryValue(full->at(i), QLatin1StringView(name.toLatin1())));
        }
        QCOMPARE(flat->value(i, QLatin1StringView("absent")).isEmpty(), true);
    }
    // Names asked of entry after entry find what a search of each entry finds.
    std::vector<FlatEntries::Name> names;
    const QStringList asked = {"a", "b", "rid", "status", "absent"};
    for (const QString& n : asked)
        names.emplace_back(n);
    // The same Name objects serve entry after entry. Anything one keeps from an earlier entry must
    // not spoil the next, as when a, b is followed by b, a and then by b alone.
    for (int i = 0; i < flat->size(); ++i) {
        for (qsizetype k = 0; k < asked.size(); ++k) {
            // Kept in a variable because the view made from it does not own its bytes.
            const QByteArray latin = asked.at(k).toLatin1();
            QCOMPARE(flat->value(i, names[size_t(k)]), flat->value(i, QLatin1StringView(latin)));
        }
    }
}

} // namespace

class XmlEntriesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plainAndOtherAnswers_data() {
        QTest::addColumn<QString>("answer");
        // XML allows a declaration only at the very start, so the line feed before it tests that
        // both readers treat this alike.
        const QString head = QStringLiteral("\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        QTest::newRow("plain") << head + "<list><contact rid=\"1\" name=\"Ann ( ann )\"/>"
                                         "<contact rid='2' status=\"0\" /></list>";
        QTest::newRow("no declaration") << "ok<list>\n <contact rid=\"1\"/>\n</list>\n";
        QTest::newRow("empty root") << head + "<list/>";
        QTest::newRow("other children") << head + "<list><other a=\"1\"/><contact a=\"2\"/></list>";
        QTest::newRow("root attributes") << "<list n=\"2\"><contact a=\"1\"/></list>";
        QTest::newRow("entities") << "<list><contact a=\"x &amp; y &#65;\"/></list>";
        // XML normalises a literal line feed or tab in an attribute value to a space, so a raw
        // copy of the value would differ.
        QTest::newRow("line end in a value") << "<list><contact a=\"x\ny\tz\"/></list>";
        QTest::newRow("namespace") << "<list xmlns:p=\"u\"><contact p:a=\"1\" b=\"2\"/></list>";
        QTest::newRow("default namespace") << "<list><contact xmlns=\"u\" b=\"2\"/></list>";
        QTest::newRow("twice the same") << "<list><contact a=\"1\" a=\"2\"/></list>";
        QTest::newRow("twice the same after a like entry")
            << "<list><contact a=\"1\" b=\"2\"/><contact a=\"3\" a=\"4\"/></list>";
        // The repeated a comes after the names shared with the first entry, so matching that
        // entry's a, b does not prove the names unique.
        QTest::newRow("twice the same past a like entry")
            << "<list><contact a=\"1\" b=\"2\"/><contact a=\"3\" b=\"4\" a=\"5\"/></list>";
        QTest::newRow("names in another order")
            << "<list><contact a=\"1\" b=\"2\"/><contact b=\"3\" a=\"4\"/>"
               "<contact b=\"5\"/><contact a=\"6\" b=\"7\"/></list>";
        QTest::newRow("no blank between") << "<list><contact a=\"1\"b=\"2\"/></list>";
        QTest::newRow("comment") << "<list><!-- x --><contact a=\"1\"/></list>";
        QTest::newRow("document type") << "<!DOCTYPE list><list><contact a=\"1\"/></list>";
        QTest::newRow("content") << "<list><contact a=\"1\">text</contact></list>";
        QTest::newRow("text in the root") << "<list>text<contact a=\"1\"/></list>";
        QTest::newRow("unclosed") << "<list><contact a=\"1\"/>";
        QTest::newRow("wrong close") << "<list><contact a=\"1\"/></lost>";
        QTest::newRow("after the root") << "<list/><list/>";
        QTest::newRow("stylesheet")
            << "<?xml-stylesheet href=\"a\"?><list><contact a=\"1\"/></list>";
        QTest::newRow("standalone") << "<?xml version=\"1.0\" standalone=\"yes\"?><list/>";
        QTest::newRow("other encoding") << "<?xml version=\"1.0\" encoding=\"latin1\"?><list/>";
        QTest::newRow("version 1.1") << "<?xml version=\"1.1\"?><list/>";
        // The two halves are a surrogate pair and form one character; either half alone, as in the
        // next row, is not a valid one.
        QTest::newRow("pair of halves")
            << QString("<list><contact a=\"") + QChar(0xD83D) + QChar(0xDE00) + "\"/></list>";
        QTest::newRow("lone half")
            << QString("<list><contact a=\"") + QChar(0xD83D) + "\"/></list>";
        QTest::newRow("control character")
            << QString("<list><contact a=\"") + QChar(0x01) + "\"/></list>";
        QTest::newRow("markup in a value") << "<list><contact a=\"<\"/></list>";
        QTest::newRow("greater than in a value") << "<list><contact a=\"a>b\"/></list>";
        QTest::newRow("no xml") << "no answer";
        QTest::newRow("empty") << "";
    }
    void plainAndOtherAnswers() {
        QFETCH(QString, answer);
        sameAsFullReader(answer);
    }

    // Answers damaged at random places read alike too.
    void damagedAnswers() {
        const QString good = QStringLiteral(
            "\n<?xml version=\"1.0\" encoding=\"UTF-8\"?><statuslist>"
            "<contact rid=\"17\" status=\"1\" statustext=\"Busy\" exip=\"203.0.113.5\"/>"
            "<contact rid=\"18\" status=\"0\" statustext='Away &amp; out' exip=\"\"/>"
            "</statuslist>");
        // Mostly characters with a meaning in XML, so that the damage hits the structure more
        // often than plain text.
        const QString pieces = QStringLiteral("<>/=\"' &;!?-:ax1\n");
        // The fixed seed gives the same 3000 answers on each run, so a failure can be repeated.
        QRandomGenerator random(56);
        for (int round = 0; round < 3000; ++round) {
            QString answer = good;
            const int changes = 1 + int(random.bounded(3));
            for (int c = 0; c < changes; ++c) {
                // Drawn from the present length, since an earlier change may have moved it. At
                // most three characters go, so the answer cannot become empty and the bound stays
                // above zero.
                const int at = int(random.bounded(answer.size()));
                const QChar piece = pieces.at(int(random.bounded(pieces.size())));
                switch (random.bounded(3)) {
                case 0:
                    answer[at] = piece;
                    break;
                case 1:
                    answer.insert(at, piece);
                    break;
                default:
                    answer.remove(at, 1);
                    break;
                }
            }
            sameAsFullReader(answer);
            // A failed QCOMPARE returns from sameAsFullReader only. Without this check the loop
            // would go on and the damaged answer would not be printed.
            if (QTest::currentTestFailed()) {
                qWarning() << "answer:" << answer;
                return;
            }
        }
    }
};

QTEST_MAIN(XmlEntriesTest)
#include "xml_entries_test.moc"
