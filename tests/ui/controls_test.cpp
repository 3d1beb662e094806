/*
 * Tests the label, list view, text input, combo box and image view one control at a time. The list
 * view gets mouse and wheel events sent straight to it, while labels are clicked through a stage,
 * because what matters there is which stage item takes the touch. Lists are changed after binding
 * to see that the controls follow them. Pictures come from bytes in memory, from the fake server,
 * or from a bare local TCP server that sends a reply without ending it; those tests wait on
 * signals.
 */
#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWheelEvent>

#include "model/row_fields.h"
#include "support/fake_server.h"
#include "ui/combo_box.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/stage.h"
#include "ui/text_input.h"

using namespace ozlet;

namespace {

// Width and height differ, so a size check would also notice the two being swapped.
QByteArray pngBytes(const QColor& color) {
    QImage img(4, 3, QImage::Format_ARGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

void sendMouse(QWidget* w, QEvent::Type type, const QPoint& at) {
    // A move names no button but reports the left one as held; a release names the left button
    // with none held. Qt describes real mouse events in the same way.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The angle is in Qt's unit, 120 to a wheel notch, and a negative one moves on down the list. The
// pixel delta is left empty, so only the angle can have an effect.
void sendWheel(QWidget* w, const QPoint& at, int angle) {
    QWheelEvent e(QPointF(at), w->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, angle),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

} // namespace

class ControlsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void labelShowsOutsideTextAsItStands() {
        ui::Label label;
        const QString name = QStringLiteral("<b>mallory</b><img src=\"http://x/\">");
        label.setText(name);
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QCOMPARE(label.text(), name);
        label.setHtml(QStringLiteral("<b>Ok</b>"));
        QVERIFY(label.isHtml());
        label.setText(name); // back to plain for the next outside text
        QCOMPARE(label.textFormat(), Qt::PlainText);
    }

    void labelTakesTouchesOnlyWhenSomeoneListens() {
        // A screen below and a caption on a panel above it, each its own stage item.
        ui::Stage stage;
        auto* under = new ui::Label;
        under->resize(480, 800);
        stage.add(under);
        auto* panel = new QWidget;
        panel->resize(480, 800);
        auto* over = new ui::Label(panel);
        // Covers 100 to 300 across and 100 to 150 down, so both clicks at 150, 120 fall on the
        // caption with the lower label beneath it.
        over->setGeometry(100, 100, 200, 50);
        over->setText(QStringLiteral("Username:"));
        stage.add(panel);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));

        QSignalSpy underPressed(under, &ui::Label::pressed);
        QTest::mouseClick(stage.viewport(), Qt::LeftButton, {}, QPoint(150, 120));
        QCOMPARE(underPressed.size(), 1); // the quiet caption let it through

        // Connecting this spy is what makes the caption take touches. The same click now stops
        // there, and the count of the label below stays at 1.
        QSignalSpy overReleased(over, &ui::Label::released);
        QTest::mouseClick(stage.viewport(), Qt::LeftButton, {}, QPoint(150, 120));
        QCOMPARE(overReleased.size(), 1);
        QCOMPARE(underPressed.size(), 1);
    }

    // Rows of 50 in a view of 200: a tap chooses the row under it, a press that wanders
    // farther than the tolerance drags the rows with the finger and chooses nothing; a wheel
    // notch moves one row; the rows never scroll past their end.
    void listViewTapsDragsAndNotches() {
        // Declared before the view that is bound to it, so the rows are destroyed after the view.
        RecordList rows;
        for (int i = 0; i < 10; ++i)
            rows.append(Record{{rowfield::label, QString::number(i)}});
        ui::ListView view;
        view.resize(300, 200);
        view.bind(&rows);
        view.setRowHeight(50);
        QSignalSpy clicked(&view, &ui::ListView::clicked);

        // y 60 lies in row 1, which spans 50 to 100. The move goes exactly as far as the
        // tolerance, which still counts as a tap.
        sendMouse(&view, QEvent::MouseButtonPress, QPoint(100, 60));
        sendMouse(&view, QEvent::MouseMove, QPoint(100, 60 - ui::ListView::TapTolerance));
        sendMouse(&view, QEvent::MouseButtonRelease, QPoint(100, 55));
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(view.selectedIndex(), 1);
        QCOMPARE(view.scrollPosition(), 0.0);

        // The finger goes up from 150 to 90, so the rows scroll by 60. The selection stays on row
        // 1, and no further click is reported.
        sendMouse(&view, QEvent::MouseButtonPress, QPoint(100, 150));
        sendMouse(&view, QEvent::MouseMove, QPoint(100, 120));
        sendMouse(&view, QEvent::MouseMove, QPoint(100, 90));
        sendMouse(&view, QEvent::MouseButtonRelease, QPoint(100, 90));
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(view.selectedIndex(), 1);
        QCOMPARE(view.scrollPosition(), 60.0);
        // Rows are found where they are drawn.
        QCOMPARE(view.rowAt(QPoint(10, 0)), 1);
        // 45 + 60 scrolled is 105, which is in row 2.
        QCOMPARE(view.rowAt(QPoint(10, 45)), 2);

        sendWheel(&view, QPoint(100, 100), -120);
        QCOMPARE(view.scrollPosition(), 110.0);
        sendWheel(&view, QPoint(100, 100), -60);
        QCOMPARE(view.scrollPosition(), 110.0); // half a notch waits for the other half
        sendWheel(&view, QPoint(100, 100), -60);
        QCOMPARE(view.scrollPosition(), 160.0);
        // From 160, twenty notches would lead to 1160; the limit is ten rows of 50 less the 200 in
        // view, 300.
        for (int i = 0; i < 20; ++i)
            sendWheel(&view, QPoint(100, 100), -120);
        QCOMPARE(view.scrollPosition(), 10 * 50.0 - 200);
        // One event can carry many notches. This one asks for 1000 back and stops at 0.
        sendWheel(&view, QPoint(100, 100), 20 * 120);
        QCOMPARE(view.scrollPosition(), 0.0);

        // A shorter list pulls the rows back within their end.
        view.setScrollPosition(300);
        // Four rows of 50 just fill the view of 200, so the only valid position left is 0. The
        // view corrects itself from the list's changes alone.
        for (int i = 0; i < 6; ++i)
            rows.removeAt(0);
        QCOMPARE(view.scrollPosition(), 0.0);
    }

    void inputMasking() {
        ui::TextInput input;
        input.setMasked(true);
        QCOMPARE(input.echoMode(), QLineEdit::Password);
        input.setText(QStringLiteral("secret"));
        // Masking changes only what is shown; the text is kept and appears again when masking is
        // turned off.
        QVERIFY(!input.displayText().contains(QStringLiteral("secret")));
        input.setMasked(false);
        QCOMPARE(input.displayText(), QStringLiteral("secret"));
    }

    void comboBoxFollowsItsList() {
        RecordList list;
        list.append(Record{{rowfield::label, QStringLiteral("English")},
                           {rowfield::data, QStringLiteral("EN")}});
        ui::ComboBox box;
        box.bind(&list);
        // Binding takes over the rows already in the list; later ones follow as they are added.
        QCOMPARE(box.count(), 1);
        list.append(Record{{rowfield::label, QStringLiteral("Czech")},
                           {rowfield::data, QStringLiteral("CZ")}});
        QCOMPARE(box.count(), 2);
        QCOMPARE(box.itemText(1), QStringLiteral("Czech"));
        box.setSelectedIndex(1);
        QCOMPARE(box.selectedItem().str(rowfield::data), QStringLiteral("CZ"));
        list.removeAt(1);
        QCOMPARE(box.count(), 1);
        // The selected row was the one removed, so the selection falls back to the first.
        QCOMPARE(box.selectedIndex(), 0);
        box.unbind();
        list.clear();
        QCOMPARE(box.count(), 1); // no longer bound
        // The old entry can still be seen, but without a list behind it there is no record to
        // return.
        QCOMPARE(box.selectedItem(), Record());
    }

    void imageFromBytes() {
        ui::ImageView view;
        QVERIFY(view.loadBytes(pngBytes(Qt::red)));
        QCOMPARE(view.image().size(), QSize(4, 3));
        QVERIFY(!view.loadBytes(QByteArrayLiteral("not a picture")));
        QCOMPARE(view.image().size(), QSize(4, 3)); // garbage leaves the picture as it was
    }

    void imageFromTheNetwork() {
        test::FakeOperatorServer server;
        QVERIFY(server.isListening());
        test::FakeReply png;
        png.body = pngBytes(Qt::blue);
        png.contentType = QByteArrayLiteral("image/png");
        // Replies are filed under the path with its leading slash, while url is given the name
        // without it.
        server.enqueue(QStringLiteral("/a.png"), png);
        server.enqueue(QStringLiteral("/missing.png"), test::FakeReply::failure(404));

        QNetworkAccessManager network;
        ui::ImageView view;
        QSignalSpy loaded(&view, &ui::ImageView::loaded);
        QSignalSpy failed(&view, &ui::ImageView::failed);
        view.load(network, QUrl(server.url(QStringLiteral("a.png"))));
        // Loading is reported as soon as load returns, before any event has been handled.
        QVERIFY(view.isLoading());
        QTRY_COMPARE(loaded.size(), 1);
        QCOMPARE(view.image().pixelColor(0, 0), QColor(Qt::blue));

        view.load(network, QUrl(server.url(QStringLiteral("missing.png"))));
        QTRY_COMPARE(failed.size(), 1);
        // A failed load leaves the picture from the load before it in place.
        QCOMPARE(view.image().pixelColor(0, 0), QColor(Qt::blue));
    }

    void cancelledLoadReportsNothing() {
        test::FakeOperatorServer server;
        test::FakeReply png;
        png.body = pngBytes(Qt::green);
        server.hold(QStringLiteral("/slow.png"), png);

        QNetworkAccessManager network;
        ui::ImageView view;
        QSignalSpy loaded(&view, &ui::ImageView::loaded);
        QSignalSpy failed(&view, &ui::ImageView::failed);
        view.load(network, QUrl(server.url(QStringLiteral("slow.png"))));
        // Waits until the request has reached the server, so that cancel meets a load that is
        // really under way.
        QTRY_COMPARE(server.heldCount(), 1);
        view.cancel();
        QVERIFY(!view.isLoading());
        server.releaseAll();
        // The signals are checked only after the server has answered or seen the request dropped.
        // Checked sooner, their silence would prove nothing.
        QTRY_VERIFY(server.requests().first().answered || server.requests().first().abandoned);
        QCOMPARE(loaded.size(), 0);
        QCOMPARE(failed.size(), 0);
        QVERIFY(view.image().isNull());
    }

    // A server that never ends an oversized picture: the load fails while the body is still
    // coming in instead of buffering it all.
    void oversizedPictureFailsEarly_data() {
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<int>("sent");
        // Here 100 MiB are announced and only 64 KiB sent, so the header alone must cause the
        // failure. The other row announces no length and sends 21 MiB, so the bytes have to be
        // counted as they arrive.
        QTest::newRow("declared too big")
            << QByteArrayLiteral("Content-Length: 104857600\r\n") << 64 * 1024;
        QTest::newRow("undeclared, past the limit") << QByteArray() << 21 * 1024 * 1024;
    }
    void oversizedPictureFailsEarly() {
        QFETCH(QByteArray, headers);
        QFETCH(int, sent);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QTcpSocket* peer = nullptr;
        QByteArray request;
        bool answered = false;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            peer = server.nextPendingConnection();
            connect(peer, &QTcpSocket::readyRead, this, [&] {
                request += peer->readAll();
                // A request may arrive in pieces, so the reply waits for the blank line that ends
                // the headers. The flag keeps later data from setting off a second reply.
                if (!request.contains("\r\n\r\n") || answered)
                    return;
                answered = true;
                peer->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n" + headers + "\r\n");
                // The connection is left open after this, so the body never ends and the view
                // itself has to give up.
                peer->write(QByteArray(sent, '\0'));
            });
        });

        QNetworkAccessManager network;
        ui::ImageView view;
        QSignalSpy loaded(&view, &ui::ImageView::loaded);
        QSignalSpy failed(&view, &ui::ImageView::failed);
        view.load(network,
                  QUrl(QStringLiteral("http://127.0.0.1:%1/big.png").arg(server.serverPort())));
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(loaded.size(), 0);
        QVERIFY(!view.isLoading());
        // Without this check, a load that failed before any reply was sent would pass as well.
        QVERIFY(answered);
    }
};

QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
