/*
 * Shows one picture, held either as a path in m_source or as decoded pixels in m_image; setting
 * one empties the other. Each way of setting a picture first calls cancel(), so at most one
 * download is under way, in m_reply. load() starts it, and finished() checks, decodes and swaps in
 * the result before it signals. Until then, and after a failure, the former picture stays.
 */
#include "ui/image_view.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>

#include "ui/skin.h"

namespace ozlet::ui {

namespace {
// Pictures bigger than this are refused rather than decoded.
constexpr qint64 MaxImageBytes = 20 * 1024 * 1024;
} // namespace

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

ImageView::~ImageView() {
    // The reply belongs to the network manager, not to this view, so it would otherwise go on
    // loading after the view is gone.
    cancel();
}

void ImageView::setSource(const QString& path) {
    cancel();
    m_image = QImage();
    m_source = path;
    update();
}

bool ImageView::loadBytes(const QByteArray& bytes) {
    cancel();
    QImage img;
    // Refused bytes leave the old picture standing, though a download in flight is already
    // cancelled by now.
    if (bytes.size() > MaxImageBytes || !img.loadFromData(bytes))
        return false;
    m_source.clear();
    m_image = img;
    update();
    return true;
}

void ImageView::setImage(const QImage& image) {
    cancel();
    m_source.clear();
    m_image = image;
    update();
}

void ImageView::load(QNetworkAccessManager& network, const QUrl& url, bool followRedirects) {
    cancel();
    m_url = url;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                         : QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = network.get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
    // A picture past the limit is dropped as it comes in, not buffered whole first.
    auto tooBig = [reply] {
        // A missing length header reads as 0, so the bytes received so far have to catch that
        // case. Nothing reads from the reply before finished(), so bytesAvailable() counts the
        // whole body up to now. The abort ends in finished() with an error, and so in failed().
        const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (declared > MaxImageBytes || reply->bytesAvailable() > MaxImageBytes)
            reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, tooBig);
    connect(reply, &QNetworkReply::readyRead, this, tooBig);
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this](qint64 received, qint64 total) { Q_EMIT progress(received, total); });
}

void ImageView::cancel() {
    if (m_reply == nullptr)
        return;
    // The order matters: abort() emits finished() at once. With m_reply emptied and the
    // connections cut beforehand, that signal cannot reach this view and report a failure for a
    // load that was merely replaced.
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void ImageView::finished(QNetworkReply* reply) {
    // This runs inside a signal of the reply, so it may only be deleted later.
    reply->deleteLater();
    if (reply != m_reply)
        return;
    // Emptied before any signal goes out, so a listener sees isLoading() as false and may start
    // the next load() from its handler.
    m_reply = nullptr;
    // A reply without an HTTP status, such as one for a local file, gives 0 and passes.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status >= 400) {
        Q_EMIT failed();
        return;
    }
    QImage img;
    // One byte past the limit is enough to tell a picture that is too big from one that just fits.
    const QByteArray bytes = reply->read(MaxImageBytes + 1);
    if (bytes.size() > MaxImageBytes || !img.loadFromData(bytes)) {
        Q_EMIT failed();
        return;
    }
    m_source.clear();
    m_image = img;
    update();
    Q_EMIT loaded();
}

void ImageView::clear() {
    cancel();
    m_source.clear();
    m_image = QImage();
    update();
}

void ImageView::setSmoothing(bool on) {
    m_smooth = on;
    update();
}

void ImageView::setFit(Fit fit) {
    m_fit = fit;
    update();
}

void ImageView::setCircular(bool on) {
    m_circular = on;
    update();
}

void ImageView::paintEvent(QPaintEvent*) {
    const QImage& img = m_image;
    if (img.isNull() && m_source.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, m_smooth);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_circular) {
        QPainterPath clip;
        clip.addEllipse(QRectF(rect()));
        p.setClipPath(clip);
    }
    if (img.isNull()) {
        // Artwork is drawn afresh at the stage's scale, so it stays sharp in a big window.
        drawSkin(p, QRectF(rect()), m_source);
        return;
    }
    QRectF target(rect());
    QRectF from(img.rect());
    if (m_fit != Fit::Stretch && !img.size().isEmpty()) {
        // A 400x200 picture in a 100x100 view becomes 100x50 at (0, 25) with Contain. With Cover
        // it becomes 200x100 at (-50, 0), and the widget's edges cut off the sides.
        QSizeF s = img.size();
        s.scale(target.size(),
                m_fit == Fit::Contain ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
        target = QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s);
    }
    p.drawImage(target, img, from);
}

bool ImageView::tappable() const {
    // Asked afresh at each touch, so connecting or disconnecting a listener takes effect at once.
    // Listeners to loaded() or progress() do not count.
    return isSignalConnected(QMetaMethod::fromSignal(&ImageView::pressed)) ||
           isSignalConnected(QMetaMethod::fromSignal(&ImageView::released));
}

void ImageView::mousePressEvent(QMouseEvent* event) {
    // Only a view someone listens to takes the touch; others let it through.
    if (event->button() != Qt::LeftButton || !tappable())
        return QWidget::mousePressEvent(event);
    event->accept();
    Q_EMIT pressed();
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !tappable())
        return QWidget::mouseReleaseEvent(event);
    event->accept();
    Q_EMIT released();
}

} // namespace ozlet::ui
