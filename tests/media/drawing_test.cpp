/*
 * Tests the drawing board by sending it mouse events and reading back its pixels, undo states and
 * uploads. The fixture builds the board once, and opening it starts a drawing that ends by Close
 * or Send. Strokes paint on one image, finished ones are added to a list of undo states, and
 * random dot sizes and delayed sending are made repeatable by a seed and a fake clock. Expected
 * widths and colours are worked out in the tests from the same formulas the strokes follow.
 */
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "media/drawing.h"
#include "media/upload.h"
#include "messaging/group_chat.h"
#include "messaging/group_posts.h"
#include "screens/drawing_panel.h"
#include "screens/group_chat_panel.h"
#include "screens/group_more_panel.h"
#include "screens/group_post_panel.h"
#include "screens/toast_panel.h"
#include "shell/text_table.h"
#include "shell/texts.h"
#include "support/chat_fixture.h"
#include "ui/button.h"
#include "ui/gradient_swatch.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/visibility.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

// "me" in a chat with alice, the board built and open.
struct DrawingFixture : ChatFixture {
    // Holds the pictures offered to the picker and is deleted along with the fixture.
    QTemporaryDir media;

    DrawingFixture() {
        setStartupTexts(s);
        setupFileScreens(s);
        startdrawing(s);
        s.IMTab->show();
    }
    BoardHolder& board() { return *s.drawingTab->boardHolder; }
    // The copy shares its pixels until the board is painted again, when Qt separates the two. A
    // result kept by a test therefore stays a snapshot of that moment.
    QImage image() { return board().board; }

    // Delivers the event at once, so its effect can be checked on the next line. A release reports
    // no buttons held, as Qt does when the last button goes up.
    void send(QEvent::Type type, const QPointF& at) {
        QMouseEvent e(type, at, board().mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(&board(), &e);
    }
    void press(const QPointF& at) { send(QEvent::MouseButtonPress, at); }
    void move(const QPointF& at) { send(QEvent::MouseMove, at); }
    void release(const QPointF& at) { send(QEvent::MouseButtonRelease, at); }
    void tap(const QPointF& at) {
        press(at);
        release(at);
    }

    // Picks requests by their multipart body, so the chat's other traffic does not count as an
    // upload.
    QList<FakeRequest> uploads() const {
        QList<FakeRequest> out;
        for (const FakeRequest& r : server.requests()) {
            if (!r.parts.isEmpty())
                out.append(r);
        }
        return out;
    }
    QString lastAlert() const { return alerts.last() ? alerts.last()->alert.text : QString(); }
    bool folderExists(const QString& folder) const {
        return QDir(fp.files.absolutePath(FileStore::Root::AppStorage, folder)).exists();
    }
};

// Ignores alpha, so a transparent white pixel passes as well.
bool isWhite(QRgb p) {
    return qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255;
}

// An image without pixels would pass too, so the size has to be checked separately where it
// matters.
bool allWhite(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!isWhite(img.pixel(x, y)))
                return false;
    return true;
}

// Pixels of a row or column clearly covered by paint (darker than half way to white).
int coveredAcross(const QImage& img, int x0, int y0, int dx, int dy, int n) {
    int count = 0;
    // Takes n samples from (x0, y0) in steps of (dx, dy): 120, 190, 0, 1, 21 reads column 120 from
    // row 190 to 210. The whole run must lie inside the image.
    for (int i = 0; i < n; ++i) {
        const QRgb p = img.pixel(x0 + i * dx, y0 + i * dy);
        if (qGray(p) < 128)
            ++count;
    }
    return count;
}

} // namespace

class DrawingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boardAndPanelAreLaidOut() {
        DrawingFixture f;
        DrawingPanel* panel = f.s.drawingTab;
        QVERIFY(panel->isHidden());
        QCOMPARE(f.board().geometry(), QRect(0, 0, 485, 770));
        QCOMPARE(f.image().size(), QSize(485, 770));
        QVERIFY(!f.image().hasAlphaChannel());
        QVERIFY(allWhite(f.image()));
        // The panel starts 40 pixels above the board's lower edge, so it covers the last 40 rows
        // of the drawing.
        QCOMPARE(panel->controlPanel->geometry(), QRect(0, 730, 485, 80));
        QCOMPARE(panel->controlPanel->grab().toImage().pixel(2, 77) & 0xFFFFFF, 0xAAAAAAu);
        QCOMPARE(panel->swatches.size(), 16);
        // The cast cuts the half pixel: swatch 0 starts at 28, swatch 1 at 55 and swatch 15 at
        // 433.
        for (int k = 0; k < 16; ++k)
            QCOMPARE(panel->swatches[k]->geometry(), QRect(int(15 + 27 * (k + 0.5)), 0, 24, 32));
        const QList<QPair<ui::Button*, QString>> buttons{{panel->drawClose, "Close"},
                                                         {panel->drawPictures, "Pictures"},
                                                         {panel->drawUndo, "Undo"},
                                                         {panel->drawSend, "Send"}};
        // Goes from right to left with a gap of 10 between buttons, giving left edges of 365, 245,
        // 125 and 5.
        int right = 475;
        for (const auto& [button, caption] : buttons) {
            QCOMPARE(button->geometry(), QRect(right - 110, 34, 110, 40));
            QCOMPARE(button->caption(), caption);
            right -= 120;
        }
        // The blank board is itself the first undo state, so the list holds one entry before
        // anything is drawn.
        QCOMPARE(f.s.drawingUndo.size(), 1);
    }

    void tapLeavesOneDotInColourOne() {
        DrawingFixture f;
        opendrawing(f.s);
        // Two generators with the same seed give the same numbers, so the test can work out the
        // random radius in advance. This needs the dot to use the first number drawn after
        // seeding.
        f.s.dotRandom.seed(44);
        QRandomGenerator same(44);
        // The random number is at least 0 and below 1, which puts the radius between 1.5 and just
        // under 3.
        const double radius = 2 * (0.75 + 0.75 * same.generateDouble());
        QVERIFY(radius >= 1.5 && radius < 3);
        swatchClickHandler(f.s, 2); // colour 1 2F1F00, colour 2 906000
        f.tap(QPointF(100, 100));
        const QImage img = f.image();
        QCOMPARE(img.pixel(100, 100) & 0xFFFFFF, 0x2F1F00u);
        // Across the dot: its diameter, give or take the soft edge.
        const int across = coveredAcross(img, 90, 100, 1, 0, 21);
        QVERIFY2(std::abs(across - 2 * radius) <= 1.5, qPrintable(QString::number(across)));
        // One pixel beyond the rounded-up radius: for 2.4 that is row 104, which must be
        // untouched.
        QVERIFY(isWhite(img.pixel(100, 100 + int(std::ceil(radius)) + 1)));
        // The blank base plus the finished dot.
        QCOMPARE(f.s.drawingUndo.size(), 2);
        QVERIFY(!f.board().hasTip());
    }

    // After a turn back the band goes on from 0.8 of the half-width it had.
    void reversalNarrowsTheBand() {
        DrawingFixture f;
        opendrawing(f.s);
        // Fifteen steps of 10 pixels bring the pointer to x = 200 at an even speed, so the width
        // has settled before the turn.
        f.press(QPointF(50, 200));
        for (int i = 1; i <= 15; ++i)
            f.move(QPointF(50 + 10 * i, 200));
        const double w0 = f.s.stroke.lastThickness;
        // The band going right is about twice its half-width across.
        const int across = coveredAcross(f.image(), 120, 190, 0, 1, 21);
        QVERIFY2(std::abs(across - 2 * w0) <= 1.5, qPrintable(QString::number(across)));
        // A move back whose own target is that same narrowed width keeps it exactly.
        const double length = (0.8 * w0 - 0.2) / (0.25 * 0.3);
        // The length solves 0.2 + 0.25 * 0.3 * length = 0.8 * w0, where 0.3 is the smoothing and
        // the rest the width formula. A half-width of 2 gives 1.4 / 0.075, about 18.7 pixels.
        f.move(QPointF(200 - length, 200));
        QVERIFY(std::abs(f.s.stroke.lastThickness - 0.8 * w0) < 1e-9);
        // The smoothed point lies 0.3 of the way from the last pointer position, 200, to the new
        // one.
        QCOMPARE(f.s.stroke.smoothed, QPointF(200 - 0.3 * length, 200));
    }

    void slowStaysNearColourOneFastEases() {
        DrawingFixture f;
        opendrawing(f.s);
        // Swatch 1: red from 0x10 to 0x80.
        f.press(QPointF(40, 100));
        for (int i = 1; i <= 40; ++i)
            f.move(QPointF(40 + i, 100));
        // Single-pixel steps may move the red by at most a twentieth of its range: 16 + 5 + 1 =
        // 22, with the 1 allowing for rounding.
        QVERIFY(f.board().tipColor.red() <= 0x10 + int(0.05 * 0x70) + 1);
        f.release(QPointF(80, 100));

        // A new stroke begins at colour one again, whatever the last one reached.
        f.press(QPointF(20, 300));
        int before = 0x10;
        // Each fast step may close at most a fifth of the gap left to 0x80. From 16 the gap is
        // 112, so the first step can reach 39 at most.
        for (int i = 1; i <= 10; ++i) {
            f.move(QPointF(20 + 40 * i, 300));
            const int red = f.board().tipColor.red();
            QVERIFY2(red >= before && red - before <= 0.2 * (0x80 - before) + 1,
                     qPrintable(QStringLiteral("%1 after %2").arg(red).arg(before)));
            before = red;
        }
        // Ten full steps would leave 0.8^10 of the gap, about 12, and so reach about 116. The
        // limit of 96 proves the colour really moves on.
        QVERIFY(before > 0x60);
    }

    void undoRestoresTenStates() {
        DrawingFixture f;
        opendrawing(f.s);
        // states[i] is the board after i strokes, with the blank board at 0. The strokes stand 35
        // pixels apart, so each state differs from the one before.
        QList<QImage> states{f.image()};
        for (int i = 0; i < 12; ++i) {
            f.press(QPointF(30 + 35 * i, 100));
            f.move(QPointF(30 + 35 * i + 10, 120));
            f.release(QPointF(30 + 35 * i + 10, 120));
            states.append(f.image());
        }
        // Twelve strokes and the base would make 13 entries, but only the current state and ten
        // older ones are kept.
        QCOMPARE(f.s.drawingUndo.size(), 11);
        // Undo number j must bring back states[12 - j], so the tenth ends at states[2].
        for (int j = 1; j <= 10; ++j) {
            f.s.drawingTab->drawUndo->click();
            QVERIFY2(f.image() == states[12 - j], qPrintable(QString::number(j)));
        }
        // Nothing older is left, so one more undo changes nothing.
        f.s.drawingTab->drawUndo->click();
        QVERIFY(f.image() == states[2]);
        QVERIFY(f.image() != states[1]);
    }

    void undoOnTheBaseOnlyClearsTheTip() {
        DrawingFixture f;
        opendrawing(f.s);
        f.press(QPointF(100, 100));
        f.move(QPointF(120, 110));
        f.move(QPointF(140, 130));
        QVERIFY(f.board().hasTip());
        // Taken in the middle of a stroke. Without a release no undo state was added, so undo has
        // nothing to go back to and the paint already on the board stays.
        const QImage before = f.image();
        undo(f.s);
        QVERIFY(f.image() == before);
        QVERIFY(!f.board().hasTip());
        QCOMPARE(f.s.drawingUndo.size(), 1);
    }

    void darkenColorCutsEachChannel_data() {
        QTest::addColumn<uint>("color");
        QTest::addColumn<double>("factor");
        QTest::addColumn<uint>("expected");
        // Fractions are cut, not rounded: 0x4F is 79, half of it is 39.5, and the result is 39 or
        // 0x27.
        QTest::newRow("half") << 0xA24F31u << 0.5 << 0x512718u;
        // Rounding would show here: 0x90 is 144, a third by this factor is 47.52, and 47 or 0x2F
        // is expected.
        QTest::newRow("a third") << 0x906000u << 0.33 << 0x2F1F00u;
        // 128 * 3 is 384, which must stop at 255 and not spill into the next channel.
        QTest::newRow("capped") << 0x808080u << 3.0 << 0xFFFFFFu;
    }
    void darkenColorCutsEachChannel() {
        QFETCH(uint, color);
        QFETCH(double, factor);
        QFETCH(uint, expected);
        QCOMPARE(uint(darkenColor(color, factor)), expected);
    }

    void swatchShowsItsColoursAndSetsThePaint() {
        DrawingFixture f;
        ui::GradientSwatch* swatch = f.s.drawingTab->swatches[1];
        const QImage shown = swatch->grab().toImage();
        // The edge rows of a gradient can be slightly mixed, so each channel may be off by 3.
        auto near = [](QRgb p, QRgb want) {
            return std::abs(qRed(p) - qRed(want)) <= 3 && std::abs(qGreen(p) - qGreen(want)) <= 3 &&
                   std::abs(qBlue(p) - qBlue(want)) <= 3;
        };
        QVERIFY(near(shown.pixel(12, 31), 0x512718));
        QVERIFY(near(shown.pixel(12, 0), 0xA24F31));
        // One click sets both ends of the paint: the dark colour from the swatch's bottom becomes
        // colour 1, the full colour from its top colour 2.
        QTest::mouseClick(swatch, Qt::LeftButton, {}, QPoint(12, 16));
        QCOMPARE((QList<int>{f.s.paintColorR1, f.s.paintColorG1, f.s.paintColorB1}),
                 (QList<int>{0x51, 0x27, 0x18}));
        QCOMPARE((QList<int>{f.s.paintColorR2, f.s.paintColorG2, f.s.paintColorB2}),
                 (QList<int>{0xA2, 0x4F, 0x31}));
    }

    void importFillsTheBoardWithoutSnapshot() {
        DrawingFixture f;
        opendrawing(f.s);
        // Much narrower in shape than the board, so fitting it in whole would make it only about
        // 257 pixels wide and leave the right edge white. The pixels at x = 484 rule that out.
        QImage picture(100, 300, QImage::Format_RGB32);
        picture.fill(Qt::red);
        for (int y = 150; y < 300; ++y)
            for (int x = 0; x < 100; ++x)
                picture.setPixel(x, y, qRgb(0, 0, 255));
        const QString path = f.media.filePath(QStringLiteral("tall.png"));
        QVERIFY(picture.save(path));
        f.s.drawingTab->drawPictures->click();
        QCOMPARE(f.fp.picker.opened, QStringList{"image"});
        QVERIFY(f.fp.picker.pick(path));
        const QImage img = f.image();
        QCOMPARE(img.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
        QCOMPARE(img.pixel(484, 300) & 0xFFFFFF, 0xFF0000u);
        // Red and blue must still meet between rows 300 and 500. Keeping the top and cutting only
        // the bottom of a picture scaled to the full width would move that border to about 727.
        QCOMPARE(img.pixel(0, 769) & 0xFFFFFF, 0x0000FFu);
        QCOMPARE(img.pixel(484, 500) & 0xFFFFFF, 0x0000FFu);
        // An import adds no undo state, so the count is still that of the blank base.
        QCOMPARE(f.s.drawingUndo.size(), 1);

        // Bytes that are no picture leave the board as it was.
        const QString junk = f.media.filePath(QStringLiteral("junk.png"));
        QFile out(junk);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("not a picture at all");
        // Closing writes the buffered bytes to disk before the board reads the file.
        out.close();
        f.s.drawingTab->drawPictures->click();
        QVERIFY(f.fp.picker.pick(junk));
        QVERIFY(f.image() == img);
    }

    void sendUploadsTheBoard_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("absent");
        // Each value is written as name=content, and the last column names parts that must not be
        // sent at all for that kind.
        QTest::newRow("chat") << "IM"
                              << "sharefile.php"
                              << QStringList{"type=imfile", "wuv=5341", "wu=alice", "user=me"}
                              << QStringList{"ver", "gid"};
        QTest::newRow("group") << "GROUP"
                               << "sharefilegroup.php" << QStringList{"type=IMAGE", "gid=77", "wu="}
                               << QStringList{"ver", "wuv"};
    }
    void sendUploadsTheBoard() {
        QFETCH(QString, kind);
        QFETCH(QString, script);
        QFETCH(QStringList, values);
        QFETCH(QStringList, absent);
        DrawingFixture f;
        // Set for both kinds, so the chat row also proves that a group id left in the field does
        // not get into a chat upload.
        f.s.groupPostTab->gid->setText(QStringLiteral("77"));
        opendrawing(f.s, kind);
        QVERIFY(ui::isShown(f.s.drawingTab));
        // The name is chosen on opening. The upload must carry it, and the next opening must
        // choose another.
        const QString firstName = f.s.imfilesendname;
        QVERIFY(firstName.endsWith(QStringLiteral(".jpg")));
        f.press(QPointF(100, 100));
        f.move(QPointF(200, 200));
        f.release(QPointF(200, 200));

        f.s.drawingTab->drawSend->click();
        QCOMPARE(f.s.toastTab->toastTitle->text(), fixedtext::sendingDrawing);
        // A second press before the first send goes up sends nothing more.
        f.s.drawingTab->drawSend->click();
        QVERIFY(f.uploads().isEmpty());
        // The send waits one second on the fake clock: at 999 ms the board is still open, and one
        // more millisecond closes it.
        f.fp.clock.advance(999);
        QVERIFY(ui::isShown(f.s.drawingTab));
        f.fp.clock.advance(1);
        QVERIFY(!ui::isShown(f.s.drawingTab));
        // The board is white again and back to its base state before the upload is seen at the
        // server.
        QVERIFY(allWhite(f.image()));
        QCOMPARE(f.s.drawingUndo.size(), 1);

        QVERIFY(QTest::qWaitFor([&] { return !f.uploads().isEmpty(); }, 10000));
        const FakeRequest r = f.uploads().first();
        QCOMPARE(r.path, "/client/" + script);
        // Splits at the first equals sign only, so "wu=" asks for an empty value.
        for (const QString& pair : values)
            QCOMPARE(r.partValue(pair.section(u'=', 0, 0)), pair.section(u'=', 1));
        for (const QString& name : absent)
            QVERIFY2(r.part(name) == nullptr, qPrintable(name));
        QCOMPARE(r.partValue(QStringLiteral("epwd")), f.s.epwd);
        const FakePart* file = r.part(QStringLiteral("Filedata"));
        QVERIFY(file != nullptr && file->whole);
        QCOMPARE(file->fileName, firstName);
        const QImage sent = QImage::fromData(file->bytes, "JPEG");
        QCOMPARE(sent.size(), QSize(485, 770));
        QVERIFY(QTest::qWaitFor([&] { return !f.s.pendingUpload || f.s.tempDir.isEmpty(); }, 5000));
        // Waits in real time to give a second upload from the double press the chance to turn up
        // before counting.
        QTest::qWait(100);
        QCOMPARE(f.uploads().size(), 1);

        opendrawing(f.s, kind);
        QVERIFY(allWhite(f.image()));
        QVERIFY(f.s.imfilesendname != firstName);
    }

    // Opened from the group screens' more panel, the board leaves that panel closed, also
    // once the board is closed again.
    void theGroupMorePanelClosesUnderTheBoard() {
        DrawingFixture f;
        // The fixture shows the chat screen, so it is hidden here to make the group chat the
        // screen under the board.
        f.s.IMTab->hide();
        f.s.groupPostTab->gid->setText(QStringLiteral("77"));
        f.s.groupChatTab->show();
        opengroupmore(f.s);
        QVERIFY(ui::isShown(f.s.groupMoreTab));
        takegroupmedia(f.s, QStringLiteral("DRAWING"));
        QVERIFY(ui::isShown(f.s.drawingTab));
        QVERIFY(!ui::isShown(f.s.groupMoreTab));
        f.s.drawingTab->drawClose->click();
        QVERIFY(!ui::isShown(f.s.drawingTab));
        QVERIFY(!ui::isShown(f.s.groupMoreTab));
        QVERIFY(ui::isShown(f.s.groupChatTab));
    }

    void offlineRefusesToOpen() {
        DrawingFixture f;
        f.s.netconnected = false;
        opendrawing(f.s);
        QCOMPARE(f.lastAlert(), fixedtext::drawingOffline);
        QVERIFY(!ui::isShown(f.s.drawingTab));
        // The refusal has to come before the drawing's folder is made, so nothing is left to
        // delete.
        QVERIFY(f.s.drawingFolder.isEmpty());
    }

    void closeClearsAndDeletesTheFolder() {
        DrawingFixture f;
        opendrawing(f.s);
        // Remembered before closing, because the check afterwards needs the path of the deleted
        // folder.
        const QString folder = f.s.drawingFolder;
        QVERIFY(f.folderExists(folder));
        f.tap(QPointF(50, 50));
        f.s.drawingTab->drawClose->click();
        QVERIFY(!ui::isShown(f.s.drawingTab));
        QVERIFY(!f.folderExists(folder));
        QVERIFY(allWhite(f.image()));
        // The dot's undo state is dropped as well, so the next drawing cannot be undone into this
        // one.
        QCOMPARE(f.s.drawingUndo.size(), 1);
        QVERIFY(f.uploads().isEmpty());
    }
};

QTEST_MAIN(DrawingTest)
#include "drawing_test.moc"
