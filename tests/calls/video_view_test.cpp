/*
 * Draws a VideoView through a graphics scene into an image in memory and checks single pixels of
 * it. The first test covers the view without a picture, with one and after clearing; the second
 * turns a camera picture with codec::publishedFrame, then places and rotates the view as the own
 * preview.
 */
#include <QGraphicsScene>
#include <QPainter>
#include <QtTest>

#include "calls/video_view.h"
#include "codec/video_frames.h"

using namespace ozlet;

namespace {

bool isRed(QRgb c) {
    return qRed(c) > 150 && qGreen(c) < 100 && qBlue(c) < 100;
}

// Source and target are the same rectangle, so a scene position is also the pixel to read. White
// marks whatever no item covers.
QImage render(QGraphicsScene& scene) {
    QImage out(480, 800, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    scene.render(&p, QRectF(0, 0, 480, 800), QRectF(0, 0, 480, 800));
    return out;
}

} // namespace

class VideoViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void blackUntilAFrameThenStretched();
    void previewShowsTheSentPictureUpright_data();
    void previewShowsTheSentPictureUpright();
};

void VideoViewTest::blackUntilAFrameThenStretched() {
    QGraphicsScene scene(0, 0, 480, 800);
    // The scene takes ownership in addItem and deletes the view, so nothing here may delete it.
    auto* view = new VideoView;
    scene.addItem(view);
    view->setSize(200, 100);
    view->setPos(40, 60);
    QCOMPARE(render(scene).pixel(140, 110), qRgb(0, 0, 0));

    // A two-pixel picture fills the whole view, one colour a half.
    QImage frame(2, 1, QImage::Format_RGB32);
    frame.setPixel(0, 0, qRgb(255, 0, 0));
    frame.setPixel(1, 0, qRgb(0, 0, 255));
    view->showFrame(frame);
    const QImage shown = render(scene);
    // The view covers x 40 to 240 and y 60 to 160, so the colours meet at x 140 and the probes lie
    // 5 pixels inside its corners.
    QVERIFY(isRed(shown.pixel(45, 65)));
    QVERIFY(isRed(shown.pixel(45, 155)));
    QVERIFY(qBlue(shown.pixel(235, 155)) > 200 && qRed(shown.pixel(235, 155)) < 60);
    QCOMPARE(shown.pixel(20, 20), qRgb(255, 255, 255));
    QCOMPARE(view->framesShown(), quint64(1));

    view->clearFrame();
    QCOMPARE(render(scene).pixel(45, 65), qRgb(0, 0, 0));
}

void VideoViewTest::previewShowsTheSentPictureUpright_data() {
    QTest::addColumn<QString>("side");
    QTest::addColumn<qreal>("rotation");
    QTest::addColumn<QPointF>("corner");
    // Where the camera choice puts the own preview for each side.
    QTest::newRow("front") << "FRONT" << -90.0 << QPointF(0, 800);
    QTest::newRow("back") << "BACK" << 90.0 << QPointF(120, 640);
}

void VideoViewTest::previewShowsTheSentPictureUpright() {
    QFETCH(QString, side);
    QFETCH(qreal, rotation);
    QFETCH(QPointF, corner);
    QImage camera(640, 480, QImage::Format_RGB32);
    camera.fill(QColor(90, 90, 90));
    QPainter(&camera).fillRect(QRect(220, 0, 200, 60), Qt::red);

    QGraphicsScene scene(0, 0, 480, 800);
    auto* preview = new VideoView;
    scene.addItem(preview);
    preview->setSize(160, 120);
    preview->setPos(corner);
    // The item turns about its top left corner. For FRONT, 160 by 120 turned by -90 at (0, 800)
    // reaches up to y 640 and right to x 120; for BACK, +90 at (120, 640) covers the same area.
    preview->setRotation(rotation);
    preview->showFrame(codec::publishedFrame(camera, 288, 420, side));
    const QImage shown = render(scene);
    // The preview covers x 0 to 120, y 640 to 800, with the marker at its top.
    QVERIFY(isRed(shown.pixel(60, 645)));
    // A half turn too many would put the marker at the bottom, a quarter turn at one of the sides.
    QVERIFY(!isRed(shown.pixel(60, 795)));
    QVERIFY(!isRed(shown.pixel(5, 720)));
    QVERIFY(!isRed(shown.pixel(115, 720)));
}

QTEST_MAIN(VideoViewTest)
#include "video_view_test.moc"
