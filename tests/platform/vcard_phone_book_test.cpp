/*
 * Checks that vCard text turns into the right phone book entries and that a book follows the file
 * its setting names. The parsing tests hand bytes to readVCards and compare a one-line summary per
 * card; the book test goes through a settings object and a real file in a temporary directory. A
 * last test feeds cut-off and random bytes to the parser and passes if it simply returns.
 */
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "support/fake_platform.h"
#include "platform/vcard_phone_book.h"

using namespace ozlet;

namespace {

using Entry = PhoneBook::Entry;

// A null display name prints as a marker of its own, so a card without a name differs from one
// whose name is empty.
QString describe(const QList<Entry>& cards) {
    QStringList out;
    for (const Entry& e : cards)
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(e.recordId,
                        e.displayName.isNull() ? QStringLiteral("<none>") : e.displayName,
                        e.lastName, e.numbers.join(QLatin1Char(',')));
    return out.join(QLatin1Char('\n'));
}

} // namespace

class VCardPhoneBookTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The cards of one text as "id|name|last name|numbers", one line each.
    void readsCards_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("cards");
        QTest::newRow("3.0 with CRLF") << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:u-7\r\n"
                                                     "FN:Ann Lee\r\nN:Lee;Ann;;;\r\n"
                                                     "TEL;TYPE=CELL:+1 (555) 123-4567\r\n"
                                                     "TEL;TYPE=HOME:555 765 4321\r\n"
                                                     "END:VCARD\r\n")
                                       << "u-7|Ann Lee|Lee|+1 (555) 123-4567,555 765 4321";
        // The colon inside the quotes must not end the parameters; the value starts after the one
        // that follows the closing quote. With no UID, the id falls back to the card's place in
        // the text, counted from 1.
        QTest::newRow("4.0, tel URI, quoted parameter with a colon")
            << QByteArray("BEGIN:VCARD\nVERSION:4.0\nFN:Bo\nTEL;VALUE=uri;TYPE=\"voice,x:y\":"
                          "tel:+44-20-7946-0000\nEND:VCARD\n")
            << "1|Bo||tel:+44-20-7946-0000";
        // Unfolding drops the line break and just one space or tab, so one of the two spaces
        // before Jr. stays. The escaped semicolon does not split N, which leaves O'Brien;x as the
        // last name.
        QTest::newRow("folded lines and escapes")
            << QByteArray("BEGIN:VCARD\nVERSION:3.0\nFN:O'Brien\\, Pat\n  Jr.\nN:O'Brien\\;x;Pat\n"
                          "TEL:555\n\t0100\nEND:VCARD\n")
            << "1|O'Brien, Pat Jr.|O'Brien;x|5550100";
        QTest::newRow("UTF-8 and group prefix, lower-case names")
            << QByteArray("begin:vcard\nversion:3.0\nfn:Zoë Ñandú\nitem1.tel:0044 20 1234 5678\n"
                          "end:vcard\n")
            << QString::fromUtf8("1|Zoë Ñandú||0044 20 1234 5678");
        QTest::newRow("a card without a name")
            << QByteArray("BEGIN:VCARD\nTEL:123\nEND:VCARD\n") << "1|<none>||123";
        // A BEGIN inside an open card drops that card but still counts it: Cut is 1, Whole is 2,
        // and Tail, which has no END, gives nothing.
        QTest::newRow("a cut-off card is skipped, the next keeps its place")
            << QByteArray("BEGIN:VCARD\nFN:Cut\nTEL:1\nBEGIN:VCARD\nFN:Whole\nTEL:2\nEND:VCARD\n"
                          "BEGIN:VCARD\nFN:Tail\nTEL:3\n")
            << "2|Whole||2";
        QTest::newRow("a line that is no property breaks its card")
            << QByteArray("BEGIN:VCARD\nFN:Bad\nnonsense\nEND:VCARD\nBEGIN:VCARD\nFN:Good\n"
                          "END:VCARD\n")
            << "2|Good||";
        QTest::newRow("text outside cards") << QByteArray("hello\nFN:x\n") << "";
    }
    void readsCards() {
        QFETCH(QByteArray, text);
        QFETCH(QString, cards);
        QCOMPARE(describe(readVCards(text)), cards);
    }

    // The book is the file the setting names, read afresh at each count.
    void theFileOfTheSetting() {
        QTemporaryDir dir;
        FakeSettings settings(dir.filePath(QStringLiteral("s.ini")));
        VCardPhoneBook book(settings);
        QVERIFY(!book.isSupported());
        QCOMPARE(book.entryCount(), 0);
        QVERIFY(!book.entry(0));

        const QString path = dir.filePath(QStringLiteral("book.vcf"));
        settings.setValue(QStringLiteral("phonebook/file"), path);
        QVERIFY(!book.isSupported());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("BEGIN:VCARD\nFN:A\nTEL:1\nEND:VCARD\nBEGIN:VCARD\nFN:B\nEND:VCARD\n");
        // Closing flushes QFile's buffer; without it the book could find the file still empty.
        f.close();
        QVERIFY(book.isSupported());
        QCOMPARE(book.entryCount(), 2);
        QCOMPARE(book.entry(1)->displayName, QStringLiteral("B"));
        QVERIFY(!book.entry(2));

        // Too large a file counts as no phone book.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Append));
        // The two cards stay in front and the x's lie outside any card, so only the size, now past
        // MaxFileBytes, can bring the count to 0.
        f.write(QByteArray(VCardPhoneBook::MaxFileBytes, 'x'));
        f.close();
        QCOMPARE(book.entryCount(), 0);
    }

    // Random and cut-off texts never crash the reader.
    void survivesGarbage() {
        const QByteArray good("BEGIN:VCARD\r\nVERSION:4.0\r\nFN;CHARSET=UTF-8:\"A:b\"\\\r\n x\r\n"
                              "N:a\\,b;c\r\nTEL;TYPE=\"a\r\nUID:\\\r\nEND:VCARD\r\n");
        for (int cut = 0; cut <= good.size(); ++cut)
            readVCards(good.left(cut));
        // The fixed seed gives the same texts on each run, so a failure can be repeated.
        QRandomGenerator rng(24);
        const char alphabet[] = "BEGIN:VCARDFNTEL;\"\\\r\n \t:,=\xc3\xa9\xff";
        for (int round = 0; round < 400; ++round) {
            QByteArray text;
            const int n = int(rng.bounded(200));
            for (int i = 0; i < n; ++i)
                text.append(alphabet[rng.bounded(int(sizeof(alphabet) - 1))]);
            readVCards(text);
        }
    }
};

QTEST_GUILESS_MAIN(VCardPhoneBookTest)
#include "vcard_phone_book_test.moc"
