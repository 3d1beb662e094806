#include <QMovie>
#include <QTest>

#include "link/escape.h"
#include "media/fullscreen_viewer.h"
#include "screens/fullscreen_panel.h"
#include "support/chat_screen_fixture.h"
#include "ui/image_view.h"
#include "ui/stage.h"
#include "ui/visibility.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

const QString kNow = QStringLiteral("5-DEC-25 9:05");

QString tagFor(const QString& kind, const QString& url) {
    if (kind == QLatin1String("PIC"))
        return QStringLiteral("<pic>") + url + QStringLiteral("</pic>");
    if (kind == QLatin1String("VID"))
        return QStringLiteral("<vid>") + url + QStringLiteral("</vid>");
    return QStringLiteral("<aud>") + url + QStringLiteral("</aud>");
}

// The bubble as it shows, in its clip's coordinates.
QColor pixelAt(ChatBubble* b, int x, int y) {
    const QImage shot = b->grab().toImage();
    return shot.pixelColor(x - b->bounds.left(), y - b->bounds.top());
}

bool yellowish(const QColor& c) {
    return c.red() > 200 && c.green() > 170 && c.blue() < 140;
}

} // namespace

class ChatBubblesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placesBubblesByDirection_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("extent"); // 0: the width of what the bubble draws
        QTest::newRow("incoming text") << "TEXT"
                                       << "I" << 0;
        QTest::newRow("own text") << "TEXT"
                                  << "O" << 0;
        QTest::newRow("incoming picture") << "PIC"
                                          << "I" << 340;
        QTest::newRow("own picture") << "PIC"
                                     << "O" << 340;
        QTest::newRow("own video") << "VID"
                                   << "O" << 350;
        QTest::newRow("own voice") << "AUD"
                                   << "O" << 350;
    }
    void placesBubblesByDirection() {
        QFETCH(QString, kind);
        QFETCH(QString, direction);
        QFETCH(int, extent);
        ChatScreenFixture f;
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ui::ImageView loader;
        loader.setImage(picture);
        f.s.imuiloader = &loader;
        const QString msg = kind == QLatin1String("TEXT") ? QStringLiteral("hello there")
                                                          : tagFor(kind, "https://m/x.flv");
        addimmsg(f.s, msg, direction, kNow, kind, false);
        ChatBubble* b = f.bubble(1);
        QVERIFY(b != nullptr);
        QCOMPARE(b->extent(), extent == 0 ? b->bounds.x() + b->bounds.width() : extent);
        QCOMPARE(b->originX(), direction == QLatin1String("I") ? 40 : 450 - b->extent());
        QCOMPARE(b->y(), b->bounds.top());
        QVERIFY(!b->isHidden());
    }

    void widthFollowsTheText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::newRow("short") << "hi" << 150 << 150;
        QTest::newRow("medium") << "a line of some words" << 151 << 299;
        // Wrapped at 295, the text is narrower than 300 again: 20 more than it.
        QTest::newRow("long") << "a line long enough to wrap past the width of the bubble" << 300
                              << 315;
    }
    void widthFollowsTheText() {
        QFETCH(QString, text);
        QFETCH(int, min);
        QFETCH(int, max);
        ChatScreenFixture f;
        addimmsg(f.s, text, QStringLiteral("O"), kNow, QStringLiteral("TEXT"), false);
        const int w = f.bubble(1)->W;
        QVERIFY2(w >= min && w <= max, qPrintable(QString::number(w)));
        // The bubble and its time end 30 short of the window's right edge, however wide.
        QCOMPARE(f.bubble(1)->geometry().right(), 449);
    }

    // Each bubble starts where the last one's height and 10 more end.
    void stacksBubbles() {
        ChatScreenFixture f;
        addimmsg(f.s, QStringLiteral("one"), QStringLiteral("O"), kNow, QStringLiteral("TEXT"),
                 false);
        const int first = f.s.imH;
        QCOMPARE(first, f.bubble(1)->H + 24);
        QCOMPARE(f.s.immcheight, first + 10);
        addimmsg(f.s, QStringLiteral("alice: (at 5-DEC-25 9:00) two\nlines"), QStringLiteral("I"),
                 QString(), QStringLiteral("TEXT"), false);
        ChatBubble* second = f.bubble(2);
        QCOMPARE(second->y() - second->bounds.top(), first + 10);
        QCOMPARE(second->dateLabel, QStringLiteral("5 minutes ago"));
        QCOMPARE(f.s.immcheight, first + 10 + f.s.imH + 10);
        QVERIFY(second->H > f.bubble(1)->H);
    }

    void smileysMakeRoom() {
        ChatScreenFixture f;
        const auto heightOf = [&f](const QString& text) {
            addimmsg(f.s, text, QStringLiteral("I"), kNow, QStringLiteral("TEXT"), false);
            return f.bubble(f.s.immsgcount)->H;
        };
        const int plain = heightOf(QStringLiteral("hi"));
        QCOMPARE(heightOf(QStringLiteral("hi :)")), plain + 36);
        QCOMPARE(heightOf(QStringLiteral(":) :(")), plain);
    }

    void drawsSevenOfEightSmileys() {
        ChatScreenFixture f;
        addimmsg(f.s, QStringLiteral(":) :) :) :) :) :) :) :)"), QStringLiteral("O"), kNow,
                 QStringLiteral("TEXT"), false);
        ChatBubble* b = f.bubble(1);
        QCOMPARE(b->smileys.size(), 8);
        const int y = b->H - 42 + 16;
        for (int k = 0; k < 7; ++k)
            QVERIFY2(yellowish(pixelAt(b, b->X0 + 10 + 36 * k + 16, y)),
                     qPrintable(QString::number(k)));
        QVERIFY(!yellowish(pixelAt(b, b->X0 + 10 + 36 * 7 + 16, y)));
    }

    void animationStandsAlone() {
        ChatScreenFixture f;
        addimmsg(f.s, QStringLiteral("alice: (at 5-DEC-25 9:00) see :ani0003 here"),
                 QStringLiteral("I"), QString(), QStringLiteral("TEXT"), false);
        ChatBubble* b = f.bubble(1);
        QCOMPARE(b->animation, 3);
        QVERIFY(b->avatar == nullptr);
        QCOMPARE(b->H, f.s.gifPlayer[3]->currentPixmap().height());
        QCOMPARE(f.s.gifHolder[3], b);
        QCOMPARE(f.s.gifPlayer[3]->state(), QMovie::Running);
        // No ground where a text bubble has one.
        QCOMPARE(pixelAt(b, 150, 4).alpha(), 0);

        addimmsg(f.s, QStringLiteral("alice: (at 5-DEC-25 9:00) :anixyz"), QStringLiteral("I"),
                 QString(), QStringLiteral("TEXT"), false);
        QCOMPARE(f.bubble(2)->animation, -1);
        QVERIFY(f.bubble(2)->doc.toPlainText().contains(QLatin1String(":anixyz")));
        QVERIFY(f.bubble(2)->avatar != nullptr);
    }

    void repeatedAnimationMovesToTheNewerBubble() {
        ChatScreenFixture f;
        for (int i = 0; i < 2; ++i)
            addimmsg(f.s, QStringLiteral(":ani0002"), QStringLiteral("O"), kNow,
                     QStringLiteral("TEXT"), false);
        QCOMPARE(f.s.gifHolder[2], f.bubble(2));
        QVERIFY(f.bubble(1)->H > 0); // the older one keeps its space
    }

    void zeroFillDrawsNothing() {
        ChatScreenFixture f;
        const QString line = QStringLiteral("alice: (at 5-DEC-25 9:00) hi") + QString(3, QChar(0));
        addimmsg(f.s, line, QStringLiteral("I"), QString(), QStringLiteral("TEXT"), false);
        QCOMPARE(f.bubble(1)->doc.toPlainText().trimmed(), QStringLiteral("hi"));
        QCOMPARE(f.s.imMsg.value(0), line);
    }

    void fadesInOverThreeSeconds() {
        ChatScreenFixture f;
        f.s.animator->setSpeed(1);
        addimmsg(f.s, QStringLiteral("fade"), QStringLiteral("O"), kNow, QStringLiteral("TEXT"),
                 false);
        ChatBubble* b = f.bubble(1);
        QCOMPARE(b->paintOpacity(), 0.0);
        f.settle(1500);
        QVERIFY(b->paintOpacity() > 0 && b->paintOpacity() < 1);
        f.settle(1600);
        QCOMPARE(b->paintOpacity(), 1.0);
    }

    void unsendMovesTheRestUp() {
        ChatScreenFixture f;
        for (const char* text : {"first", "second\nof two lines", "third"})
            addimmsg(f.s, QString::fromLatin1(text), QStringLiteral("O"), kNow,
                     QStringLiteral("TEXT"), false);
        const int secondTop = f.bubble(2)->y() - f.bubble(2)->bounds.top();
        const int thirdTop = f.bubble(3)->y() - f.bubble(3)->bounds.top();
        const int height = f.s.immcheight;
        deletemsgIM(f.s, f.s.imMsg[1], 0, 0, 2);
        QVERIFY(f.bubble(2)->isHidden());
        QCOMPARE(f.bubble(3)->y() - f.bubble(3)->bounds.top(), secondTop);
        QCOMPARE(f.s.immcheight, height - (thirdTop - secondTop));
        QCOMPARE(f.s.immsgdelcount, 1);
        QCOMPARE(f.s.deletetype, QStringLiteral("SELECTED"));
        // The line goes to the peer too.
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("delimmsg.php")).size(), 1);
        QCOMPARE(f.server.requestsTo(QStringLiteral("delimmsg.php"))
                     .value(0)
                     .formValue(QStringLiteral("m")),
                 QStringLiteral("<msg>") + escape(f.s.imMsg[1]) + QStringLiteral("</msg>"));
        addimmsg(f.s, QStringLiteral("fourth"), QStringLiteral("O"), kNow, QStringLiteral("TEXT"),
                 false);
        QCOMPARE(f.bubble(4)->y() - f.bubble(4)->bounds.top(), height - (thirdTop - secondTop));
    }

    void ringReusesSlotsInTurn() {
        ChatScreenFixture f;
        for (int i = 1; i <= 11; ++i)
            addimmsg(f.s, tagFor("VID", QStringLiteral("https://m/v%1.flv").arg(i)),
                     QStringLiteral("O"), kNow, QStringLiteral("VID"), false);
        QCOMPARE(f.bubble(11)->slot, 1);
        QCOMPARE(f.s.vidsource[1], QStringLiteral("https://m/v11.flv"));
        QCOMPARE(f.s.vidsource[10], QStringLiteral("https://m/v10.flv"));
        // The reused slot's old stream is closed and a new one made.
        for (qint32 slot = 1; slot <= kPlayerSlots; ++slot)
            QVERIFY(f.s.vns[slot] != nullptr);
    }

    void incomingMediaPlaysAtOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("video") << "VID";
        QTest::newRow("voice") << "AUD";
    }
    void incomingMediaPlaysAtOnce() {
        QFETCH(QString, kind);
        ChatScreenFixture f;
        addimmsg(f.s, tagFor(kind, "https://m/in.flv&u=me&p=x&wu=alice"), QStringLiteral("I"), kNow,
                 kind, false);
        QCOMPARE(f.bubble(1)->slot, 1);
        QCOMPARE(f.s.vidsource[1], QStringLiteral("https://m/in.flv&u=me&p=x&wu=alice"));
        ChatBubble* b = f.bubble(1);
        QCOMPARE(b->playButton->pos() + b->bounds.topLeft(), QPoint(-38, 47));
        if (kind == QLatin1String("AUD")) {
            QCOMPARE(b->stopButton->pos() + b->bounds.topLeft(), QPoint(-38, 93));
            QCOMPARE(f.s.gifHolder[10], b);
        }
    }

    void pictureOpensFullScreen() {
        ChatScreenFixture f;
        setupFullscreen(f.s);
        QImage picture(600, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        ui::ImageView loader;
        loader.setImage(picture);
        f.s.imuiloader = &loader;
        addimmsg(f.s, tagFor("PIC", "https://m/p.jpg"), QStringLiteral("I"), kNow,
                 QStringLiteral("PIC"), false);
        ChatBubble* b = f.bubble(1);
        // Wider than 300: the media width less 10, the height in proportion.
        QCOMPARE(b->pictureSize, QSize(410, 420 * 300 / 600));
        QCOMPARE(b->H, b->pictureSize.height() + 37);
        b->fullscreenIcon->click();
        QVERIFY(ui::isShown(f.s.fullscreenTab));
        QCOMPARE(f.s.fstype, QStringLiteral("PICTURE"));
    }

    void scrollsOnlyWhenAtTheEnd() {
        ChatScreenFixture f;
        for (int i = 0; i < 20; ++i)
            addimmsg(f.s, QStringLiteral("line %1").arg(i), QStringLiteral("O"), kNow,
                     QStringLiteral("TEXT"), false);
        f.settle(1100);
        QCOMPARE(f.pane().scrollPosition(), f.pane().maxScrollPosition());
        QVERIFY(f.pane().maxScrollPosition() > 100);
        const double up = f.pane().maxScrollPosition() - 11;
        f.pane().setScrollPosition(up);
        addimmsg(f.s, QStringLiteral("new"), QStringLiteral("O"), kNow, QStringLiteral("TEXT"),
                 false);
        f.settle(1100);
        QCOMPARE(f.pane().scrollPosition(), up);
    }

    void endimClosesTheConversation() {
        ChatScreenFixture f;
        addimmsg(f.s, tagFor("AUD", "https://m/a.flv"), QStringLiteral("O"), kNow,
                 QStringLiteral("AUD"), false);
        f.s.imgetint = f.fp.clock.startRepeating(4000, [] {});
        endim(f.s);
        QCOMPARE(f.s.imgetint, 0u);
        QCOMPARE(f.s.immsgcount, 0);
        QVERIFY(f.s.imBox.isEmpty() && f.s.imMsg.isEmpty());
        QVERIFY(f.s.vns[1] == nullptr && !f.s.vslotopen[1]);
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("delimfiles.php")).size(), 1);
        const FakeRequest r = f.server.requestsTo(QStringLiteral("delimfiles.php")).first();
        QCOMPARE(r.formValue(QStringLiteral("u")), QStringLiteral("me"));
        QCOMPARE(r.formValue(QStringLiteral("p")), f.s.epwd);
        QCOMPARE(r.formValue(QStringLiteral("wu")), QStringLiteral("alice"));
        QCOMPARE(r.formValue(QStringLiteral("t")), QStringLiteral("file"));
    }
};

QTEST_MAIN(ChatBubblesTest)
#include "chat_bubbles_test.moc"
