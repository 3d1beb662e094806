/*
 * Draws numbered test pictures, reads their marks back, and plays them as the frames of two
 * made-up cameras. The drawing and reading functions share one geometry, so a change to the cells,
 * the band or the block has to be made on both sides. A watch owns a repeating timer; each tick
 * looks the watch up by handle, asks the camera list for the current mode, draws the next picture
 * and passes it to the handler.
 */
#include "platform/synthetic_camera.h"

#include <QPainter>

namespace ozlet {

namespace {

constexpr int Cells = 16;
const QString FrontId = QStringLiteral("synthetic-front");
const QString BackId = QStringLiteral("synthetic-back");

// A plain average without colour weighting: black gives 0, white 255, the front background 93 and
// the back one 86.
int lightness(QRgb c) {
    return (qRed(c) + qGreen(c) + qBlue(c)) / 3;
}

// Mean lightness of a rectangle, sampled on a coarse grid.
int meanLightness(const QImage& image, const QRect& r) {
    qint64 sum = 0;
    int n = 0;
    // The step of at least 1 keeps the loop moving on rectangles under 8 pixels high, where the
    // division gives 0. A 30-pixel height gives step 3 and 10 rows.
    for (int y = r.top(); y <= r.bottom(); y += std::max(1, r.height() / 8)) {
        for (int x = r.left(); x <= r.right(); x += std::max(1, r.width() / 8)) {
            sum += lightness(image.pixel(x, y));
            ++n;
        }
    }
    // An empty rectangle has no samples and counts as black.
    return n ? int(sum / n) : 0;
}

} // namespace

QImage syntheticFrame(QSize size, quint64 number, QRgb background) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    const int w = size.width();
    const int h = size.height();
    p.fillRect(QRect(w / 16, h / 16, w / 4, h / 4), Qt::white);
    // Integer division: 640 pixels give cells of 40, while a width of 650 leaves 10 pixels of
    // background at the right edge.
    const int cell = w / Cells;
    const int band = std::max(2, h / 8);
    for (int i = 0; i < Cells; ++i) {
        // Only the low 16 bits are drawn, so frame 65536 carries the same cells as frame 0.
        const bool one = (number >> i) & 1;
        p.fillRect(QRect(i * cell, h - band, cell, band), one ? Qt::black : Qt::white);
    }
    return image;
}

qint64 syntheticFrameNumber(const QImage& image) {
    // Below 16 pixels of width a cell would be 0 wide. A null image ends here too.
    if (image.width() < Cells || image.height() < 16)
        return -1;
    const int w = image.width();
    const int h = image.height();
    const int cell = w / Cells;
    const int band = std::max(2, h / 8);
    qint64 number = 0;
    for (int i = 0; i < Cells; ++i) {
        // Samples the middle half of the cell, away from edges that scaling or compression blurs.
        // At 640x480, cell 0 is read at x 10 to 29 and y 435 to 464.
        const int v = meanLightness(image, QRect(i * cell + cell / 4, h - band + band / 4,
                                                 std::max(1, cell / 2), std::max(1, band / 2)));
        // Dark is 1 and light is 0; anything between means there is no cell here. Both backgrounds
        // fall in that gap, so a picture without the band gives -1 and not a false number.
        if (v < 64)
            number |= qint64(1) << i;
        else if (v < 192)
            return -1;
    }
    return number;
}

int syntheticUpCorner(const QImage& image) {
    if (image.isNull())
        return -1;
    const int w = image.width();
    const int h = image.height();
    // The block sits 1/16 in from the corner and is a quarter of each side long; after a turn
    // the sides swap, so look at a square-ish patch near each corner.
    const int pw = w / 8;
    const int ph = h / 8;
    // Listed clockwise from the top left, as the index is the result. In an upright 640x480 front
    // frame the bottom patches overlap the cell band in 2 of 9 sampled rows, so even white cells
    // only lift the mean to 129.
    const QRect patches[4] = {
        QRect(w / 10, h / 10, pw, ph),
        QRect(w - w / 10 - pw, h / 10, pw, ph),
        QRect(w - w / 10 - pw, h - h / 10 - ph, pw, ph),
        QRect(w / 10, h - h / 10 - ph, pw, ph),
    };
    int best = -1;
    for (int i = 0; i < 4; ++i) {
        if (meanLightness(image, patches[i]) > 230) {
            // Two bright corners, as in an all-white picture, leave the direction open.
            if (best != -1)
                return -1;
            best = i;
        }
    }
    return best;
}

