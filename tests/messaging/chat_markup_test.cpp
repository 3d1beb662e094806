/*
 * Checks how one message text becomes bubble content: HTML with bold, italic and links, plus the
 * emoticons and the animation taken out of it. A call to bubbleText with the program's own smiley
 * table gives the result that the table-driven tests compare field by field. A random test renders
 * the HTML through QTextDocument, to show that escaping loses nothing the reader should see.
 * Relative date labels are checked against a fixed time.
 */
#include <QRandomGenerator>
#include <QTest>
#include <QTextDocument>

#include "messaging/chat_markup.h"
#include "widgets/contact_row.h"

using namespace ozlet;

namespace {

// Codes and images are built from the same table in the same order, since an entry's position is
// what ties a code to its picture.
QList<QString> codes() {
    QList<QString> out;
    for (const SmileyCode& c : kSmileys)
        out.append(QLatin1String(c.code));
    return out;
}

QList<QString> images() {
    QList<QString> out;
    for (const SmileyCode& c : kSmileys)
        out.append(QLatin1String(c.image));
    return out;
}

// Passes both lists in full, so a row here can match whatever code the program's table holds.
BubbleText markup(const QString& text) {
    return bubbleText(text, codes(), images());
}

// What a reader sees of the rich text.
QString shown(const QString& html) {
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

} // namespace

class ChatMarkupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void marksUp_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("bold") << "a *b* c"
                              << "a <b>b</b> c";
        // The outer pair makes the bold text and the middle asterisk stays as typed.
        QTest::newRow("three asterisks") << "*a*b*"
                                         << "<b>a*b</b>";
        // With an odd number of underscores none is taken as markup, unlike the asterisks in the
        // row above.
        QTest::newRow("odd underscores") << "a_b_c_d"
                                         << "a_b_c_d";
        QTest::newRow("italic") << "_a_"
                                << "<i>a</i>";
        // When a text holds both kinds of address, the http one becomes the link and the www one
        // stays plain.
        QTest::newRow("http before www") << "see www.x.org or http://y.org now"
                                         << "see www.x.org or <a href='http://y.org' "
                                            "target='newwin'><u>http://y.org</u></a> now";
        QTest::newRow("www")
            << "go www.x.org"
            << "go <a href='http://www.x.org' target='newwin'><u>www.x.org</u></a>";
        QTest::newRow("mail word")
            << "write ann@x.org soon"
            << "write <a href='mailto://ann@x.org' target='newwin'><u>ann@x.org</u></a> soon";
        // Tags typed by a peer must be shown as text and never act as HTML in the bubble.
        QTest::newRow("peer's markup") << "<b>hi</b>"
                                       << "&lt;b&gt;hi&lt;/b&gt;";
        QTest::newRow("ampersand") << "fish & chips"
                                   << "fish &amp; chips";
        // The href is delimited by single quotes, so a quote inside the address has to be written
        // as an entity there or it would end the attribute. In the visible part quotes can stand
        // as they are.
        QTest::newRow("quote in address") << "http://x.org/a'b\"c"
                                          << "<a href='http://x.org/a&#39;b&quot;c' "
                                             "target='newwin'><u>http://x.org/a'b\"c</u></a>";
        QTest::newRow("underscores in address stay")
            << "_x_ http://x.org/a_b"
            << "<i>x</i> <a href='http://x.org/a_b' target='newwin'><u>http://x.org/a_b</u></a>";
        // The address runs to the end of the word and takes the two later asterisks with it. The
        // first one is left without a partner, so nothing turns bold.
        QTest::newRow("asterisks around an address")
            << "*http://x.org/a*b*"
            << "*<a href='http://x.org/a*b*' target='newwin'><u>http://x.org/a*b*</u></a>";
        // Escaping turns the bracket into an entity that ends in a semicolon, and with the
        // parenthesis that would read as the wink code. Emoticons must therefore not be matched on
        // escaped text.
        QTest::newRow("no wink in >)") << "a >) b"
                                       << "a &gt;) b";
    }
    void marksUp() {
        QFETCH(QString, text);
        QFETCH(QString, html);
        const BubbleText t = markup(text);
        QCOMPARE(t.html, html);
        QVERIFY(t.smileys.isEmpty());
    }

    void takesEmoticonsOut_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("smileys");
        QTest::addColumn<bool>("textLeft");
        QTest::addColumn<int>("animation");
        // Table order, not text order.
        QTest::newRow("two") << "hi ;) :)" << QStringList{"smiley1", "smiley5"} << true << -1;
        QTest::newRow("only smileys")
            << ":) :(" << QStringList{"smiley1", "smiley2"} << false << -1;
        // This code begins with the shorter one for smiley1. Matching that first would give the
        // wrong picture and leave a parenthesis behind.
        QTest::newRow("longer code first") << ":))" << QStringList{"smiley3"} << false << -1;
        // An animation takes over the whole bubble: the word before it and the smiley after it are
        // both dropped. In the other rows -1 means there is none.
        QTest::newRow("animation") << "look :ani0003 :)" << QStringList{} << false << 3;
        QTest::newRow("not an animation") << ":anixyz :)" << QStringList{"smiley1"} << true << -1;
        // A smiley code inside a link is part of the address, and taking it out would break the
        // link.
        QTest::newRow("inside an address") << "http://x.org/:)" << QStringList{} << true << -1;
    }
    void takesEmoticonsOut() {
        QFETCH(QString, text);
        QFETCH(QStringList, smileys);
        QFETCH(bool, textLeft);
        QFETCH(int, animation);
        const BubbleText t = markup(text);
        QCOMPARE(t.smileys, smileys);
        QCOMPARE(t.textLeft, textLeft);
        QCOMPARE(t.animation, animation);
    }

    // Texts of letters, blanks and markup characters read back exactly as typed.
    void randomTextsShowAsTyped() {
        // The characters are ones HTML treats specially, which can also combine into something
        // like an entity. Asterisk, underscore, colon, parentheses, dot and at sign are left out,
        // because they could form markup, emoticons or addresses and change the text on purpose.
        const QString alphabet = QStringLiteral("ab <>&\"'/=#;-é\u4e2d");
        auto* random = QRandomGenerator::global();
        for (int round = 0; round < 300; ++round) {
            QString text;
            const int n = int(random->bounded(1, 40));
            for (int i = 0; i < n; ++i)
                text += alphabet.at(int(random->bounded(alphabet.size())));
            const BubbleText t = markup(text);
            // The pre-wrap style keeps runs of blanks and blanks at the ends. Without it HTML
            // would merge them and the comparison would fail for a reason unrelated to bubbleText.
            QCOMPARE(shown(QStringLiteral("<span style='white-space:pre-wrap'>") + t.html +
                           QStringLiteral("</span>")),
                     text);
        }
    }

    void datesReadRelative_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("label");
        QTest::newRow("now") << "5-DEC-25 9:05"
                             << "Just now";
        QTest::newRow("future") << "5-DEC-25 9:30"
                                << "Just now";
        QTest::newRow("minutes") << "5-DEC-25 8:55"
                                 << "10 minutes ago";
        // 65 minutes back, which still reads as one hour.
        QTest::newRow("an hour") << "5-DEC-25 8:00"
                                 << "an hour ago";
        QTest::newRow("hours") << "5-DEC-25 4:05"
                               << "5 hours ago";
        // 24 hours and 5 minutes back, just over a full day.
        QTest::newRow("yesterday") << "4-DEC-25 9:00"
                                   << "Yesterday";
        QTest::newRow("days") << "1-DEC-25 9:05"
                              << "4 days ago";
        // A date that cannot be read still gives a label instead of an empty one.
        QTest::newRow("unreadable") << "soon"
                                    << "0 days ago";
    }
    void datesReadRelative() {
        QFETCH(QString, date);
        QFETCH(QString, label);
        // The current time is passed in, so the labels do not depend on when the test runs.
        const QDateTime now(QDate(2025, 12, 5), QTime(9, 5));
        QCOMPARE(bubbleDateLabel(now, date), label);
    }
};

QTEST_MAIN(ChatMarkupTest)
#include "chat_markup_test.moc"