SyntheticFrames::~SyntheticFrames() {
    // The timer callbacks hold this, so none may remain once the object is gone.
    for (const Watch& w : std::as_const(m_watches))
        m_timers.stop(w.timer);
}

quint32 SyntheticFrames::watch(const QString& id, QRgb background, CameraFrameHandler onFrame) {
    const CaptureMode mode = m_modeOf(id);
    if (mode.width <= 0 || mode.height <= 0 || !onFrame)
        return 0;
    // Counts up before use, so the first handle is 1 and 0 stays free to mean refused.
    const quint32 handle = ++m_next;
    // Whole milliseconds: 15 fps gives 66, and an fps of 0 is treated as 1, giving 1000.
    Watch w{id, background, std::move(onFrame), 0, 0, 1000 / std::max(1, mode.fps)};
    // The callback keeps the handle, not a pointer to the entry, because the hash may move its
    // entries as watches come and go.
    w.timer = m_timers.startRepeating(w.intervalMs, [this, handle] { tick(handle); });
    m_watches.insert(handle, std::move(w));
    return handle;
}

void SyntheticFrames::unwatch(quint32 handle) {
    const auto it = m_watches.find(handle);
    if (it == m_watches.end())
        return;
    m_timers.stop(it->timer);
    m_watches.erase(it);
}

void SyntheticFrames::tick(quint32 handle) {
    const auto it = m_watches.find(handle);
    if (it == m_watches.end())
        return;
    // Read afresh for each frame, so a new size shows in the next picture. The interval stays as
    // it was when the watch began.
    const CaptureMode mode = m_modeOf(it->id);
    CameraFrame frame;
    frame.number = ++it->number;
    // Time follows the frame count, not the clock: at 66 ms the third frame is stamped 198 however
    // late the timer ran.
    frame.timeMs = qint64(frame.number) * it->intervalMs;
    frame.image = syntheticFrame(QSize(mode.width, mode.height), frame.number, it->background);
    // The handler may unwatch; keep it for this call.
    const CameraFrameHandler handler = it->onFrame;
    // The call must stay last, since a handler that watches or unwatches can invalidate the
    // iterator.
    handler(frame);
}

SyntheticCameraList::SyntheticCameraList(Timers& timers)
    : m_frames(timers, [this](const QString& id) { return captureMode(id); }) {}

QList<CameraDevice> SyntheticCameraList::cameras() const {
    return {{FrontId, QStringLiteral("FRONT")}, {BackId, QStringLiteral("BACK")}};
}

QString SyntheticCameraList::defaultCamera() const {
    return FrontId;
}

QSize SyntheticCameraList::currentSize(const QString& id) const {
    const CaptureMode m = captureMode(id);
    return QSize(m.width, m.height);
}

void SyntheticCameraList::setCaptureMode(const QString& id, const CaptureMode& mode) {
    if (id == FrontId || id == BackId)
        m_modes.insert(id, mode);
}

CaptureMode SyntheticCameraList::captureMode(const QString& id) const {
    if (id != FrontId && id != BackId)
        return {};
    return m_modes.value(id, CaptureMode{640, 480, 15, 70, 0});
}

quint32 SyntheticCameraList::watchFrames(const QString& id, CameraFrameHandler onFrame) {
    return m_frames.watch(id, backgroundOf(id), std::move(onFrame));
}

void SyntheticCameraList::unwatchFrames(quint32 handle) {
    m_frames.unwatch(handle);
}

// Any id other than the back camera's gets the front colour.
QRgb SyntheticCameraList::backgroundOf(const QString& id) {
    // Mid tones, far from the black and white of the marks.
    return id == BackId ? qRgb(60, 140, 60) : qRgb(60, 60, 160);
}

} // namespace ozlet
